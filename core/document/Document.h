#pragma once
// The image the user works on: the picture with its history, and its name,
// which the image window's caption shows. It knows no window: the main window
// holds it while the image window shows it, the image window's canvas is a view
// of it, and the commands and dialogs are handed it. Each change of the name
// is told at once.

#include "core/picture/Picture.h"

#include <QObject>
#include <QString>

class Document : public QObject
{
    Q_OBJECT
public:
    // A blank picture of the size in pixels in backColor, which new area takes
    // too, whose every change is a step of its history from now on.
    Document(QSize sizePx, ColorValue backColor, const QString& name);

    Picture& picture() { return m_picture; }
    const Picture& picture() const { return m_picture; }

    QString name() const { return m_name; }
    void setName(const QString& name);

signals:
    void nameChanged(const QString& name);

private:
    Picture m_picture;
    QString m_name;
};
