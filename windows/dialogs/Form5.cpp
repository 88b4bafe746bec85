#include "windows/dialogs/Form5.h"

#include "core/picture/Twips.h"
#include "core/tools/DrawingTools.h"
#include "windows/MainFrame.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/Controls.h"
#include "windows/controls/CrossHair.h"
#include "windows/controls/Swatch.h"
#include "windows/controls/SystemColors.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

Form5::Form5(MainFrame& frame) : ChildWindow(3090, 3915), m_settings(frame.Settings)
{
    setCaption("Palette");
    setAccessibleName("Palette");

    // The window colour lies hidden under the palette picture.
    Picture1 = new Canvas(this, QImage(":/assets/palette.bmp"), SystemColor(QPalette::Base));
    Picture1->move(120 / TwipsPerPixel, 120 / TwipsPerPixel);
    Picture1->setAccessibleName("Palette picture");
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->installEventFilter(this);
    connect(Picture1, &Canvas::MouseDown, this, &Form5::Picture1_MouseDown);
    connect(Picture1, &Canvas::MouseMove, this, &Form5::Picture1_MouseMove);
    Cross = new CrossHair(Picture1);
    Cross->hide();

    CrossColor = new QLabel(this);
    PlaceTwips(CrossColor, 120, 3600, 1380, 255);
    CrossColor->setToolTip("Colour under the cross-hair");

    Command1 = new QPushButton("Ok", this);
    PlaceTwips(Command1, 1560, 3600, 1455, 255);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    OnEnter(this, Command1);
    OnEscape(this, [this] { Unload(); });
}

void Form5::Picture1_MouseDown(int button, int, float x, float y)
{
    // A press always lies on the picture; the cross-hair goes there, so
    // that the keyboard goes on from it.
    Cross->setPixel({TwipToPixel(x), TwipToPixel(y)});
    showCross();
    if (button == 1 || button == 2)
        m_settings.setColor(DrawingSettings::ofButton(button), Picture1->picture().Point(x, y));
}

void Form5::Picture1_MouseMove(int button, int, float x, float y)
{
    // A drag beyond the picture takes the nearest edge pixel.
    if (button == 1 || button == 2)
        m_settings.setColor(DrawingSettings::ofButton(button), PickColor(Picture1->picture(), x, y));
}

bool Form5::Picture1_KeyDown(int key, int shift)
{
    const int step = shift & 1 ? 10 : 1;
    QPoint to = Cross->pixel();
    switch (key) {
    case Qt::Key_Left:
        to.rx() -= step;
        break;
    case Qt::Key_Right:
        to.rx() += step;
        break;
    case Qt::Key_Up:
        to.ry() -= step;
        break;
    case Qt::Key_Down:
        to.ry() += step;
        break;
    case Qt::Key_Space:
        Picture1_MouseDown(shift & 1 ? 2 : 1, 0, float(to.x() * TwipsPerPixel),
                           float(to.y() * TwipsPerPixel));
        return true;
    default:
        return false;
    }
    const QSize size = Picture1->picture().size();
    Cross->setPixel({std::clamp(to.x(), 0, size.width() - 1), std::clamp(to.y(), 0, size.height() - 1)});
    showCross();
    return true;
}

void Form5::Picture1_GotFocus()
{
    Cross->show();
    showCross();
}

void Form5::Picture1_LostFocus()
{
    Cross->hide();
    CrossColor->clear();
}

void Form5::showCross()
{
    if (!Cross->isVisible())
        return;
    const QPoint p = Cross->pixel();
    const ColorValue color = Picture1->picture().Point(float(p.x() * TwipsPerPixel),
                                                       float(p.y() * TwipsPerPixel));
    CrossColor->setText(ChannelsText(color));
    // Heard as the picture's description while the keyboard is on it.
    Picture1->setAccessibleDescription(
        ColorText(QString("Cross-hair at %1, %2: %3 (%4)").arg(p.x()).arg(p.y()), color));
}

bool Form5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers();
            const int shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
                              (mods & Qt::AltModifier ? 4 : 0);
            // Space picks once however long it is held.
            if (key->isAutoRepeat() && key->key() == Qt::Key_Space)
                return true;
            return Picture1_KeyDown(key->key(), shift);
        }
        case QEvent::FocusIn:
            Picture1_GotFocus();
            break;
        case QEvent::FocusOut:
            Picture1_LostFocus();
            break;
        default:
            break;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void Form5::Command1_Click()
{
    Unload();
}
