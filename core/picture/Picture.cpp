#include "core/picture/Picture.h"

#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"
#include "core/picture/Twips.h"

#include <algorithm>
#include <cstdlib>

// A stroke keeps the old pixels of the tiles it touches, each the first time.
constexpr int Tile = 64;

Picture::Picture(int widthPx, int heightPx, ColorValue backColor)
    : m_image(FilledImage(QSize(widthPx, heightPx), ToRgb32(backColor))), m_backColor(backColor)
{
}

Picture::Picture(const QImage& image, ColorValue backColor)
    : m_image(image.convertToFormat(QImage::Format_RGB32)), m_backColor(backColor)
{
    // Conversion reports failure by a null image, not by throwing. When the format already
    // matches, the pixels may stay shared with the caller's image, which is why writers call
    // OwnPixels first.
    if (m_image.isNull())
        throw OutOfMemory("a picture of " + DescribePixels(image.size()));
}

ColorValue Picture::Point(float x, float y) const
{
    const int px = TwipToPixel(x), py = TwipToPixel(y);
    // The unsigned comparison tests both ends at once: -1 turns into 4294967295 and fails like a
    // coordinate past the edge.
    if (unsigned(px) >= unsigned(m_image.width()) || unsigned(py) >= unsigned(m_image.height()))
        return OutsideColor;
    return FromRgb32(reinterpret_cast<const QRgb*>(m_image.constScanLine(py))[px]);
}

void Picture::PSet(float x, float y, ColorValue color)
{
    const int px = TwipToPixel(x), py = TwipToPixel(y);
    // Returning before Draw means a point off the picture opens no stroke and sends no notice.
    if (unsigned(px) >= unsigned(m_image.width()) || unsigned(py) >= unsigned(m_image.height()))
        return;
    Draw(QRect(px, py, 1, 1), [&](QImage& image) {
        reinterpret_cast<QRgb*>(image.scanLine(py))[px] = ToRgb32(color);
    });
}

void Picture::Line(float x1, float y1, float x2, float y2, ColorValue color, LineStyle style)
{
    const int ax = TwipToPixel(x1), ay = TwipToPixel(y1);
    const int bx = TwipToPixel(x2), by = TwipToPixel(y2);
    // The pen moves even when the whole line lies off the picture.
    m_currentX = x2;
    m_currentY = y2;
    // QRect built from two points includes both, so columns 2 and 5 give a width of 4. This is
    // also the area Draw needs, as the line never leaves the box of its ends.
    const QRect box(QPoint(std::min(ax, bx), std::min(ay, by)),
                    QPoint(std::max(ax, bx), std::max(ay, by)));
    switch (style) {
    case LineStyle::FilledBox:
        fillPixels(box, color);
        return;
    case LineStyle::Box:
        fillPixels(QRect(box.left(), box.top(), box.width(), 1), color);
        fillPixels(QRect(box.left(), box.bottom(), box.width(), 1), color);
        fillPixels(QRect(box.left(), box.top(), 1, box.height()), color);
        fillPixels(QRect(box.right(), box.top(), 1, box.height()), color);
        return;
    case LineStyle::Plain:
        break;
    }
    Draw(box, [&](QImage& image) {
        // Bresenham, both end pixels included; off-picture pixels are skipped.
        const QRgb rgb = ToRgb32(color);
        const int w = image.width(), h = image.height();
        // dy is kept negative, so err balances the two directions. From (0,0) to (3,1), dx is 3,
        // dy is -1 and err starts at 2; the pixels set are (0,0), (1,0), (2,1) and (3,1).
        long dx = std::labs(long(bx) - ax), dy = -std::labs(long(by) - ay);
        const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
        long err = dx + dy;
        int x = ax, y = ay;
        for (;;) {
            if (x >= 0 && x < w && y >= 0 && y < h)
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = rgb;
            if (x == bx && y == by)
                break;
            const long e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    });
}

void Picture::Circle(float x, float y, float radius, ColorValue color)
{
    const int cx = TwipToPixel(x), cy = TwipToPixel(y);
    const int r = static_cast<int>(std::lround(radius / TwipsPerPixel));
    Draw(QRect(cx - r, cy - r, 2 * r + 1, 2 * r + 1), [&](QImage& image) {
        const QRgb rgb = ToRgb32(color);
        const int w = image.width(), h = image.height();
        uchar* bits = image.bits();
        const qsizetype bpl = image.bytesPerLine();
        auto plot = [&](int px, int py) {
            if (unsigned(px) < unsigned(w) && unsigned(py) < unsigned(h))
                reinterpret_cast<QRgb*>(bits + py * bpl)[px] = rgb;
        };
        // Midpoint circle: eight symmetric points per step.
        int dx = r, dy = 0, err = 1 - r;
        while (dx >= dy) {
            plot(cx + dx, cy + dy);
            plot(cx - dx, cy + dy);
            plot(cx + dx, cy - dy);
            plot(cx - dx, cy - dy);
            plot(cx + dy, cy + dx);
            plot(cx - dy, cy + dx);
            plot(cx + dy, cy - dx);
            plot(cx - dy, cy - dx);
            ++dy;
            if (err < 0) {
                err += 2 * dy + 1;
            } else {
                --dx;
                err += 2 * (dy - dx) + 1;
            }
        }
    });
}

void Picture::setBackColor(ColorValue color)
{
    m_backColor = color;
    // The repaint is a drawing call like the others, so it joins the open stroke and becomes part
    // of its step.
    fillPixels(m_image.rect(), color);
}

void Picture::fillPixels(QRect r, ColorValue color)
{
    // Clipping comes first because the row fill below checks no bounds.
    r &= m_image.rect();
    if (r.isEmpty())
        return;
    Draw(r, [&](QImage& image) {
        const QRgb rgb = ToRgb32(color);
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + r.left(), r.width(), rgb);
    });
}

// What a result says when the history let go of its steps for memory; it
// takes no memory of its own, as memory is short when it is said.
static QString letGoNote()
{
    return QStringLiteral("There was not enough memory to keep the earlier steps for Undo.");
}

bool Picture::touch(const QRect& area)
{
    if (!OwnPixels(m_image))
        return false; // the drawing is dropped rather than the picture
    const QRect r = area & m_image.rect();
    if (!m_history || r.isEmpty())
        return true;
    Stroke& s = m_stroke;
    const int across = (m_image.width() + Tile - 1) / Tile;
    if (!s.open) {
        s.open = true;
        s.kept.assign(size_t(across) * ((m_image.height() + Tile - 1) / Tile), false);
    }
    if (s.abandoned)
        return true;
    for (int ty = r.top() / Tile; ty <= r.bottom() / Tile; ++ty) {
        for (int tx = r.left() / Tile; tx <= r.right() / Tile; ++tx) {
            const size_t i = size_t(ty) * across + tx;
            if (s.kept[i])
                continue;
            const QRect tile = QRect(tx * Tile, ty * Tile, Tile, Tile) & m_image.rect();
            bool stepsLetGo = false;
            const bool had = withMemory(
                [&] {
                    QImage pixels = m_image.copy(tile);
                    if (pixels.isNull())
                        return false;
                    s.step.pieces.push_back({tile, std::move(pixels)});
                    return true;
                },
                stepsLetGo);
            if (!had) {
                // The stroke cannot be taken back, so nothing before it can be either.
                m_history->Clear();
                s.step.pieces = {};
                s.abandoned = true;
                s.note = QString("There is not enough memory to keep \"%1\" for Undo.").arg(s.step.name);
                return true;
            }
            if (stepsLetGo)
                s.note = letGoNote();
            s.kept[i] = true;
        }
    }
    return true;
}

void Picture::BeginStroke(const QString& name)
{
    // The earlier stroke is recorded under its own name before the new one is set.
    EndStroke();
    m_stroke.step.name = name;
}

QString Picture::EndStroke()
{
    if (m_stroke.open && !m_stroke.abandoned && !m_stroke.step.pieces.empty())
        keep(std::move(m_stroke.step));
    return std::exchange(m_stroke, {}).note;
}

void Picture::keep(HistoryStep step)
{
    if (!m_history)
        return;
    try {
        m_history->Add(std::move(step));
    } catch (const std::bad_alloc&) {
        // Older steps hold pixels that fit only the picture as it was right after them; applied
        // across an unrecorded change, they would mix two states.
        m_history->Clear(); // the history could not keep this step, so none before it
    }
}

bool Picture::withMemory(const std::function<bool()>& work, bool& stepsLetGo, QString* missing)
{
    for (;;) {
        try {
            if (work())
                return true;
        } catch (const OutOfMemory& e) {
            if (missing)
                *missing = e.need();
        } catch (const std::bad_alloc&) {
        }
        const History::LetGoOf part = m_history ? m_history->LetGo() : History::LetGoOf::Nothing;
        if (part == History::LetGoOf::Nothing)
            return false;
        stepsLetGo |= part == History::LetGoOf::Steps;
    }
}

bool Picture::editWithMemory(EditResult& result, const QString& need, const std::function<bool()>& work)
{
    bool stepsLetGo = false;
    QString missing;
    const bool had = withMemory(work, stepsLetGo, &missing);
    if (stepsLetGo)
        result.note = letGoNote();
    if (!had)
        result.error = QString("There is not enough memory for %1. The picture is unchanged.")
                           .arg(missing.isEmpty() ? need : missing);
    return had;
}

EditResult Picture::Edit(const QString& name, const std::function<QImage(const QImage& before)>& remake)
{
    PrepareEdit();
    return FinishEdit(name, {}, remake);
}

void Picture::PrepareEdit()
{
    EndStroke();
    if (m_history)
        m_history->MakeRoom(m_image.sizeInBytes());
}

EditResult Picture::FinishEdit(const QString& name, QImage result,
                               const std::function<QImage(const QImage& before)>& remake)
{
    EditResult said;
    if (result.isNull() && !editWithMemory(said, "the work on a picture of " + DescribePixels(size()), [&] {
            result = remake(m_image);
            return !result.isNull();
        }))
        return said;
    Q_ASSERT(result.format() == QImage::Format_RGB32);
    replaceWith(name, std::move(result));
    return said;
}

void Picture::replaceWith(const QString& name, QImage result)
{
    QImage before = std::exchange(m_image, std::move(result));
    std::shared_ptr<FollowedState> follows = m_follower ? m_follower->Replaced(m_image) : nullptr;
    keep({name, std::move(before), {}, {}, std::move(follows)});
    if (m_history)
        m_history->KeepReady(size());
    changed(m_image.rect());
}

EditResult Picture::Edit(const QString& name, const QRect& area,
                         const std::function<void(QImage& image)>& rewrite)
{
    EndStroke();
    const QRect r = area & m_image.rect();
    EditResult result;
    if (r.isEmpty())
        return result;
    if (!editWithMemory(result, "a copy of a picture of " + DescribePixels(size()), [&] { return OwnPixels(m_image); }))
        return result;
    // The old pixels come first: they undo the change, and they put the area
    // back should the rewrite fail half-way.
    QImage old;
    if (!editWithMemory(result, "a copy of " + DescribePixels(r.size()), [&] {
            old = m_image.copy(r);
            return !old.isNull();
        }))
        return result;
    auto putBack = [&] {
        for (int y = 0; y < r.height(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(old.constScanLine(y)), r.width(),
                        reinterpret_cast<QRgb*>(m_image.scanLine(r.top() + y)) + r.left());
    };
    if (!editWithMemory(result, "the work on " + DescribePixels(r.size()), [&] {
            try {
                rewrite(m_image);
            } catch (const std::bad_alloc&) {
                putBack();
                throw;
            }
            return true;
        }))
        return result;
    keep({name, {}, {{r, std::move(old)}}, {}, {}});
    if (m_follower)
        m_follower->Changed(r);
    changed(r);
    return result;
}

EditResult Picture::EditOwnInverse(const QString& name, OwnInverse apply)
{
    QImage* pixels = nullptr;
    EditResult result = PrepareInPlace(&pixels);
    if (pixels) {
        apply(*pixels, *pixels);
        FinishInPlace(name, std::move(apply));
    }
    return result;
}

EditResult Picture::EditInPlace(const std::function<void(QImage& image)>& rewrite)
{
    QImage* pixels = nullptr;
    EditResult result = PrepareInPlace(&pixels);
    if (pixels) {
        rewrite(*pixels);
        FinishInPlace({}, {});
    }
    return result;
}

EditResult Picture::PrepareInPlace(QImage** pixels)
{
    EndStroke();
    EditResult result;
    *pixels = nullptr;
    if (editWithMemory(result, "a copy of a picture of " + DescribePixels(size()), [&] { return OwnPixels(m_image); }))
        *pixels = &m_image;
    return result;
}

void Picture::FinishInPlace(const QString& name, OwnInverse again)
{
    if (m_follower)
        m_follower->Rewritten(m_image);
    changed(m_image.rect());
    if (again)
        keep({name, {}, {}, std::move(again), {}});
}

EditResult Picture::FinishOwnInverse(const QString& name, QImage result, OwnInverse apply)
{
    if (result.isNull())
        return EditOwnInverse(name, std::move(apply));
    EndStroke();
    Q_ASSERT(result.format() == QImage::Format_RGB32 && result.size() == size());
    QImage before = std::exchange(m_image, std::move(result));
    if (m_follower)
        m_follower->Replaced(m_image); // the state of pixels no step keeps
    keep({name, {}, {}, std::move(apply), {}});
    before = {}; // its memory may serve what is kept ready
    if (m_history)
        m_history->KeepReady(size());
    changed(m_image.rect());
    return {};
}

QImage Picture::NewImage(QSize size) const
{
    // The leading :: picks the free function; without it the member would hide that one.
    return ::NewImage(size, m_history ? m_history->spares() : nullptr);
}

EditResult Picture::Resize(const QString& name, QSize sizePx)
{
    if (sizePx == size())
        return {};
    return Edit(name, [&](const QImage& before) { return Resized(before, sizePx); });
}

QImage Picture::Resized(const QImage& before, QSize sizePx) const
{
    QImage result = NewImage(sizePx);
    const QRgb back = ToRgb32(m_backColor);
    const int keepWidth = std::min(sizePx.width(), before.width());
    for (int y = 0; y < sizePx.height(); ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(result.scanLine(y));
        int x = 0;
        if (y < before.height()) {
            std::copy_n(reinterpret_cast<const QRgb*>(before.constScanLine(y)), keepWidth, to);
            x = keepWidth;
        }
        std::fill(to + x, to + sizePx.width(), back);
    }
    return result;
}

EditResult Picture::Replace(const QString& name, const QImage& image)
{
    return Edit(name, [&](const QImage&) {
        QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        if (rgb.isNull())
            throw OutOfMemory("a picture of " + DescribePixels(image.size()));
        return rgb;
    });
}

void Picture::KeepHistory(qsizetype budgetBytes)
{
    m_history = std::make_unique<History>(budgetBytes);
    m_history->KeepReady(size());
}

bool Picture::Undo(QImage applied)
{
    return travel(&History::Undo, std::move(applied));
}

bool Picture::Redo(QImage applied)
{
    return travel(&History::Redo, std::move(applied));
}

std::function<QImage()> Picture::TravelWork(bool redo, BandPool& pool, qint64 piecesFrom)
{
    EndStroke();
    HistoryStep* step = m_history ? m_history->next(redo) : nullptr;
    if (!step || !step->whole.isNull())
        return nullptr;
    qint64 pieces = 0;
    for (const HistoryStep::Piece& p : step->pieces)
        pieces += qint64(p.area.width()) * p.area.height();
    if (!step->again && pieces < piecesFrom)
        return nullptr;
    return [this, step, before = m_image, &pool]() mutable {
        // What the work read is let go here, so that the picture's pixels are
        // its own again once it is done, wherever it ran.
        const QImage from = std::exchange(before, {});
        try {
            QImage result = NewImage(from.size());
            const FollowRows follow(pool, m_follower, result, false);
            History::Traded(pool, *step, from, result);
            return result;
        } catch (const std::bad_alloc&) {
            return QImage();
        }
    };
}

bool Picture::travel(bool (History::*way)(QImage&, PixelsFollower*, QImage), QImage applied)
{
    EndStroke();
    try {
        if (!m_history || (applied.isNull() && !OwnPixels(m_image)) ||
            !(m_history.get()->*way)(m_image, m_follower, std::move(applied)))
            return false;
    } catch (const std::bad_alloc&) {
        return false; // the history could not note the way back; nothing changed
    }
    m_history->KeepReady(size());
    changed(m_image.rect());
    return true;
}

void Picture::changed(const QRect& area)
{
    if (m_notice)
        m_notice(area & m_image.rect());
}
