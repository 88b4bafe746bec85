/*
 * Hands two fixed numbers to ChildWindow, then sets the caption.
 */
#include "files/Form2.h"

Form2::Form2() : ChildWindow(4455, 1950)
{
    setCaption("Size");
}
