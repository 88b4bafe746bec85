/*
 * Answers Qt's accessibility queries for actions that sit on a menu bar and open no menu. A
 * factory is registered with Qt, which from then on offers it objects, and a matching action is
 * wrapped in an interface that copies nothing: text, position and state are read from the action
 * and its bar at each query. Pressing through the interface triggers the action, so the same slots
 * run as on a click.
 */
#include "frame/BarItemAccessible.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenuBar>
#include <QPointer>

namespace {

// An action can be added to several widgets; the first menu bar among them counts, and null means
// it is on none.
QMenuBar* barOf(const QAction* action)
{
    for (QObject* owner : action->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            return bar;
    return nullptr;
}

// A menu item without children that the user presses, as Qt tells one.
class BarItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit BarItem(QAction* action) : m_action(action) {}

    bool isValid() const override { return m_action && bar(); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return bar() ? bar()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override
    {
        // The mnemonic mark is dropped, so "&File" would read as "File".
        const QString name = QString(m_action->text()).remove('&');
        switch (t) {
        case QAccessible::Name:
            return name;
        case QAccessible::Description:
            // An action without a tooltip of its own answers its text.
            return m_action->toolTip() == name ? QString() : m_action->toolTip();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const QMenuBar* b = bar();
        // actionGeometry is relative to the bar, while assistive tools expect screen coordinates.
        return b ? b->actionGeometry(m_action).translated(b->mapToGlobal(QPoint(0, 0))) : QRect();
    }

    QAccessible::State state() const override
    {
        const QMenuBar* b = bar();
        QAccessible::State s;
        s.invisible = !b || !b->isVisible() || !m_action->isVisible();
        s.disabled = !m_action->isEnabled();
        s.focused = b && b->activeAction() == m_action;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the second base lies at another address than the first, and Qt casts
        // the void pointer straight back to it.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && m_action->isEnabled())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenuBar* bar() const { return m_action ? barOf(m_action) : nullptr; }

    // Becomes null when the action is deleted, which isValid then reports.
    QPointer<QAction> m_action;
};

QAccessibleInterface* barItems(const QString& className, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    // Null passes the object on to Qt's other factories; an action with a menu stays with them.
    if (className != "QAction" || !action || action->menu() || !barOf(action))
        return nullptr;
    return new BarItem(action);
}

} // namespace

void DescribeBarItems()
{
    QAccessible::installFactory(barItems);
}
