#include "core/view/ScaledView.h"

#include "core/view/ReducedCopies.h"
#include "core/view/ScaledPixels.h"

#include <algorithm>
#include <numeric>

ViewSource SourceOf(ViewScale scale)
{
    ViewSource s{0, scale};
    while (s.level < ReducedCopies::Deepest && 2 * qint64(s.rest.num) <= s.rest.den) {
        s.rest.num *= 2;
        ++s.level;
    }
    const int common = std::gcd(s.rest.num, s.rest.den);
    s.rest = {s.rest.num / common, s.rest.den / common};
    return s;
}

QRect ShownFrom(const QRect& pictureArea, ViewScale scale)
{
    const ViewSource s = SourceOf(scale);
    return ViewArea(ReducedCopies::CopyArea(pictureArea, s.level), s.rest);
}

QRect ShownWhollyIn(const QRect& view, ViewScale scale)
{
    const ViewSource s = SourceOf(scale);
    return ReducedCopies::PictureArea(WhollyIn(view, s.rest), s.level);
}

ScreenPixels ViewPixels(BandPool& pool, const QImage& picture, ReducedCopies& copies,
                        ViewScale scale, const QRect& area, QImage& buffer)
{
    auto [level, rest] = SourceOf(scale);
    const QImage* source = &picture;
    bool sampled = false; // no memory for the copy: screen pixels sampled from the picture
    if (level > 0) {
        // The copy's pixels the screen pixels of area are worked out from.
        const QRect read = ViewArea(area, {rest.den, rest.num});
        if (const QImage* copy = copies.At(pool, picture, level, ReducedCopies::PictureArea(read, level))) {
            source = copy;
        } else {
            rest = scale;
            sampled = true;
        }
    }
    if (rest == ViewScale())
        return {source, area};
    if (buffer.width() < area.width() || buffer.height() < area.height()) {
        buffer = QImage(std::max(buffer.width(), area.width()), std::max(buffer.height(), area.height()),
                        QImage::Format_RGB32);
        if (buffer.isNull())
            return {};
    }
    if (rest.num < rest.den && !sampled)
        AveragePixels(pool, *source, rest, area, buffer);
    else
        NearestPixels(pool, *source, rest, area, buffer);
    return {&buffer, QRect(QPoint(), area.size())};
}
