#include "core/view/ReducedCopies.h"

#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"

#include <algorithm>

// The pixels of area (in the half's pixels) of half, from the 2 x 2 pixels of
// whole over each; at an odd edge the last row or column counts twice.
static void halve(BandPool& pool, const QImage& whole, QImage& half, const QRect& area)
{
    const int lastX = whole.width() - 1, lastY = whole.height() - 1;
    uchar* const bits = half.bits(); // on this thread: it may detach
    const qsizetype line = half.bytesPerLine();
    InBands(pool, area.height(), qsizetype(area.width()) * 4, [&](int top, int bottom) {
        for (int y = area.top() + top; y < area.top() + bottom; ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(whole.constScanLine(2 * y));
            const QRgb* b =
                reinterpret_cast<const QRgb*>(whole.constScanLine(std::min(2 * y + 1, lastY)));
            QRgb* to = reinterpret_cast<QRgb*>(bits + y * line);
            for (int x = area.left(); x <= area.right(); ++x) {
                const int l = 2 * x, r = std::min(2 * x + 1, lastX);
                // Red and blue, then green, in 16-bit lanes; each sum rounded half up.
                const quint32 rb = (a[l] & 0xff00ffu) + (a[r] & 0xff00ffu) + (b[l] & 0xff00ffu) +
                                   (b[r] & 0xff00ffu) + 0x20002u;
                const quint32 g = (a[l] & 0xff00u) + (a[r] & 0xff00u) + (b[l] & 0xff00u) +
                                  (b[r] & 0xff00u) + 0x200u;
                to[x] = 0xff000000u | ((rb >> 2) & 0xff00ffu) | ((g >> 2) & 0xff00u);
            }
        }
    });
}

QRect ReducedCopies::CopyArea(const QRect& area, int level)
{
    return QRect(QPoint(area.left() >> level, area.top() >> level),
                 QPoint(area.right() >> level, area.bottom() >> level));
}

QRect ReducedCopies::PictureArea(const QRect& copyArea, int level)
{
    return QRect(QPoint(copyArea.left() << level, copyArea.top() << level),
                 QPoint(((copyArea.right() + 1) << level) - 1, ((copyArea.bottom() + 1) << level) - 1));
}

const QImage* ReducedCopies::At(BandPool& pool, const QImage& picture, int level, const QRect& need)
{
    if (picture.size() != m_size) {
        m_copies.clear();
        m_stale.clear();
        m_size = picture.size();
    }
    for (QRegion& stale : m_stale)
        stale += m_changed;
    m_changed = {};
    // Whole pixels of the copy asked for, which are whole pixels of each copy
    // above it: each copy is worked out there from the one above, brought up
    // to date there just before.
    const QRect needed = PictureArea(CopyArea(need & picture.rect(), level), level) & picture.rect();
    for (int i = 0; i < level; ++i) {
        if (i == int(m_copies.size())) {
            QImage copy;
            try {
                copy = NewImage(QSize(((m_size.width() - 1) >> (i + 1)) + 1,
                                      ((m_size.height() - 1) >> (i + 1)) + 1));
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
            m_copies.push_back(std::move(copy));
            m_stale.push_back(QRegion(picture.rect()));
        }
        for (const QRect& due : m_stale[i] & needed)
            halve(pool, i == 0 ? picture : m_copies[i - 1], m_copies[i], CopyArea(due, i + 1));
        m_stale[i] -= needed;
    }
    return &m_copies[level - 1];
}
