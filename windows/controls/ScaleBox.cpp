#include "windows/controls/ScaleBox.h"

#include "windows/controls/PressableItem.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>
#include <vector>

namespace {

// An entry of the box's list; its "Press" chooses it.
class EntryAccessible : public PressableItem
{
public:
    EntryAccessible(ScaleBox* box, int entry) : m_box(box), m_entry(entry) {}

    bool isValid() const override { return m_box && m_entry < m_box->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_box ? m_box->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_box ? QAccessible::queryAccessibleInterface(m_box->view()) : nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_box->itemText(m_entry) : QString();
    }
    QRect rect() const override
    {
        const QAbstractItemView* list = m_box->view();
        if (!list->isVisible())
            return {};
        const QRect at = list->visualRect(list->model()->index(m_entry, 0));
        return at.translated(list->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_box->view()->isVisible();
        s.disabled = !m_box->isEnabled();
        s.selectable = true;
        // The open list's selection follows the keys and the pointer; the
        // box's own entry is chosen only as the list closes.
        const QAbstractItemView* list = m_box->view();
        s.selected = list->isVisible() ? list->selectionModel()->isRowSelected(m_entry)
                                       : m_box->currentIndex() == m_entry;
        s.focused = list->hasFocus() && list->currentIndex().row() == m_entry;
        return s;
    }

protected:
    void Press() override
    {
        if (m_box)
            m_box->Choose(m_entry);
    }

private:
    QPointer<ScaleBox> m_box;
    int m_entry;
};

// The box's list, whether or not it shows: its entries, made as they are
// asked for, in the list's rows, so that they are the ones Qt's events about
// the open list name.
class ListAccessible : public QAccessibleInterface
{
public:
    explicit ListAccessible(ScaleBox* box) : m_box(box), m_list(box->view()) {}
    ~ListAccessible() override
    {
        for (QAccessible::Id id : m_entries)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return m_box && m_list; }
    QObject* object() const override { return m_list; }
    QWindow* window() const override { return m_box ? m_box->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_box); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= m_box->count())
            return nullptr;
        if (m_entries.size() < size_t(m_box->count()))
            m_entries.resize(size_t(m_box->count()));
        QAccessible::Id& id = m_entries[size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new EntryAccessible(m_box, index));
        return QAccessible::accessibleInterface(id);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }
    int childCount() const override { return m_box->count(); }
    int indexOfChild(const QAccessibleInterface* entry) const override
    {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i] && QAccessible::accessibleInterface(m_entries[i]) == entry)
                return int(i);
        return -1;
    }
    QAccessible::Role role() const override { return QAccessible::List; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return m_list->isVisible() ? QRect(m_list->mapToGlobal(QPoint(0, 0)), m_list->size()) : QRect();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_list->isVisible();
        s.disabled = !m_box->isEnabled();
        return s;
    }

private:
    QPointer<ScaleBox> m_box;
    QPointer<QAbstractItemView> m_list;
    mutable std::vector<QAccessible::Id> m_entries;
};

// A combo box whose name is its own, not the scale it shows (Qt's account of
// a combo box on Linux gives that as its name), whose value is the scale, set
// as a typed percentage, and whose list's entries choose what they name.
class ScaleBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ScaleBoxAccessible(ScaleBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->currentText() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }

    // The list, then the line that takes the typed percentage.
    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        QWidget* const children[] = {box()->view(), box()->lineEdit()};
        return index == 0 || index == 1 ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return child->object() == box()->view() ? 0 : child->object() == box()->lineEdit() ? 1 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QLineEdit* line = box()->lineEdit();
        return QRect(line->mapToGlobal(QPoint(0, 0)), line->size()).contains(x, y) ? child(1) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // "Press" and "ShowMenu" open the list or close it, as a click on the
    // box's arrow does; "Increase" and "Decrease" go a step down or up it.
    QStringList actionNames() const override
    {
        return QStringList{pressAction(), showMenuAction(), increaseAction(), decreaseAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (!box()->isEnabled())
            return;
        if (name == pressAction() || name == showMenuAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
        } else if (name == increaseAction() || name == decreaseAction()) {
            box()->Step(name == increaseAction() ? 1 : -1);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

    // The percentage shown, a number; set, as if typed with Enter (so a
    // text such as "Fit" does what it does typed).
    QVariant currentValue() const override
    {
        bool number = false;
        const double percent = QString(box()->currentText()).remove('%').toDouble(&number);
        return number ? QVariant(percent) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override
    {
        box()->Enter(value.typeId() == QMetaType::QString ? value.toString()
                                                          : QString::number(value.toDouble()));
    }
    QVariant maximumValue() const override { return 100.0 * LargestScale.num / LargestScale.den; }
    QVariant minimumValue() const override { return 3.0; } // as the smallest step shows
    QVariant minimumStepSize() const override { return 0.1; }

private:
    ScaleBox* box() const { return static_cast<ScaleBox*>(widget()); }
};

// The box, or its list (which lives in a window of its own, the box's child).
QAccessibleInterface* scaleBoxes(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<ScaleBox*>(object))
        return new ScaleBoxAccessible(box);
    if (!qobject_cast<QAbstractItemView*>(object))
        return nullptr;
    for (QObject* above = object->parent(); above; above = above->parent())
        if (auto* box = qobject_cast<ScaleBox*>(above))
            return box->view() == object ? new ListAccessible(box) : nullptr;
    return nullptr;
}

} // namespace

ScaleBox::ScaleBox(QWidget* parent) : QComboBox(parent)
{
    static const bool described = (QAccessible::installFactory(scaleBoxes), true);
    Q_UNUSED(described);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    for (const ViewStep& step : ViewSteps)
        addItem(step.percent);
    addItem("Fit");
    setFocusPolicy(Qt::StrongFocus);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &ScaleBox::Entered);
}

void ScaleBox::Show(std::optional<ViewScale> scale)
{
    const QString text = scale ? PercentText(*scale) : QString();
    const int step = scale ? StepOf(*scale) : ViewStepCount;
    // Each change is told to assistive tools, so only what changes.
    if (const int entry = step < ViewStepCount ? step : -1; entry != currentIndex())
        setCurrentIndex(entry);
    if (text != currentText())
        setEditText(text);
    if (hasFocus())
        lineEdit()->selectAll(); // so that a percentage typed next replaces it
    setEnabled(bool(scale));
}

void ScaleBox::Choose(int entry)
{
    if (!isEnabled() || entry < 0 || entry >= count())
        return;
    hidePopup();
    setCurrentIndex(entry);
    emit activated(entry);
}

void ScaleBox::Enter(const QString& text)
{
    if (!isEnabled())
        return;
    setEditText(text);
    emit Entered();
}

void ScaleBox::Step(int steps)
{
    if (isEnabled() && steps != 0)
        emit Stepped(steps);
}

// From a scale between the steps, as after Fit, Qt's box would go to the
// list's first or last entry; these go to the next step.
void ScaleBox::keyPressEvent(QKeyEvent* event)
{
    // With Ctrl they complete the line, Alt+Down opens the list: Qt's.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (plain ? event->key() : 0) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        Step(-1);
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        Step(1);
        break;
    default:
        QComboBox::keyPressEvent(event);
    }
}

// A notch away goes up the list, as in Qt's box; a touchpad's turn adds up to notches.
void ScaleBox::wheelEvent(QWheelEvent* event)
{
    event->accept();
    m_turn += event->angleDelta().y();
    const int notches = m_turn / 120;
    m_turn -= notches * 120;
    Step(-notches);
}
