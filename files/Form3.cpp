/*
 * Hands two fixed numbers to ChildWindow, then sets the caption.
 */
#include "files/Form3.h"

Form3::Form3() : ChildWindow(6390, 2280)
{
    setCaption("New File");
}
