// Draws each tool's 16 x 16 toolbox picture (transparent background, a white
// rim round the drawing) and the 24 x 24 mouse pointer of a tool that has its
// own, under the names the tools' table gives them and at twice the size
// (name@2x.png), and the program icon at the sizes of the desktop's icon
// theme, and writes them as PNG files under the given folder (the icon in
// hicolor/<size>/apps/).
// Usage: make_icons <assets folder>

#include "core/tools/ToolTable.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <span>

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

void boxChain(QPainter& p)
{
    boxes(p, false);
}

void filledBoxChain(QPainter& p)
{
    boxes(p, true);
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

// The pointer over the canvas while the colour picker is the tool: an
// eyedropper whose tip, at 1, 22, is the pointer's hot spot, drawn over a white
// halo so that it shows on dark pictures too.
void pickerCursor(QPainter& p)
{
    const QPolygon tube({{1, 22}, {3, 18}, {12, 9}, {14, 11}, {5, 20}});
    const QPolygon bulb({{12, 9}, {17, 4}, {19, 6}, {14, 11}});
    const QRect cap(16, 1, 6, 6);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(tube);
    p.drawPolygon(bulb);
    p.drawEllipse(cap);
    p.setPen(outline);
    p.setBrush(QColor(230, 230, 230));
    p.drawPolygon(tube);
    p.setBrush(QColor(60, 60, 60));
    p.drawPolygon(bulb);
    p.drawEllipse(cap);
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

// The program icon, drawn afresh for each size on a design grid of 32 units: a
// painter's palette with a thumb hole and four dabs of colour, a brush across it.
// Outlines stay about one pixel wide at the small sizes and grow slowly above.
void programIcon(QPainter& p, int size)
{
    const double unit = size / 32.0;
    const double line = std::max(1.0, size / 40.0) / unit; // in units
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(unit, unit);

    QPainterPath board; // filled odd-even, so the inner ellipse is a hole
    board.addEllipse(QRectF(1.5, 5.5, 29, 21));
    if (size > 16)
        board.addEllipse(QPointF(16.5, 19.5), 2.4, 2.1);
    p.setPen(QPen(QColor(90, 60, 20), line));
    p.setBrush(QColor(222, 184, 135));
    p.drawPath(board);

    // At 16 pixels three larger dabs read better than four small ones.
    struct Dab {
        QColor colour;
        QPointF centre;
    };
    const Dab four[] = {{QColor(230, 0, 0), {8, 12.5}},
                        {QColor(255, 220, 0), {14.5, 10}},
                        {QColor(0, 160, 0), {21.5, 10.5}},
                        {QColor(0, 60, 230), {8.5, 20}}};
    const Dab three[] = {{QColor(230, 0, 0), {8, 13}},
                         {QColor(255, 220, 0), {16, 10.5}},
                         {QColor(0, 60, 230), {9.5, 21}}};
    const double radius = size > 16 ? 2.8 : 3.4;
    for (const Dab& dab : size > 16 ? std::span<const Dab>(four) : std::span<const Dab>(three)) {
        p.setPen(QPen(dab.colour.darker(160), line * 0.75));
        p.setBrush(dab.colour);
        p.drawEllipse(dab.centre, radius, radius);
    }

    // The brush lies from the lower left to the upper right: olive handle,
    // metal ferrule, white bristles with a red tip.
    p.translate(13, 30.5);
    p.rotate(-48);
    const double w = size > 16 ? 1.6 : 2.2; // half the handle's width
    p.setPen(QPen(Qt::black, line * 0.75));
    p.setBrush(QColor(128, 128, 0));
    p.drawRoundedRect(QRectF(0, -w, 17, 2 * w), w, w);
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(QRectF(17, -w * 1.1, 3.5, 2.2 * w));
    QPainterPath bristles;
    bristles.moveTo(20.5, -w * 1.1);
    bristles.cubicTo(23, -w * 1.2, 25, -w * 0.6, 27, 0);
    bristles.cubicTo(25, w * 0.6, 23, w * 1.2, 20.5, w * 1.1);
    bristles.closeSubpath();
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(bristles);
    QPainterPath tip;
    tip.moveTo(24.5, -w * 0.55);
    tip.quadTo(25.8, -w * 0.3, 27, 0);
    tip.quadTo(25.8, w * 0.3, 24.5, w * 0.55);
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 0, 0));
    p.drawPath(tip);
}

// Each tool's pictures: its button's, and its pointer's where the table gives it one.
struct ToolArt {
    int number;
    void (*icon)(QPainter& p);
    void (*cursor)(QPainter& p);
};
constexpr ToolArt ToolArts[] = {
    {1, pencil, nullptr},         {2, brush, nullptr},  {3, boxChain, nullptr},
    {4, filledBoxChain, nullptr}, {5, picker, pickerCursor}, {6, eraser, nullptr},
    {7, spray, nullptr},
};

constexpr bool ArtForEveryTool()
{
    if (!InToolOrder(ToolArts))
        return false;
    for (int i = 0; i < ToolCount; ++i)
        if ((ToolArts[i].cursor != nullptr) != (ToolRows[i].cursor.picture != nullptr))
            return false;
    return true;
}
static_assert(ArtForEveryTool(), "every tool has its picture, and its pointer where it has one");

bool save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool write(const QString& path, int size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image); // no smoothing unless the drawing asks for it
        draw(p);
    }
    return save(image, path);
}

// A white rim, reach pixels wide, round everything the drawing covers, under
// it: the outlines stay black on a light button and the shape shows on a
// black one too, as under a high-contrast scheme.
QImage withRim(const QImage& drawn, int reach)
{
    QImage rim(drawn.size(), QImage::Format_ARGB32);
    rim.fill(Qt::transparent);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            int near = 0; // the most opaque pixel within reach
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (drawn.rect().contains(x + dx, y + dy))
                        near = std::max(near, qAlpha(drawn.pixel(x + dx, y + dy)));
            rim.setPixel(x, y, qRgba(255, 255, 255, near * 3 / 4));
        }
    QPainter p(&rim);
    p.drawImage(0, 0, drawn);
    return rim;
}

// A drawing on a grid of 16 x 16 (or 24 x 24) at scale device pixels to the
// grid's, as name.png at 1 and name@2x.png at 2, which Qt takes on screens of
// two device pixels to the pixel: pixel by pixel at 1, smoothed above, so that
// its slants and curves are finer rather than blown up; the toolbox's with a rim.
bool writeScaled(const QString& path, int grid, int scale, void (*draw)(QPainter&), bool rim)
{
    QImage image(grid * scale, grid * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        if (scale > 1) {
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(scale, scale);
            p.translate(0.5, 0.5); // the grid's pixel centres, where the pixel drawing lands
        }
        draw(p);
    }
    const QString name = scale == 1 ? path : QString(path).replace(".png", "@2x.png");
    return save(rim ? withRim(image, scale) : image, name);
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
    bool ok = true;
    for (const ToolRow& tool : ToolRows) {
        const ToolArt& art = ToolArts[tool.number - 1];
        assets.mkpath(QFileInfo(assets.filePath(tool.icon)).path());
        for (int scale : {1, 2}) {
            ok &= writeScaled(assets.filePath(tool.icon), 16, scale, art.icon, true);
            if (tool.cursor.picture)
                ok &= writeScaled(assets.filePath(tool.cursor.picture), 24, scale, art.cursor, false);
        }
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = QString("hicolor/%1x%1/apps").arg(size);
        assets.mkpath(folder);
        ok &= write(assets.filePath(folder + "/tintora.png"), size,
                    [size](QPainter& p) { programIcon(p, size); });
    }
    return ok ? 0 : 1;
}
