#pragma once
// What the screen shows of a picture where the picture is changing, so that a
// repaint covers only the pixels that came out different. Before a drawing
// call writes, the tiles it is about to touch keep their pixels, each tile
// once until the next repaint is asked for; that repaint then covers the
// blocks whose pixels differ from those kept. A brush stroke rewrites its
// whole disc at every move, but changes only a thin crescent of it.
//
// Kept pixels stand for the screen only while every paint in between tells
// what it showed (Shown); a change nobody was told of beforehand (Changed
// without Writing) is repainted whole.

#include <QImage>
#include <QRegion>
#include <vector>

class ShownTiles
{
public:
    static constexpr int Tile = 32;  // pixels a side, kept together
    static constexpr int Block = 8;  // pixels a side, repainted together
    static constexpr int MostTiles = 1024; // kept at once, 4 MiB; beyond, a change repaints whole

    // picture's pixels in area (picture pixels) are about to change.
    void Writing(const QImage& picture, const QRect& area);
    // picture's pixels in area have changed.
    void Changed(const QRect& area);
    // The picture pixels whose screen pixels must be painted again: the
    // blocks that differ from what was kept, and what changed unannounced.
    QRegion Differing(const QImage& picture) const;
    // The repaint of what differs has been asked for: nothing is kept from now on.
    void Forget();
    // The screen has just been painted from picture's pixels in area.
    void Shown(const QImage& picture, const QRect& area);

private:
    void fit(QSize size);
    QRect tileRect(int tile) const;

    QSize m_size;
    int m_across = 0;         // tiles in a row of the picture
    std::vector<int> m_slot;  // per tile of the picture: where its pixels are kept, or -1
    std::vector<int> m_kept;  // the tiles kept
    std::vector<QRgb> m_pixels; // Tile x Tile per slot
    QRect m_covered; // whole tiles, all kept
    QRect m_whole;   // changed with no tiles kept: painted again whole
};
