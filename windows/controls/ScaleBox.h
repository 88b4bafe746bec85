#pragma once
// The view's scale as a box the user sets: its list holds the view's steps and
// "Fit", and it takes a typed percentage with Enter. Tab reaches it as a click
// does; Up and Down, Page Up and Page Down and the wheel ask for the next
// scale down or up the list from the one it shows. Assistive tools see a
// combo box with its accessible name, the shown scale as its value, which
// they set as a typed percentage, and its list's entries, whose "Press"
// chooses them as a click does. Disabled, it takes nothing.

#include "core/view/ViewScale.h"

#include <QComboBox>
#include <optional>

class ScaleBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ScaleBox(QWidget* parent);

    // The entry after the steps.
    static constexpr int FitEntry = ViewStepCount;

    // Shows the scale, none where there is no view (and then takes nothing).
    void Show(std::optional<ViewScale> scale);

    // What the user does, for the keys and assistive tools: an entry chosen
    // from the list (activated), a text typed and entered (Entered), steps
    // down (negative) or up the list (Stepped).
    void Choose(int entry);
    void Enter(const QString& text);
    void Step(int steps);

signals:
    void Entered();
    void Stepped(int steps);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_turn = 0; // the wheel's turn not yet a whole notch
};
