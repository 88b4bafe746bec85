#pragma once
// The windows' common controls, placed in twips: a horizontal bar stepping by
// one, and a bordered label that shows a bar's value.

class QLabel;
class QScrollBar;
class QWidget;

// Lays a control out at a position and size given in twips, relative to its parent.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

QScrollBar* MakeScrollBar(QWidget* parent, int left, int top, int width, int height, int minimum,
                          int maximum, int value);
QLabel* MakeValueLabel(QWidget* parent, int left, int top, int width, int height);
