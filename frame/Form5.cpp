/*
 * Differs from a plain ChildWindow by two numbers and its caption.
 */
#include "frame/Form5.h"

Form5::Form5() : ChildWindow(3090, 3915)
{
    setCaption("Palette");
}
