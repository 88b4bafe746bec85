#pragma once
// The main window's file dialog object: its properties keep their values from
// one use to the next.

#include <QString>

class CommonDialog
{
public:
    QString DialogTitle;
    bool CancelError = false;
    QString Filter;
    QString FileName;

    void ShowOpen();
    void ShowSave();
};
