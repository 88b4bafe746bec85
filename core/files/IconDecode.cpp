#include "core/files/IconDecode.h"

#include "core/files/BitmapDecode.h"
#include "core/files/Decoding.h"
#include "core/files/PngDecode.h"

#include <QtEndian>
#include <vector>

namespace {

// The directory: a count at 4, then 16 bytes an image, each giving its width and
// height at 0 and 1 (0 for 256), its colours at 2 (0 for 256 or more), its bits
// a pixel at 6, its data's size at 8 and its offset at 12.
struct Entry {
    qint64 area;
    int bits;
    qint64 size;
    qint64 offset;
};

Entry entryAt(const uchar* e)
{
    const auto side = [](uchar v) { return v ? qint64(v) : 256; };
    int bits = qFromLittleEndian<quint16>(e + 6);
    // An icon that gives no depth gives its colours: the bits that count them.
    for (int colours = (e[2] ? e[2] : 256) - 1; bits == 0 && colours > 0; colours >>= 1)
        ++bits;
    return {side(e[0]) * side(e[1]), bits, qFromLittleEndian<quint32>(e + 8), qFromLittleEndian<quint32>(e + 12)};
}

} // namespace

QImage DecodeIcon(const FileBytes& file, BandPool& pool, QString* why)
{
    uchar head[6];
    if (*why = file.read(reinterpret_cast<char*>(head), 6, 0); !why->isEmpty())
        return {};
    const qint64 count = qFromLittleEndian<quint16>(head + 4);
    std::vector<uchar> directory(size_t(16 * count));
    if (*why = file.read(reinterpret_cast<char*>(directory.data()), qint64(directory.size()), 6); !why->isEmpty())
        return {};
    if (count == 0) {
        *why = "the icon holds no picture.";
        return {};
    }
    // Every image is in the file, or the file is cut short; the one a user wants
    // is the largest, of several alike the deepest, of several alike the first.
    Entry best{-1, -1, 0, 0};
    for (qint64 i = 0; i < count; ++i) {
        const Entry e = entryAt(directory.data() + 16 * i);
        if (e.offset + e.size > file.size()) {
            *why = CutShortReason;
            return {};
        }
        if (e.area > best.area || (e.area == best.area && e.bits > best.bits))
            best = e;
    }
    // An image held as PNG data is told by its first bytes, whatever its size
    // says; a bitmap may reach past the size it states, as far as the file goes.
    const FileBytes image(file, best.offset, file.size());
    char signature[PngSignature.size()];
    qint64 got = 0;
    if (*why = image.read(signature, sizeof signature, 0, &got); !why->isEmpty())
        return {};
    if (QByteArrayView(signature, got) == PngSignature)
        return DecodePng(FileBytes(file, best.offset, best.size), pool, why);
    return DecodeIconBitmap(image, pool, why);
}
