/*
 * Sets the window title and leaves everything else to QWidget.
 */
#include "effects/Form6.h"

Form6::Form6()
{
    setWindowTitle("Form6");
}
