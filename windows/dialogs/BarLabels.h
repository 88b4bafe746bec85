#pragma once
// The two bars WiS and HeS that the size, new image and text dialogs share,
// with the labels that show their values: each label takes its bar's value as
// decimal text after every change, and follows the thumb while it is dragged.
// Focused, each takes a typed number.

class QLabel;
class QScrollBar;
class QWidget;

class BarLabels
{
public:
    QScrollBar* WiS = nullptr;
    QScrollBar* HeS = nullptr;
    QLabel* Label1 = nullptr; // shows WiS's value
    QLabel* Label2 = nullptr; // shows HeS's value

    void WiS_Change();
    void WiS_Scroll();
    void HeS_Change();
    void HeS_Scroll();

protected:
    // Once the bars and labels are made; window is the dialog they live in.
    void connectBarLabels(QWidget* window);
};
