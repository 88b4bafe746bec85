#include "core/view/ShownTiles.h"

#include <algorithm>
#include <cstring>

// The picture has taken another size: what was kept is of no use, and where
// there was any, everything is painted again.
void ShownTiles::fit(QSize size)
{
    if (!m_kept.empty())
        m_whole = QRect(QPoint(), size);
    m_size = size;
    m_across = (size.width() + Tile - 1) / Tile;
    // Rounded up, so a part tile at the edge counts: a width of 70 gives (70 + 31) / 32 = 3 tiles
    // across.
    m_slot.assign(size_t(m_across) * ((size.height() + Tile - 1) / Tile), -1);
    m_kept.clear();
    m_covered = {};
}

QRect ShownTiles::tileRect(int tile) const
{
    return QRect(tile % m_across * Tile, tile / m_across * Tile, Tile, Tile) & QRect(QPoint(), m_size);
}

void ShownTiles::Writing(const QImage& picture, const QRect& area)
{
    if (picture.size() != m_size)
        fit(picture.size());
    const QRect r = area & QRect(QPoint(), m_size);
    if (r.isEmpty() || m_covered.contains(r))
        return;
    m_covered = {};
    const int left = r.left() / Tile, right = r.right() / Tile;
    const int top = r.top() / Tile, bottom = r.bottom() / Tile;
    if ((right - left + 1) * (bottom - top + 1) > MostTiles)
        return;
    for (int ty = top; ty <= bottom; ++ty)
        for (int tx = left; tx <= right; ++tx) {
            const int tile = ty * m_across + tx;
            if (m_slot[size_t(tile)] >= 0)
                continue;
            if (int(m_kept.size()) == MostTiles)
                return;
            const int slot = int(m_kept.size());
            m_kept.push_back(tile);
            m_slot[size_t(tile)] = slot;
            m_pixels.resize(std::max(m_pixels.size(), size_t(slot + 1) * Tile * Tile));
            const QRect t = tileRect(tile);
            QRgb* to = &m_pixels[size_t(slot) * Tile * Tile];
            for (int y = t.top(); y <= t.bottom(); ++y, to += Tile)
                std::memcpy(to, picture.constScanLine(y) + 4 * qsizetype(t.left()), 4 * size_t(t.width()));
        }
    // Whole tiles: the rings of a brush fall in the same ones for many calls.
    m_covered = QRect(QPoint(left * Tile, top * Tile), QPoint(right * Tile + Tile - 1, bottom * Tile + Tile - 1)) &
                QRect(QPoint(), m_size);
}

void ShownTiles::Changed(const QRect& area)
{
    if (!m_covered.contains(area))
        m_whole |= area;
}

QRegion ShownTiles::Differing(const QImage& picture) const
{
    // What was kept of a picture of another size is of no use: where there
    // was any, everything is painted again.
    if (picture.size() != m_size)
        return m_kept.empty() ? QRegion(m_whole) : QRegion(QRect(QPoint(), picture.size()));
    // Which blocks of each kept tile differ, a bit each, row by row.
    constexpr int Blocks = Tile / Block;
    static_assert(Blocks * Blocks <= 64);
    std::vector<int> kept = m_kept;
    std::sort(kept.begin(), kept.end());
    std::vector<quint64> differ(kept.size(), 0);
    for (size_t i = 0; i < kept.size(); ++i) {
        const QRect t = tileRect(kept[i]);
        const QRgb* was = &m_pixels[size_t(m_slot[size_t(kept[i])]) * Tile * Tile];
        for (int y = t.top(); y <= t.bottom(); ++y, was += Tile) {
            const QRgb* now = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + t.left();
            if (std::memcmp(now, was, 4 * size_t(t.width())) == 0)
                continue;
            const int row = (y - t.top()) / Block * Blocks;
            for (int x = 0, bx = 0; x < t.width(); x += Block, ++bx)
                if (!(differ[i] >> (row + bx) & 1) &&
                    std::memcmp(now + x, was + x, 4 * size_t(std::min(Block, t.width() - x))) != 0)
                    differ[i] |= quint64(1) << (row + bx);
        }
    }
    // The blocks as rectangles from top to bottom and left to right, runs in
    // a row joined, so that the region takes each in its stride.
    QRegion region;
    for (size_t i = 0; i < kept.size();) {
        const int tileRow = kept[i] / m_across;
        size_t end = i;
        while (end < kept.size() && kept[end] / m_across == tileRow)
            ++end;
        for (int by = 0; by < Blocks; ++by) {
            const int top = tileRow * Tile + by * Block;
            if (top >= m_size.height())
                break;
            const int height = std::min(Block, m_size.height() - top);
            QRect run;
            for (size_t k = i; k < end; ++k)
                for (int bx = 0; bx < Blocks; ++bx) {
                    if (!(differ[k] >> (by * Blocks + bx) & 1))
                        continue;
                    const int left = kept[k] % m_across * Tile + bx * Block;
                    const int width = std::min(Block, m_size.width() - left);
                    if (!run.isEmpty() && run.right() + 1 == left) {
                        run.setRight(left + width - 1);
                        continue;
                    }
                    region += run;
                    run = QRect(left, top, width, height);
                }
            region += run;
        }
        i = end;
    }
    region += m_whole;
    return region;
}

void ShownTiles::Forget()
{
    for (int tile : m_kept)
        m_slot[size_t(tile)] = -1;
    m_kept.clear();
    m_covered = {};
    m_whole = {};
}

void ShownTiles::Shown(const QImage& picture, const QRect& area)
{
    if (m_kept.empty() || picture.size() != m_size)
        return;
    for (int tile : m_kept) {
        const QRect t = tileRect(tile);
        const QRect r = t & area;
        if (r.isEmpty())
            continue;
        QRgb* to = &m_pixels[size_t(m_slot[size_t(tile)]) * Tile * Tile] + qsizetype(r.top() - t.top()) * Tile +
                   (r.left() - t.left());
        for (int y = r.top(); y <= r.bottom(); ++y, to += Tile)
            std::memcpy(to, picture.constScanLine(y) + 4 * qsizetype(r.left()), 4 * size_t(r.width()));
    }
}
