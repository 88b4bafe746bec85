/*
 * Bounds a decoded picture's size, obtains its memory and flattens its transparency. NewPicture
 * runs SizeFault before anything else, so the sizes it narrows to int are known to fit. MakeOpaque
 * takes a picture that already has its pixels and may replace it with a converted one.
 */
#include "core/files/Decoding.h"

#include "core/picture/Memory.h"

QString NotEnoughMemory(QSize size)
{
    return "there is not enough memory for a picture of " + DescribePixels(size) + ".";
}

QString SizeFault(qint64 width, qint64 height)
{
    if (width < 1 || height < 1)
        return QString("the picture states a size of %1 x %2 pixels, which holds no pixel.")
            .arg(width)
            .arg(height);
    if (width > MaxSide || height > MaxSide)
        return QString("the picture is %1 x %2 pixels; the largest this program opens is %3 x %3.")
            .arg(width)
            .arg(height)
            .arg(MaxSide);
    return {};
}

QImage NewPicture(qint64 width, qint64 height, QImage::Format format, QString* why)
{
    *why = SizeFault(width, height);
    if (!why->isEmpty())
        return {};
    const QSize size{int(width), int(height)};
    QImage picture;
    // NewImage reports a shortage by throwing OutOfMemory, while QImage's own constructor gives a
    // null picture, which the check after both branches catches.
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
        try {
            picture = NewImage(size);
        } catch (const OutOfMemory&) {
            *why = NotEnoughMemory(size);
            return {};
        }
        // Relabels the pixels without converting them, which works because both formats take 32
        // bits a pixel.
        picture.reinterpretAsFormat(format);
    } else {
        picture = QImage(size, format);
    }
    if (picture.isNull())
        *why = NotEnoughMemory(size);
    return picture;
}

QString Damaged(const QString& detail)
{
    return detail.isEmpty() ? QString("the picture's data is damaged.")
                            : QString("the picture's data is damaged (%1).").arg(detail);
}

// Each pixel over white, in place, then read as opaque.
static void overWhiteInPlace(QImage& picture)
{
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Opaque pixels would come out unchanged. A channel of 100 at alpha 128 becomes (12800
            // + 32385 + 127) / 255 = 177.
            if (qAlpha(row[x]) != 255)
                row[x] = OverWhite(row[x]);
        }
    }
    picture.reinterpretAsFormat(QImage::Format_RGB32);
}

bool MakeOpaque(QImage& picture, QString* why)
{
    const QImage::Format wanted = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (picture.format() != wanted) {
        // Kept for the message, since a failed conversion leaves a null picture with no size.
        const QSize size = picture.size();
        picture = picture.convertToFormat(wanted);
        if (picture.isNull()) {
            *why = NotEnoughMemory(size);
            return false;
        }
    }
    if (wanted == QImage::Format_ARGB32)
        overWhiteInPlace(picture);
    return true;
}
