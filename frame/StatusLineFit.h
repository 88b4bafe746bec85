#pragma once
// Where the status line is too narrow for all it holds (a small screen, a
// large scale factor), fields that may give way are hidden whole, the least
// needed first, rather than drawn over each other or cut off. What stays is
// the caption, with room for the end of its text, and every other widget of
// the line: the current tool, the controls at its right end, the work's
// progress. The line then asks the window for no more room than that.

#include <QList>
#include <QObject>

class QStatusBar;
class QWidget;

class StatusLineFit : public QObject
{
public:
    // fields: those that may give way, the most needed first.
    StatusLineFit(QStatusBar* line, QList<QWidget*> fields);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QStatusBar* m_line;
    QList<QWidget*> m_fields;
};
