#include "frame/MDIForm1.h"

#include "core/tools/ToolTable.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/Controls.h"
#include "windows/controls/ScaleBox.h"
#include "windows/controls/Swatch.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

void MDIForm1::buildToolboxKeys()
{
    for (const ToolRow& tool : ToolRows)
        EnterPresses(ToolButton(tool.number));
    EnterPresses(Command8);

    // Actions of the frame itself, in no menu. A text box takes the keys that
    // type, so these never reach the frame while it has the focus.
    auto key = [this](const QString& name, const QList<QKeySequence>& keys,
                      const std::function<void()>& press) {
        auto* action = new QAction(name, this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, press);
        addAction(action);
        return action;
    };
    keySizeDown = key("Smaller brush", {Qt::Key_BracketLeft}, [this] { keySize_Press(-1); });
    keySizeUp = key("Larger brush", {Qt::Key_BracketRight}, [this] { keySize_Press(1); });
    // Shift and a bracket types a brace on many keyboards.
    keySizeDown10 = key("Much smaller brush",
                        {Qt::SHIFT | Qt::Key_BracketLeft, Qt::SHIFT | Qt::Key_BraceLeft},
                        [this] { keySize_Press(-10); });
    keySizeUp10 = key("Much larger brush",
                      {Qt::SHIFT | Qt::Key_BracketRight, Qt::SHIFT | Qt::Key_BraceRight},
                      [this] { keySize_Press(10); });
    for (const ToolRow& tool : ToolRows)
        keyTools.append(key(tool.name, {tool.key},
                            [this, number = tool.number] { ToolCommand_Click(number); }));
}

void MDIForm1::keySize_Press(int step)
{
    Settings.setSize(Settings.size() + step); // within its range
}

bool MDIForm1::focusNextPrevChild(bool next)
{
    // Round the frame in reading order: the toolbox, the workspace's current
    // window, the status line's scale box. Qt's own order would do for Tab,
    // but Shift+Tab from a control that comes before a child window in it
    // lands in that window.
    QList<QWidget*> order;
    for (const ToolRow& tool : ToolRows)
        order << ToolButton(tool.number);
    order << Command8 << CSize << Pal1 << Pal2;
    QMdiSubWindow* const current = ClientArea->currentSubWindow();
    if (current)
        order << current;
    if (StatusScale->isEnabled())
        order << StatusScale;
    const qsizetype at = order.indexOf(focusWidget());
    if (at < 0 || order[at] == current)
        return MainFrame::focusNextPrevChild(next);
    // Into a window's first control, or with Shift+Tab its last; the image
    // window has none, so its frame takes the focus.
    order[(at + (next ? 1 : order.size() - 1)) % order.size()]->setFocus(
        next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        const bool backtab = key->key() == Qt::Key_Backtab ||
                             (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
        // Ctrl+Tab is the workspace's, to the next child window.
        if ((tab || backtab) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (tab)
                (StatusScale->isEnabled() ? static_cast<QWidget*>(StatusScale) : Command1)
                    ->setFocus(Qt::TabFocusReason);
            else
                Pal2->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return MainFrame::eventFilter(watched, event);
}
