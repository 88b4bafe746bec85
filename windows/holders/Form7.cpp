#include "windows/holders/Form7.h"

#include "windows/controls/Controls.h"

Form7::Form7()
{
    setWindowTitle("Form7");
    // A fixed single border without minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    PlaceTwips(this, 0, 0, 4095, 4215);
}
