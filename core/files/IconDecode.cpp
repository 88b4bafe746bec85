#include "core/files/IconDecode.h"

#include "core/files/Decoding.h"
#include "core/files/QtDecode.h"

#include <QtEndian>

// The directory: a count at 4, then 16 bytes an image, each giving its data's
// size at 8 and its offset at 12.
static bool imagesCutShort(QByteArrayView d)
{
    if (d.size() < 6)
        return true;
    const qint64 count = qFromLittleEndian<quint16>(d.data() + 4);
    if (d.size() < 6 + 16 * count)
        return true;
    for (qint64 i = 0; i < count; ++i) {
        const char* entry = d.data() + 6 + 16 * i;
        const qint64 size = qFromLittleEndian<quint32>(entry + 8), offset = qFromLittleEndian<quint32>(entry + 12);
        if (offset + size > d.size())
            return true;
    }
    return false;
}

QImage DecodeIcon(const QByteArray& data, QString* why)
{
    if (imagesCutShort(data)) {
        *why = CutShortReason;
        return {};
    }
    return DecodeWithQt(data, "ico", why);
}
