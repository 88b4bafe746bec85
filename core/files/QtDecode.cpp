#include "core/files/QtDecode.h"

#include "core/files/Decoding.h"

#include <QBuffer>
#include <QImageReader>

// What the reader says went wrong, unless it does not know.
static QString damaged(const QImageReader& reader)
{
    return Damaged(reader.error() == QImageReader::UnknownError ? QString() : reader.errorString());
}

void RaiseQtReadLimit()
{
    QImageReader::setAllocationLimit(int(qint64(MaxSide) * MaxSide * 4 >> 20));
}

QImage DecodeWithQt(const QByteArray& data, const char* format, int image, QString* why)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (!reader.canRead()) {
        *why = damaged(reader);
        return {};
    }
    if (image > 0)
        reader.jumpToImage(image);
    // Obtained here, where a failure is known to be one of memory; the bitmap
    // reader decodes into a picture of its own size and format when given one.
    const QSize size = reader.size();
    QImage picture;
    if (size.isValid() && reader.imageFormat() != QImage::Format_Invalid) {
        picture = NewPicture(size.width(), size.height(), reader.imageFormat(), why);
        if (picture.isNull())
            return {};
    }
    if (!reader.read(&picture)) {
        *why = damaged(reader);
        return {};
    }
    // A reader that could not tell the size beforehand is held to the same bounds.
    *why = SizeFault(picture.width(), picture.height());
    if (!why->isEmpty() || !MakeOpaque(picture, why))
        return {};
    return picture;
}
