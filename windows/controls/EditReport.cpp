#include "windows/controls/EditReport.h"

#include <QApplication>
#include <QMessageBox>

bool ReportEdit(const EditResult& result, const QString& title)
{
    if (result) {
        ReportHistoryNote(result.note, title);
        return true;
    }
    const QString why = result.note.isEmpty() ? result.error : result.error + "\n" + result.note;
    QMessageBox::warning(QApplication::activeWindow(), title, why);
    return false;
}

void ReportHistoryNote(const QString& note, const QString& title)
{
    if (!note.isEmpty())
        QMessageBox::warning(QApplication::activeWindow(), title, note);
}
