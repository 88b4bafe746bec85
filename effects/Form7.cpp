#include "effects/Form7.h"

Form7::Form7()
{
    setWindowTitle("Form7");
}
