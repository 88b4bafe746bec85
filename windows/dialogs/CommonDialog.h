#pragma once
// The main window's file dialog object: its properties keep their values from
// one use to the next.

#include <QString>

class CommonDialog
{
public:
    QString DialogTitle;
    // Pairs of entry name and patterns, all separated by "|"; patterns by ";".
    QString Filter;
    // The preset name going in; the chosen full path coming out, empty when
    // cancelled: a cancel is no error.
    QString FileName;

    // Both show the dialog modally. Neither asks before a file is replaced, the
    // Open dialog takes a typed name of a file that does not exist, and no
    // extension is ever added to a typed name.
    void ShowOpen();
    void ShowSave();
};

// Turns "Name|*.a;*.b|Other|*.c" into Qt's "Name (*.a *.b);;Other (*.c)".
QString QtNameFilters(const QString& filter);
