#include "core/files/JpegDecode.h"

#include "core/files/Decoding.h"
#include "core/files/FileStream.h"

#include <QImageIOHandler>
#include <QTransform>
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>
// For the marker reader's count of the bytes it passed over looking for a marker.
#include <jpegint.h>

namespace {

// More scans than any encoder makes of a picture: each adds detail to the whole
// picture, so a file of many tiny scans would keep the load busy for minutes.
constexpr int MostScans = 300;

// Bytes that are no marker, between two markers before the first scan, which
// some cameras and editors leave there. More than this is no stray padding
// but a file that is no JPEG past its first bytes.
constexpr unsigned MostStrayBytes = 64 << 10;

// libjpeg reports through these; a report that stops the decoding jumps back
// out of the library, so it leaves only plain data behind.
struct Reports {
    jpeg_error_mgr manager; // first: the library's pointer to it is a pointer to this
    std::jmp_buf stop;
    int code = 0;
    char text[JMSG_LENGTH_MAX] = {};
    bool inHeader = true; // until the first scan starts
    // Where the program stopped the decoding itself, why. Nothing that must be
    // destroyed may be left behind by the jump, so the words come after it.
    enum Stop { NotStopped, TooMuchStray, TooManyScans, Unreadable, Cancelled } stopped = NotStopped;
};

[[noreturn]] void stopDecoding(j_common_ptr info)
{
    auto* reports = reinterpret_cast<Reports*>(info->err);
    reports->code = info->err->msg_code;
    info->err->format_message(info, reports->text);
    std::longjmp(reports->stop, 1);
}

[[noreturn]] void refuse(j_common_ptr info, Reports::Stop why)
{
    auto* reports = reinterpret_cast<Reports*>(info->err);
    reports->stopped = why;
    std::longjmp(reports->stop, 1);
}

// Warnings say the data is corrupt or missing, and the decoder carries on with
// grey; only the ones about metadata leave the pixels as the file means them,
// and so do stray bytes between the markers before the first scan. Inside a
// scan they are damaged data, which decodes to noise.
void onMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    const bool stray = code == JWRN_EXTRANEOUS_DATA && reinterpret_cast<Reports*>(info->err)->inHeader;
    if (level < 0 && code != JWRN_JFIF_MAJOR && code != JWRN_ADOBE_XFORM && code != JWRN_BOGUS_ICC && !stray)
        stopDecoding(info);
}

// The library's input: the file in pieces, as it asks for them.
struct Source {
    jpeg_source_mgr manager; // first, as with the reports
    FileStream* stream;
    bool counting = false; // once the picture's size is known
};

// The end of the file gives the library an end marker, as its own sources do,
// with the warning that stops the decoding as cut short.
boolean fillInput(j_decompress_ptr info)
{
    static const JOCTET End[] = {0xff, JPEG_EOI};
    auto* source = reinterpret_cast<Source*>(info->src);
    if (info->marker->discarded_bytes > MostStrayBytes)
        refuse(reinterpret_cast<j_common_ptr>(info), Reports::TooMuchStray);
    const QByteArrayView piece = source->stream->next();
    if (!source->stream->fault().isEmpty())
        refuse(reinterpret_cast<j_common_ptr>(info), Reports::Unreadable);
    if (piece.isEmpty()) {
        WARNMS(info, JWRN_JPEG_EOF);
        source->manager.next_input_byte = End;
        source->manager.bytes_in_buffer = 2;
        return TRUE;
    }
    source->manager.next_input_byte = reinterpret_cast<const JOCTET*>(piece.data());
    source->manager.bytes_in_buffer = size_t(piece.size());
    return TRUE;
}

void skipInput(j_decompress_ptr info, long bytes)
{
    auto* source = reinterpret_cast<Source*>(info->src);
    if (bytes <= 0)
        return;
    if (size_t(bytes) <= source->manager.bytes_in_buffer) {
        source->manager.next_input_byte += bytes;
        source->manager.bytes_in_buffer -= size_t(bytes);
        return;
    }
    source->stream->skip(bytes - qint64(source->manager.bytes_in_buffer));
    source->manager.bytes_in_buffer = 0;
}

void noOp(j_decompress_ptr) {}

// Called as the library reads on, each row of blocks of each scan, then each
// row of pixels: stops a file of more scans than any picture needs, and a load
// that was cancelled. The load counts the file's bytes the library has taken,
// then the rows it gives.
void onProgress(j_common_ptr info)
{
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MostScans)
        refuse(info, Reports::TooManyScans);
    const auto* source = reinterpret_cast<const Source*>(decompress->src);
    Progress* const progress = source->stream->file().progress();
    if (!progress || !source->counting)
        return;
    progress->Reach(source->stream->position() - qint64(source->manager.bytes_in_buffer) + decompress->output_scanline);
    if (progress->Cancelled())
        refuse(info, Reports::Cancelled);
}

struct Decoding {
    jpeg_decompress_struct info{};
    Reports reports;
    Source source{};
    jpeg_progress_mgr progress{};
    QImage picture;
    QString why;
    int orientation = 0;
};

// The Exif orientation, 1 to 8, or 0 where the file gives none: tag 0x112 of
// the first image file directory in the first Exif marker, which describes the
// picture itself (the second describes its thumbnail).
int exifOrientation(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
        const QByteArrayView data(reinterpret_cast<const char*>(m->data), m->data_length);
        if (m->marker != JPEG_APP0 + 1 || !data.startsWith(QByteArrayView("Exif\0\0", 6)))
            continue;
        const QByteArrayView tiff = data.sliced(6);
        const bool little = tiff.startsWith("II");
        if (!little && !tiff.startsWith("MM"))
            return 0;
        // A number of 2 or 4 bytes in the file's byte order, or -1 past the end.
        const auto number = [&tiff, little](qint64 at, int bytes) -> qint64 {
            if (at < 0 || at + bytes > tiff.size())
                return -1;
            qint64 value = 0;
            for (int i = 0; i < bytes; ++i)
                value |= qint64(uchar(tiff[at + i])) << 8 * (little ? i : bytes - 1 - i);
            return value;
        };
        if (number(2, 2) != 42)
            return 0;
        const qint64 directory = number(4, 4), entries = number(directory, 2);
        for (qint64 i = 0; i < entries; ++i) {
            const qint64 entry = directory + 2 + 12 * i;
            if (number(entry, 2) == 0x112) {
                const qint64 orientation = number(entry + 8, 2);
                return orientation >= 1 && orientation <= 8 ? int(orientation) : 0;
            }
        }
        return 0;
    }
    return 0;
}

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
bool decode(Decoding& d, FileStream& stream)
{
    if (setjmp(d.reports.stop))
        return false;
    jpeg_create_decompress(&d.info);
    d.source.manager = {nullptr, 0, noOp, fillInput, skipInput, jpeg_resync_to_restart, noOp};
    d.source.stream = &stream;
    d.info.src = &d.source.manager;
    d.progress.progress_monitor = onProgress;
    d.info.progress = &d.progress;
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(&d.info, TRUE);
    d.reports.inHeader = false;
    d.orientation = exifOrientation(d.info);
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA; // BGRA is RGB32's byte order
    jpeg_calc_output_dimensions(&d.info);
    if (Progress* progress = stream.file().progress()) {
        progress->Begin(stream.file().size() + d.info.output_height);
        d.source.counting = true;
    }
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

QString reason(const Reports& reports, const FileStream& stream, QSize size)
{
    switch (reports.stopped) {
    case Reports::TooMuchStray:
        return Damaged(QString("more than %1 bytes between two markers").arg(MostStrayBytes));
    case Reports::TooManyScans:
        return QString("the picture is stored in more than %1 scans, the most this program reads.").arg(MostScans);
    case Reports::Unreadable:
        return stream.fault();
    case Reports::Cancelled:
        return CancelledReason;
    case Reports::NotStopped:
        break;
    }
    if (reports.code == JWRN_JPEG_EOF)
        return CutShortReason;
    if (reports.code == JERR_OUT_OF_MEMORY && !size.isEmpty())
        return NotEnoughMemory(size);
    return Damaged(QString::fromLatin1(reports.text));
}

// Mirrors and turns the picture as its Exif orientation asks, as Qt's own reader
// would; that reader is not used, since it prints libjpeg's warnings.
bool turnUpright(QImage& picture, int orientation, QString* why)
{
    using T = QImageIOHandler;
    static const QImageIOHandler::Transformations Upright[] = {
        T::TransformationNone, T::TransformationNone, T::TransformationMirror,
        T::TransformationRotate180, T::TransformationFlip, T::TransformationFlipAndRotate90,
        T::TransformationRotate90, T::TransformationMirrorAndRotate90, T::TransformationRotate270,
    };
    const QImageIOHandler::Transformations t = Upright[orientation];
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

QImage DecodeJpeg(const FileBytes& file, BandPool&, QString* why)
{
    Decoding d;
    d.info.err = jpeg_std_error(&d.reports.manager);
    d.reports.manager.error_exit = stopDecoding;
    d.reports.manager.emit_message = onMessage;
    FileStream stream(file);
    const bool decoded = decode(d, stream);
    const QSize size(int(d.info.output_width), int(d.info.output_height));
    jpeg_destroy_decompress(&d.info);
    if (!decoded) {
        *why = d.why.isEmpty() ? reason(d.reports, stream, size) : d.why;
        return {};
    }
    if (!turnUpright(d.picture, d.orientation, why))
        return {};
    return d.picture;
}
