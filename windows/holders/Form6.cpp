#include "windows/holders/Form6.h"

#include "core/effects/StampPictures.h"
#include "core/picture/Twips.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/Controls.h"

Form6::Form6()
{
    setWindowTitle("Form6");
    // Borderless and kept out of the task bar, should anything ever show it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    PlaceTwips(this, 0, 0, 4620, 2010);
    Pc1 = new Canvas(this, SunPicture());
    PlaceTwips(Pc1, 0, 0, 1500, 1500);
    Pc2 = new Canvas(this, DiscPicture());
    PlaceTwips(Pc2, 1560, 0, 1500, 1500);
}
