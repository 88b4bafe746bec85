#pragma once
// Hidden holder of the two stamp pictures; the program never shows it.

#include <QWidget>

class Canvas;

class Form6 : public QWidget
{
    Q_OBJECT
public:
    Form6();

    Canvas* Pc1 = nullptr; // the sun, for "Le Solei"
    Canvas* Pc2 = nullptr; // the disc, for "Circle"
};
