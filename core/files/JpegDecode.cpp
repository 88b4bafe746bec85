#include "core/files/JpegDecode.h"

#include "core/files/Decoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg reports through these; a report that stops the decoding jumps back
// out of the library, so it leaves only plain data behind.
struct Reports {
    jpeg_error_mgr manager; // first: the library's pointer to it is a pointer to this
    std::jmp_buf stop;
    int code = 0;
    char text[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void stopDecoding(j_common_ptr info)
{
    auto* reports = reinterpret_cast<Reports*>(info->err);
    reports->code = info->err->msg_code;
    info->err->format_message(info, reports->text);
    std::longjmp(reports->stop, 1);
}

// Warnings say the data is corrupt or missing, and the decoder carries on with
// grey; only the ones about metadata leave the pixels as the file means them.
void onMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && code != JWRN_JFIF_MAJOR && code != JWRN_ADOBE_XFORM && code != JWRN_BOGUS_ICC)
        stopDecoding(info);
}

struct Decoding {
    jpeg_decompress_struct info{};
    Reports reports;
    QImage picture;
    QString why;
};

// CMYK to RGB in place, both 4 bytes a pixel. Files with Adobe's marker store
// each ink inverted, which is the light it lets through.
void cmykToRgb(QImage& picture, bool inverted)
{
    const auto light = [inverted](uchar v) { return inverted ? int(v) : 255 - v; };
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        uchar* p = picture.scanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            const int k = light(p[3]);
            *reinterpret_cast<QRgb*>(p) =
                qRgb(light(p[0]) * k / 255, light(p[1]) * k / 255, light(p[2]) * k / 255);
        }
    }
}

// Every row straight into the picture. False when the library stopped it or
// the picture's memory could not be had.
bool decode(Decoding& d, const QByteArray& data)
{
    if (setjmp(d.reports.stop))
        return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const uchar*>(data.constData()), data.size());
    jpeg_read_header(&d.info, TRUE);
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA; // BGRA is RGB32's byte order
    jpeg_calc_output_dimensions(&d.info);
    d.picture = NewPicture(d.info.output_width, d.info.output_height, QImage::Format_RGB32, &d.why);
    if (d.picture.isNull())
        return false;
    jpeg_start_decompress(&d.info);
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = d.picture.scanLine(int(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    if (cmyk)
        cmykToRgb(d.picture, d.info.saw_Adobe_marker);
    return true;
}

QString reason(const Reports& reports, QSize size)
{
    if (reports.code == JWRN_JPEG_EOF)
        return CutShortReason;
    if (reports.code == JERR_OUT_OF_MEMORY && !size.isEmpty())
        return NotEnoughMemory(size);
    return Damaged(QString::fromLatin1(reports.text));
}

// Mirrors and turns the picture as its Exif orientation asks, as Qt reads that.
bool turnUpright(QImage& picture, const QByteArray& data, QString* why)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QImageIOHandler::Transformations t = QImageReader(&buffer, "jpeg").transformation();
    picture = std::move(picture).mirrored(t & QImageIOHandler::TransformationMirror,
                                          t & QImageIOHandler::TransformationFlip);
    if (!(t & QImageIOHandler::TransformationRotate90))
        return true;
    const QSize turned = picture.size().transposed();
    picture = picture.transformed(QTransform().rotate(90));
    if (picture.isNull())
        *why = NotEnoughMemory(turned);
    return !picture.isNull();
}

} // namespace

QImage DecodeJpeg(const QByteArray& data, QString* why)
{
    Decoding d;
    d.info.err = jpeg_std_error(&d.reports.manager);
    d.reports.manager.error_exit = stopDecoding;
    d.reports.manager.emit_message = onMessage;
    const bool decoded = decode(d, data);
    const QSize size(int(d.info.output_width), int(d.info.output_height));
    jpeg_destroy_decompress(&d.info);
    if (!decoded) {
        *why = d.why.isEmpty() ? reason(d.reports, size) : d.why;
        return {};
    }
    if (!turnUpright(d.picture, data, why))
        return {};
    return d.picture;
}
