/*
 * Passes two fixed numbers to ChildWindow and sets the caption.
 */
#include "frame/Form4.h"

Form4::Form4() : ChildWindow(5040, 2625)
{
    setCaption("Text");
}
