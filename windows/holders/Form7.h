#pragma once
// Hidden holder of the frozen copy the "Sea2" family reads; never shown.

#include <QWidget>

class Canvas;

class Form7 : public QWidget
{
    Q_OBJECT
public:
    Form7();

    Canvas* Pc = nullptr; // takes the size of the picture put into it
};
