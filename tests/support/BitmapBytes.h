#pragma once
// The headers of a Windows bitmap file, for tests that write bitmaps of their own.

#include <QByteArray>
#include <QtEndian>

// The file and info headers (40 bytes) of an uncompressed bitmap of that size and
// depth, whose pixels follow a palette of paletteBytes; the palette is zeroes.
inline QByteArray BitmapHeaders(qint32 width, qint32 height, int bits, int paletteBytes = 0)
{
    QByteArray bytes(54 + paletteBytes, '\0');
    uchar* b = reinterpret_cast<uchar*>(bytes.data());
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54 + paletteBytes, b + 10);
    qToLittleEndian<quint32>(40, b + 14);
    qToLittleEndian<qint32>(width, b + 18);
    qToLittleEndian<qint32>(height, b + 22);
    qToLittleEndian<quint16>(1, b + 26);
    qToLittleEndian<quint16>(quint16(bits), b + 28);
    return bytes;
}
