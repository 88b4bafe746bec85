#include "frame/StatusLineFit.h"

#include <QEvent>
#include <QLayout>
#include <QStatusBar>
#include <algorithm>

StatusLineFit::StatusLineFit(QStatusBar* line, QList<QWidget*> fields)
    : QObject(line), m_line(line), m_fields(std::move(fields))
{
    line->installEventFilter(this);
}

bool StatusLineFit::eventFilter(QObject* watched, QEvent* event)
{
    // A new width, or a widget of the line shown or hidden (the progress).
    if (watched == m_line && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        fit();
    return false;
}

// As the line's layout takes it: the width set, else the widget's own least.
static int leastWidth(const QWidget* w)
{
    return w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
}

void StatusLineFit::fit()
{
    // QStatusBar lays its widgets in a row 6 pixels apart, 2 from its left
    // end and 4 from its right.
    constexpr int Gap = 6, Ends = 2 + 4;
    int kept = Ends - Gap, wished = 0;
    for (QWidget* w : m_line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && !m_fields.contains(w) && !w->isHidden()) {
            kept += leastWidth(w) + Gap;
            // Where it has the room, what stays is as wide as it asks (the
            // progress with the work's name) before a field shows; the
            // caption takes what is left.
            if (w->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
                wished += std::max(0, w->sizeHint().width() - leastWidth(w));
        }
    m_line->setMinimumWidth(kept);
    int room = m_line->width() - kept - wished;
    for (QWidget* field : m_fields) {
        const int needs = leastWidth(field) + Gap;
        const bool fits = needs <= room;
        if (fits)
            room -= needs;
        if (field->isHidden() == fits)
            field->setVisible(fits);
    }
    if (QLayout* layout = m_line->layout())
        layout->activate();
}
