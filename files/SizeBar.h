#pragma once
// The controls the two size dialogs share in their look: a horizontal bar
// stepping by one and a bordered value label, both placed in twips.

class QLabel;
class QScrollBar;
class QWidget;

QScrollBar* MakeSizeBar(QWidget* parent, int left, int top, int width, int height, int minimum,
                        int maximum, int value);
QLabel* MakeValueLabel(QWidget* parent, int left, int top);
