// Draws the seven 16 x 16 toolbox pictures (transparent background) and the
// 32 x 32 program icon, and writes them as PNG files under the given folder.
// Usage: make_icons <assets folder>

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cstdio>
#include <functional>

namespace {

const QColor outline(0, 0, 0);

void pencil(QPainter& p)
{
    // A pencil slanting to the lower left, its red cap at the upper right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 40));
    p.drawPolygon(QPolygon({{3, 10}, {10, 3}, {12, 5}, {5, 12}}));
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(QPolygon({{10, 3}, {12, 1}, {14, 3}, {12, 5}}));
    p.setBrush(QColor(230, 190, 140));
    p.drawPolygon(QPolygon({{3, 10}, {5, 12}, {1, 14}}));
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon({{1, 14}, {3, 10}, {12, 1}, {14, 3}, {5, 12}}));
    p.drawPoint(1, 14);
}

void brush(QPainter& p)
{
    // An upright paint brush: white bristles above an olive handle.
    p.setPen(outline);
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(QPolygon({{6, 1}, {9, 1}, {10, 6}, {5, 6}}));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(5, 6, 5, 2);
    p.setBrush(QColor(128, 128, 0));
    p.drawRect(6, 8, 3, 7);
}

void boxes(QPainter& p, bool filled)
{
    // Three boxes stepping down from the upper left to the lower right.
    p.setPen(outline);
    p.setBrush(filled ? QColor(0, 0, 0) : QColor(160, 160, 160));
    for (int i = 0; i < 3; ++i)
        p.drawRect(1 + 4 * i, 1 + 4 * i, 5, 5);
}

void picker(QPainter& p)
{
    // An eyedropper over a cyan puddle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 255, 255));
    p.drawEllipse(QRect(0, 11, 10, 4));
    p.setPen(outline);
    p.setBrush(QColor(230, 230, 230));
    p.drawPolygon(QPolygon({{3, 11}, {9, 5}, {11, 7}, {5, 13}}));
    p.setBrush(QColor(60, 60, 60));
    p.drawPolygon(QPolygon({{9, 5}, {12, 1}, {15, 4}, {11, 7}}));
    p.setPen(QColor(0, 160, 200));
    p.drawPoint(3, 12);
}

void eraser(QPainter& p)
{
    // A block eraser, white at the working end, yellow behind.
    p.setPen(outline);
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(QPolygon({{1, 10}, {5, 6}, {9, 10}, {5, 14}}));
    p.setBrush(QColor(255, 230, 0));
    p.drawPolygon(QPolygon({{5, 6}, {10, 1}, {14, 5}, {9, 10}}));
}

void spray(QPainter& p)
{
    // A blue spray can with a trail of blue dots.
    p.setPen(outline);
    p.setBrush(QColor(0, 0, 220));
    p.drawRect(8, 5, 6, 10);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(10, 2, 2, 3);
    p.setPen(QColor(0, 0, 255));
    for (QPoint dot : {QPoint(7, 2), QPoint(5, 1), QPoint(4, 4), QPoint(2, 2), QPoint(1, 5),
                       QPoint(3, 6), QPoint(0, 3)})
        p.drawPoint(dot);
}

void programIcon(QPainter& p)
{
    // A painter's palette with four dabs of colour and a brush across it.
    p.setPen(QColor(90, 60, 20));
    p.setBrush(QColor(222, 184, 135));
    p.drawEllipse(QRect(1, 5, 29, 22));
    p.setBrush(QColor(0, 0, 0, 0));
    p.setPen(QColor(90, 60, 20));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRect(18, 17, 5, 5));
    const QColor dabs[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 160, 0),
                           QColor(0, 0, 255)};
    const QPoint places[] = {{6, 10}, {12, 8}, {19, 8}, {7, 17}};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dabs[i]);
        p.drawEllipse(QRect(places[i], QSize(5, 5)));
    }
    p.setPen(outline);
    p.setBrush(QColor(128, 128, 0));
    p.drawPolygon(QPolygon({{12, 30}, {27, 13}, {29, 15}, {14, 31}}));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(QPolygon({{27, 13}, {30, 9}, {31, 10}, {29, 15}}));
}

bool write(const QString& path, int size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image); // pixel art: no smoothing
        draw(p);
    }
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons <assets folder>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    assets.mkpath("icons");
    const std::function<void(QPainter&)> tools[] = {
        pencil, brush, [](QPainter& p) { boxes(p, false); }, [](QPainter& p) { boxes(p, true); },
        picker, eraser, spray};
    bool ok = true;
    for (int i = 0; i < 7; ++i)
        ok &= write(assets.filePath(QString("icons/tool%1.png").arg(i + 1)), 16, tools[i]);
    ok &= write(assets.filePath("tintora.png"), 32, programIcon);
    return ok ? 0 : 1;
}
