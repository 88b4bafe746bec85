#pragma once
// A picture-sized working copy of a 32-bit picture's rows, copied by bands of
// rows on the pool's threads. A large one is held in 2 MiB pages where the
// system has them: a fresh buffer in 4 KiB pages costs a page fault per page
// on first touch, more than the copy itself. Allocation failure throws
// std::bad_alloc.

#include <QImage>
#include <QRgb>
#include <memory>

class ScratchPixels
{
public:
    explicit ScratchPixels(const QImage& picture);

    const QRgb* row(int y) const { return m_pixels.get() + qsizetype(y) * m_width; }

private:
    struct Free {
        void operator()(QRgb* p) const;
    };
    qsizetype m_width;
    std::unique_ptr<QRgb[], Free> m_pixels;
};
