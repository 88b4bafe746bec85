#pragma once
// A hidden window that holds pictures for the effects; it is never shown.

#include <QWidget>

class Form6 : public QWidget
{
    Q_OBJECT
public:
    Form6();
};
