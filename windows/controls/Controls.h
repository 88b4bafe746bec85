#pragma once
// The windows' common controls, placed in twips: a bar that the keyboard and
// the wheel step as every bar of the program, and a bordered label that shows a bar's value; a bar's tooltip that shows its
// value; the keys of a window that has an Ok and a Cancel button, and of a
// button of its own.

#include <QtCore/qnamespace.h>
#include <functional>

class QAbstractButton;
class QLabel;
class QScrollBar;
class QString;
class QWidget;

// Lays a control out at a position and size given in twips, relative to its parent.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

// A bar that Tab and a click give the keys, named for assistive tools. It moves
// by 1 on the arrow keys and on each notch of the wheel, by a tenth of its
// range on Page Up and Page Down and on a click on its track, and to its ends
// on Home and End; a drag along its whole track sweeps its whole range.
QScrollBar* MakeScrollBar(QWidget* parent, const QString& name, int left, int top, int width,
                          int height, int minimum, int maximum, int value,
                          Qt::Orientation orientation = Qt::Horizontal);
// A new range for such a bar; its page step stays a tenth of the range.
void SetBarRange(QScrollBar* bar, int minimum, int maximum);
// From now on, while it has the focus, such a bar takes typed digits as a
// number, "800" setting 800 as it is typed, kept to its range; a pause of more
// than a second starts a new number.
void TakesTypedNumbers(QScrollBar* bar);

// The window's controls, placed in twips, hold a line of the desktop's usual
// font: a frame's caption above its first control, a value in its label. Where
// the program's font is taller, every control's place and size, and the
// window's, grow by as much, so that no caption or value is cut; a control of
// a fixed size (a picture) only moves. At the usual font nothing changes.
void FitToFont(QWidget* window);

// A label that shows a bar's value, framed; name is what a screen reader
// hears while it shows none yet.
QLabel* MakeValueLabel(QWidget* parent, const QString& name, int left, int top, int width, int height);

// The bar's tooltip is text with %1 replaced by the bar's value times scale,
// from now on and after every change.
void ToolTipFollowsValue(QScrollBar* bar, const QString& text, int scale = 1);

// While the focus is anywhere in window: either Enter key presses the button
// that has the focus, or ok when no button has it; Escape runs handler.
void OnEnter(QWidget* window, QAbstractButton* ok);
void OnEscape(QWidget* window, const std::function<void()>& handler);
// While the button has the focus, either Enter key presses it, as Space does.
void EnterPresses(QAbstractButton* button);
