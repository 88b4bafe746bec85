// The clipboard's PNG, made in bands: whatever the bands, the file is one that
// the program's decoder and Qt's own read back to exactly the picture, and the
// work stops once it is cancelled.

#include "support/TestPictures.h"

#include "core/files/PictureFile.h"
#include "core/files/PngEncode.h"
#include "core/picture/BandPool.h"
#include "core/picture/Progress.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QImage flat(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// What a strict reader checks that the decoders may not: every chunk's CRC, and
// the zlib stream of the IDAT chunks whole, to its end and its checksum. Empty
// where all is well.
std::string strictFaults(const QByteArray& png, QSize size)
{
    QByteArray stream;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray typeAndData = png.mid(at + 4, 4 + length);
        const quint32 crc = qFromBigEndian<quint32>(png.constData() + at + 8 + length);
        if (crc != crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size())))
            return "a chunk's CRC is wrong";
        if (typeAndData.startsWith("IDAT"))
            stream += typeAndData.mid(4);
        at += 12 + length;
    }
    uLongf raw = uLongf(size.height()) * (3 * size.width() + 1);
    std::vector<Bytef> rows(raw + 1);
    uLongf got = uLongf(rows.size());
    const int status = uncompress(rows.data(), &got, reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size()));
    if (status != Z_OK)
        return "zlib says " + std::to_string(status);
    return got == raw ? "" : "the stream holds " + std::to_string(got) + " bytes, not " + std::to_string(raw);
}

TEST(EncodePng, ReadsBackExactlyWhateverTheBands)
{
    const struct {
        const char* what;
        QImage picture;
    } pictures[] = {
        {"one pixel", MixedPicture(1, 1, 1)},
        {"one column", MixedPicture(1, 37, 2)},
        {"fewer rows than bands", MixedPicture(61, 3, 3)},
        {"mixed", MixedPicture(257, 129, 4)},
        // Deflates to a few bytes a band: each band's end is most of its output.
        {"one colour", flat(600, 400, qRgb(12, 200, 99))},
    };
    for (const int bands : {1, 2, 7}) {
        BandPool pool(4, bands);
        for (const auto& [what, picture] : pictures) {
            Progress progress;
            const QByteArray png = EncodePng(picture, pool, &progress);
            ASSERT_FALSE(png.isEmpty()) << what << " in " << bands << " bands";
            EXPECT_EQ(strictFaults(png, picture.size()), "") << what << " in " << bands << " bands";
            EXPECT_EQ(progress.Fraction(), 1.0) << what;
            QString why;
            const QImage ours = DecodePicture(png, pool, &why);
            EXPECT_EQ(FirstDifference(ours, picture), "") << what << " in " << bands << " bands: " << why;
            const QImage qts = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(FirstDifference(qts, picture), "") << what << " in " << bands << " bands, read by Qt";
        }
    }
}

// Cancels itself once the work has reported its first rows.
class CancelledOnFirstRows : public Progress
{
protected:
    void Reported() override
    {
        if (Fraction() > 0)
            Cancel();
    }
};

TEST(EncodePng, StopsWithinRowsOfBeingCancelled)
{
    BandPool pool(1);
    CancelledOnFirstRows progress;
    EXPECT_TRUE(EncodePng(MixedPicture(64, 1024, 5), pool, &progress).isEmpty());
    EXPECT_LT(progress.Fraction(), 0.1);
}

} // namespace
