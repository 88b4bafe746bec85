#pragma once
// What assistive tools are told of an item without children of its own that
// the user presses, such as an entry of a list or of the menu bar, where no
// widget of its own stands behind it: its one action, "Press", is Press().

#include <QAccessibleInterface>

class PressableItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            Press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    virtual void Press() = 0;
};
