#include "core/files/PngDecode.h"

#include "core/files/Decoding.h"
#include "core/files/FileStream.h"

#include <cstring>
#include <png.h>
#include <vector>

namespace {

// What the library's callbacks touch: plain data, since an error jumps back out of the library.
struct Decoding {
    FileStream* stream;
    bool cutShort = false;
    char error[200] = {};
    QImage picture;
    std::vector<png_bytep> rows;
    QString why;
};

void onError(png_structp png, png_const_charp message)
{
    auto* d = static_cast<Decoding*>(png_get_error_ptr(png));
    // One byte less than the array, so the zero it was initialised with still ends a longer
    // message.
    std::strncpy(d->error, message, sizeof d->error - 1);
    png_longjmp(png, 1);
}

// Warnings are about ancillary matters, such as a colour profile; the pixels stand.
void onWarning(png_structp, png_const_charp) {}

void readInput(png_structp png, png_bytep to, size_t size)
{
    auto* d = static_cast<Decoding*>(png_get_io_ptr(png));
    if (d->stream->take(to, qint64(size)) < qint64(size)) {
        d->cutShort = d->stream->fault().isEmpty();
        png_error(png, "the file ends early");
    }
}

// After each row of each pass: counts it, and stops a load that was cancelled.
void rowRead(png_structp png, png_uint_32 row, int pass)
{
    auto* d = static_cast<Decoding*>(png_get_io_ptr(png));
    Progress* const progress = d->stream->file().progress();
    progress->Reach(qint64(pass) * qint64(d->rows.size()) + row);
    if (progress->Cancelled())
        png_error(png, "cancelled");
}

bool decode(png_structp png, png_infop info, Decoding& d)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &d, readInput);
    png_set_benign_errors(png, 1);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    d.picture = NewPicture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, &d.why);
    if (d.picture.isNull())
        return false;
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, a transparent colour to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png); // with the alpha or filler after: the byte order of (A)RGB32
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (Progress* progress = d.stream->file().progress()) {
        progress->Begin(qint64(passes) * height);
        png_set_read_status_fn(png, rowRead);
    }
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "an unexpected row size");
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        d.rows[y] = d.picture.scanLine(int(y));
    png_read_image(png, d.rows.data());
    return true;
}

} // namespace

QImage DecodePng(const FileBytes& file, BandPool&, QString* why)
{
    FileStream stream(file);
    Decoding d;
    d.stream = &stream;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool created = info;
    const bool decoded = created && decode(png, info, d);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        *why = !d.why.isEmpty()              ? d.why
               : d.cutShort                  ? QString(CutShortReason)
               : !stream.fault().isEmpty() ? stream.fault()
               : created        ? Damaged(QString::fromLatin1(d.error))
                                : QString("there is not enough memory to decode the picture.");
        return {};
    }
    if (!MakeOpaque(d.picture, why))
        return {};
    return d.picture;
}
