#include "windows/holders/Form6.h"

#include "core/picture/Twips.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/Controls.h"

Form6::Form6()
{
    setWindowTitle("Form6");
    // Borderless and kept out of the task bar, should anything ever show it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    PlaceTwips(this, 0, 0, 4620, 2010);
    Pc1 = new Canvas(this, 100, 100);
    Pc1->setPicture(QImage(":/assets/sun.bmp"));
    PlaceTwips(Pc1, 0, 0, 1500, 1500);
    Pc2 = new Canvas(this, 100, 100);
    Pc2->setPicture(QImage(":/assets/disc.bmp"));
    PlaceTwips(Pc2, 1560, 0, 1500, 1500);
}
