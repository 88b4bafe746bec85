#pragma once
// The windows' common controls, placed in twips: a horizontal bar stepping by
// one, and a bordered label that shows a bar's value; a bar's tooltip that
// shows its value; the keys of a window that has an Ok and a Cancel button.

#include <functional>

class QLabel;
class QScrollBar;
class QString;
class QWidget;

// Lays a control out at a position and size given in twips, relative to its parent.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

QScrollBar* MakeScrollBar(QWidget* parent, int left, int top, int width, int height, int minimum,
                          int maximum, int value);
QLabel* MakeValueLabel(QWidget* parent, int left, int top, int width, int height);

// The bar's tooltip is text with %1 replaced by the bar's value times scale,
// from now on and after every change.
void ToolTipFollowsValue(QScrollBar* bar, const QString& text, int scale = 1);

// handler runs on either Enter key, or on Escape, while the focus is anywhere in window.
void OnEnter(QWidget* window, const std::function<void()>& handler);
void OnEscape(QWidget* window, const std::function<void()>& handler);
