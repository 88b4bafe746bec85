#include "effects/Form7.h"

#include "canvas/Canvas.h"
#include "canvas/Twips.h"

Form7::Form7()
{
    setWindowTitle("Form7");
    // A fixed single border without minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    PlaceTwips(this, 0, 0, 4095, 4215);
    Pc = new Canvas(this, 1, 1);
}
