#include "windows/controls/EditFailure.h"

#include <QApplication>
#include <QMessageBox>

bool EditDone(const EditResult& result, const QString& title)
{
    if (result)
        return true;
    QMessageBox::warning(QApplication::activeWindow(), title, result.error);
    return false;
}
