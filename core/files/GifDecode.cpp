/*
 * Decodes the first image of a GIF held in memory, feeding its bytes to giflib through a callback.
 * The Input that DecodeGif makes is the shared state: readInput moves its position on, and the
 * reason functions look at that position to tell a file that ends early from a damaged one.
 * Records are walked in file order up to the first image descriptor, so a transparent colour met
 * on the way is known before a pixel is drawn.
 */
#include "core/files/GifDecode.h"

#include "core/files/Decoding.h"

#include <cstring>
#include <gif_lib.h>
#include <vector>

namespace {

struct Input {
    QByteArrayView data;
    qsizetype at = 0;
};

// Near the end this gives fewer bytes than asked, and 0 once none are left: with 10 remaining, a
// request for 256 copies 10. giflib takes the short count as a failed read.
int readInput(GifFileType* gif, GifByteType* to, int size)
{
    auto* in = static_cast<Input*>(gif->UserData);
    const int n = int(qMin<qsizetype>(size, in->data.size() - in->at));
    std::memcpy(to, in->data.data() + in->at, size_t(n));
    in->at += n;
    return n;
}

// A failure once all the data is read is the file ending early, whatever giflib calls it.
QString reason(const Input& in, int error)
{
    if (error == D_GIF_ERR_READ_FAILED || error == D_GIF_ERR_EOF_TOO_SOON || in.at == in.data.size())
        return CutShortReason;
    return Damaged(QString::fromLatin1(GifErrorString(error)));
}

QString reason(const GifFileType* gif)
{
    return reason(*static_cast<const Input*>(gif->UserData), gif->Error);
}

// The image whose descriptor comes next, rows in the file's order: top down, or
// interlaced in four passes.
QImage readImage(GifFileType* gif, int transparent, QString* why)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        *why = reason(gif);
        return {};
    }
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || frame.Width < 1 || frame.Height < 1) {
        *why = Damaged(colours ? "an image of no pixels" : "no colour table");
        return {};
    }
    // Wide enough for an image that reaches past its logical screen: a screen 100 wide with an
    // image 20 wide at left 90 gives 110. The row writes below rely on this, as they do no bounds
    // check of their own.
    QImage picture = NewPicture(qMax<qint64>(gif->SWidth, qint64(frame.Left) + frame.Width),
                                qMax<qint64>(gif->SHeight, qint64(frame.Top) + frame.Height),
                                QImage::Format_RGB32, why);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    std::vector<GifPixelType> line(size_t(frame.Width));
    static const int first[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (frame.Interlace ? 4 : 1); ++pass) {
        // Ten interlaced rows arrive as 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
        for (int y = frame.Interlace ? first[pass] : 0; y < frame.Height; y += frame.Interlace ? step[pass] : 1) {
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
                *why = reason(gif);
                return {};
            }
            QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(frame.Top + y)) + frame.Left;
            for (int x = 0; x < frame.Width; ++x) {
                if (line[x] == transparent)
                    continue;
                if (line[x] >= colours->ColorCount) {
                    *why = Damaged(QString("a pixel names colour %1 of a table of %2")
                                       .arg(line[x])
                                       .arg(colours->ColorCount));
                    return {};
                }
                const GifColorType& c = colours->Colors[line[x]];
                row[x] = qRgb(c.Red, c.Green, c.Blue);
            }
        }
    }
    return picture;
}

// Records up to the first image; the graphic control before it names its transparent colour.
QImage readFirstImage(GifFileType* gif, QString* why)
{
    // This value is negative, so no pixel index equals it.
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            *why = reason(gif);
            return {};
        }
        if (type == IMAGE_DESC_RECORD_TYPE)
            return readImage(gif, transparent, why);
        if (type != EXTENSION_RECORD_TYPE) {
            *why = "the file holds no picture.";
            return {};
        }
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
            *why = reason(gif);
            return {};
        }
        GraphicsControlBlock control;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
        // The sub-blocks must be read up to the null one, whatever the extension, or the next
        // record type would be read from the middle of it.
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                *why = reason(gif);
                return {};
            }
    }
}

} // namespace

QImage DecodeGif(const QByteArray& data, QString* why)
{
    Input input{data};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, readInput, &error);
    // With no GifFileType to hold the error, it comes through DGifOpen's own argument.
    if (!gif) {
        *why = reason(input, error);
        return {};
    }
    QImage picture = readFirstImage(gif, why);
    DGifCloseFile(gif, &error);
    return picture;
}
