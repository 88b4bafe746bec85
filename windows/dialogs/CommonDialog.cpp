/*
 * Runs Qt's file dialog with a filter given as name and pattern parts split by bars, and leaves
 * the chosen path in FileName.
 */
#include "windows/dialogs/CommonDialog.h"

#include <QApplication>
#include <QFileDialog>

QString QtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList entries;
    // "Pictures|*.bmp;*.jpg" becomes "Pictures (*.bmp *.jpg)"; a last part without a partner is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << QString("%1 (%2)").arg(parts[i], parts[i + 1].split(';').join(' '));
    return entries.join(";;");
}

static QString show(QFileDialog::AcceptMode mode, const QString& title, const QString& filter,
                    const QString& preset)
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(mode);
    // AnyFile also accepts a name that does not exist yet, when opening too.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The entries show their own names only; the patterns stay out of sight.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QtNameFilters(filter));
    if (!preset.isEmpty())
        dialog.selectFile(preset);
    // Cancelling gives an empty string, which replaces the earlier FileName in both callers.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void CommonDialog::ShowOpen()
{
    FileName = show(QFileDialog::AcceptOpen, DialogTitle, Filter, FileName);
}

void CommonDialog::ShowSave()
{
    FileName = show(QFileDialog::AcceptSave, DialogTitle, Filter, FileName);
}
