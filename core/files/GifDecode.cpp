#include "core/files/GifDecode.h"

#include "core/files/Decoding.h"
#include "core/files/FileStream.h"

#include <gif_lib.h>
#include <vector>

namespace {

int readInput(GifFileType* gif, GifByteType* to, int size)
{
    return int(static_cast<FileStream*>(gif->UserData)->take(to, size));
}

// The file is cut short only where giflib asked for more than it holds; giflib
// says it failed to read in other cases too.
QString reason(const FileStream& in, int error)
{
    if (!in.fault().isEmpty())
        return in.fault();
    if (in.endedEarly())
        return CutShortReason;
    return Damaged(QString::fromLatin1(GifErrorString(error)));
}

QString reason(const GifFileType* gif)
{
    return reason(*static_cast<const FileStream*>(gif->UserData), gif->Error);
}

// The image whose descriptor comes next, rows in the file's order: top down, or
// interlaced in four passes.
QImage readImage(GifFileType* gif, int transparent, QString* why)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        // The one read failure of giflib with the file still there: the byte
        // after the descriptor, the image's LZW code size, above 8.
        const auto* in = static_cast<const FileStream*>(gif->UserData);
        *why = gif->Error == D_GIF_ERR_READ_FAILED && !in->endedEarly() && in->fault().isEmpty()
                   ? Damaged(QString("an image whose LZW code size is %1, above 8").arg(in->lastByte()))
                   : reason(gif);
        return {};
    }
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || frame.Width < 1 || frame.Height < 1) {
        *why = Damaged(colours ? "an image of no pixels" : "no colour table");
        return {};
    }
    QImage picture = NewPicture(qMax<qint64>(gif->SWidth, qint64(frame.Left) + frame.Width),
                                qMax<qint64>(gif->SHeight, qint64(frame.Top) + frame.Height),
                                QImage::Format_RGB32, why);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    std::vector<GifPixelType> line(size_t(frame.Width));
    Progress* const progress = static_cast<const FileStream*>(gif->UserData)->file().progress();
    if (progress)
        progress->Begin(frame.Height);
    static const int first[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (frame.Interlace ? 4 : 1); ++pass) {
        for (int y = frame.Interlace ? first[pass] : 0; y < frame.Height; y += frame.Interlace ? step[pass] : 1) {
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
                *why = reason(gif);
                return {};
            }
            if (progress) {
                progress->Advance(1);
                if (progress->Cancelled())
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

QImage DecodeGif(const FileBytes& file, BandPool&, QString* why)
{
    FileStream input(file);
    int error = 0;
    GifFileType* gif = DGifOpen(&input, readInput, &error);
    if (!gif) {
        *why = reason(input, error);
        return {};
    }
    QImage picture = readFirstImage(gif, why);
    DGifCloseFile(gif, &error);
    return picture;
}
