#pragma once
// A label that shows as much of its text as fits its width, the end kept and
// the start cut to an ellipsis: where the text is a file's path, its name
// stays in sight. Assistive tools are told the whole text.

#include <QLabel>

class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(QWidget* parent);

    QString wholeText() const { return m_whole; }
    void setWholeText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_whole;
};
