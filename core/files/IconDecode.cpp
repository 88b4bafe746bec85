#include "core/files/IconDecode.h"

#include "core/files/Decoding.h"
#include "core/files/PngDecode.h"
#include "core/files/QtDecode.h"

#include <QtEndian>

// The directory: a count at 4, then 16 bytes an image, each giving its width and
// height at 0 and 1 (0 for 256), its data's size at 8 and its offset at 12.
static qint64 imageCount(QByteArrayView d)
{
    return qFromLittleEndian<quint16>(d.data() + 4);
}

static const char* entry(QByteArrayView d, qint64 image)
{
    return d.data() + 6 + 16 * image;
}

static bool imagesCutShort(QByteArrayView d)
{
    if (d.size() < 6 || d.size() < 6 + 16 * imageCount(d))
        return true;
    for (qint64 i = 0; i < imageCount(d); ++i) {
        const qint64 size = qFromLittleEndian<quint32>(entry(d, i) + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry(d, i) + 12);
        if (offset + size > d.size())
            return true;
    }
    return false;
}

// The image the user wants: the largest, the first of several alike.
static int largestImage(QByteArrayView d)
{
    int best = 0;
    qint64 bestArea = -1;
    for (int i = 0; i < imageCount(d); ++i) {
        const qint64 width = uchar(entry(d, i)[0]) ? uchar(entry(d, i)[0]) : 256;
        const qint64 height = uchar(entry(d, i)[1]) ? uchar(entry(d, i)[1]) : 256;
        if (width * height > bestArea) {
            bestArea = width * height;
            best = i;
        }
    }
    return best;
}

QImage DecodeIcon(const QByteArray& data, QString* why)
{
    if (imagesCutShort(data)) {
        *why = CutShortReason;
        return {};
    }
    const int image = largestImage(data);
    if (imageCount(data) > 0) {
        // An image held as PNG data, as Qt tells one (by its first bytes, whatever its
        // size says), goes to the program's own decoder: Qt's would print libpng's
        // errors on standard error.
        const qint64 size = qFromLittleEndian<quint32>(entry(data, image) + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry(data, image) + 12);
        if (QByteArrayView(data).sliced(offset).startsWith(PngSignature))
            return DecodePng(data.mid(offset, size), why);
    }
    return DecodeWithQt(data, "ico", image, why);
}
