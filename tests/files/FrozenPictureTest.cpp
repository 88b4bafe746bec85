// The frozen picture the "Sea2" family writes its scratch file from and the
// hidden holder keeps: it shares the picture's pixels until the file holds
// them, then reads the file's rows where the system keeps it. Whatever the
// moment the pixels are wanted back, they come back unshared and the holder
// keeps exactly the picture.

#include "support/AddressSpace.h"
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/HeldPicture.h"
#include "support/TestPictures.h"

#include "core/files/FileReplacement.h"
#include "core/files/FrozenPicture.h"
#include "core/files/PictureFile.h"
#include "core/files/ScratchFile.h"
#include "core/files/ScratchWriter.h"
#include "core/picture/BandPool.h"

#include <QDir>
#include <cstdlib>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

class Frozen : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QImage scratchFile() const { return LoadPicture(QDir(folder.path()).filePath("Temp.bmp"), nullptr); }

    QTemporaryDir folder;
    BandPool pool{4};
};

// Rows padded by 0 to 3 bytes, and pictures of one piece of rows and of several.
const QImage Pictures[] = {MixedPicture(1, 1, 1), MixedPicture(4, 3, 2), MixedPicture(83, 59, 3),
                           MixedPicture(2, 70, 4), MixedPicture(1500, 500, 5)};

// Once the writer is done, the holder reads the file's rows, which are the
// picture's, and shares its pixels no more; a later file put in its place
// leaves what it reads as it was.
TEST_F(Frozen, OnceWrittenTheHolderReadsTheScratchFile)
{
    ScratchWriter writer;
    for (const QImage& original : Pictures) {
        const std::string size = std::to_string(original.width()) + " x " + std::to_string(original.height());
        QImage picture = original.copy();
        FrozenCopy holder;
        auto frozen = std::make_shared<FrozenPicture>(picture);
        holder.Hold(frozen);
        EXPECT_FALSE(picture.isDetached()) << size;
        ASSERT_EQ(writer.Write(frozen, {folder.path()}), "") << size;
        writer.Wait();
        EXPECT_TRUE(picture.isDetached()) << size;
        EXPECT_FALSE(frozen->Shares(picture)) << size;
        EXPECT_EQ(FirstDifference(HeldPicture(holder), scratchFile()), "") << size;
        EXPECT_EQ(FirstDifference(HeldPicture(holder), original), "") << size;

        picture.fill(0xff123456);
        ASSERT_EQ(writer.Write(picture, {folder.path()}), "") << size;
        writer.Wait();
        EXPECT_EQ(FirstDifference(scratchFile(), picture), "") << size;
        EXPECT_EQ(FirstDifference(HeldPicture(holder), original), "") << size;
    }
}

// Wanted back before the writer has begun, the rows are written by whoever
// wants them, on its pool, and the file mapped; the writer then only puts the
// file in place.
TEST_F(Frozen, WantedBackTheRowsAreWrittenByWhoeverWantsThem)
{
    for (const QImage& original : Pictures) {
        const std::string size = std::to_string(original.width()) + " x " + std::to_string(original.height());
        QImage picture = original.copy();
        FrozenPicture frozen(picture);
        ScratchFile file({folder.path()});
        ASSERT_EQ(file.fault(), "");
        file.Begin(frozen);
        frozen.LetGo(pool);
        EXPECT_TRUE(picture.isDetached()) << size;
        picture.fill(0xff654321); // as a stroke would write into it
        QImage held(frozen.size(), QImage::Format_RGB32);
        for (int y = 0; y < held.height(); ++y)
            frozen.ReadRow(y, reinterpret_cast<QRgb*>(held.scanLine(y)));
        EXPECT_EQ(FirstDifference(held, original), "") << size;
        EXPECT_EQ(file.Write(frozen), "") << size;
        EXPECT_EQ(FirstDifference(scratchFile(), original), "") << size;
    }
}

// Wanted back from the writer: the picture being written, or the one handed
// over after it and not yet begun. Whichever moment it comes, the pixels come
// back unshared, and the holder and the file hold the picture.
TEST_F(Frozen, TheWriterLetsGoOfWhatItWasHanded)
{
    ScratchWriter writer;
    for (const bool behindAnother : {false, true}) {
        const QImage original = MixedPicture(1500, 900, behindAnother);
        QImage picture = original.copy();
        FrozenCopy holder;
        auto frozen = std::make_shared<FrozenPicture>(picture);
        holder.Hold(frozen);
        if (behindAnother) {
            ASSERT_EQ(writer.Write(MixedPicture(2000, 1500, 7), {folder.path()}), "");
        }
        ASSERT_EQ(writer.Write(std::move(frozen), {folder.path()}), "");
        writer.LetGoOf(picture, pool);
        EXPECT_TRUE(picture.isDetached()) << behindAnother;
        picture.fill(0xff654321);
        EXPECT_EQ(FirstDifference(HeldPicture(holder), original), "") << behindAnother;
        writer.Wait();
        EXPECT_EQ(FirstDifference(scratchFile(), original), "") << behindAnother;
        EXPECT_EQ(FirstDifference(HeldPicture(holder), original), "") << behindAnother;
    }
}

// Wanted back where memory is short, the pixels stay shared and none of the
// file's rows are lost: once there is memory again, the writer writes the file
// whole and the holder maps it.
TEST_F(Frozen, WantedBackWhereMemoryIsShortTheWriterStillWritesTheWholeFile)
{
    if (Sanitized)
        GTEST_SKIP() << "the sanitizers' allocators take no limit on the address space";
    const QImage original = MixedPicture(1500, 900, 9); // four pieces of rows
    const ChildResult child = inChild([&] {
        QImage picture = original.copy();
        FrozenPicture frozen(picture);
        ScratchFile file({folder.path()});
        file.Begin(frozen);
        BandPool alone(1);
        // The memory left taken, so that a piece of rows (about 1 MiB) finds none.
        std::vector<void*> taken;
        taken.reserve(1 << 16);
        LeaveRoom(256u << 10);
        for (void* memory; taken.size() < taken.capacity() && (memory = std::malloc(1 << 20));)
            taken.push_back(memory);
        bool threw = false;
        try {
            frozen.LetGo(alone);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        for (void* memory : taken)
            std::free(memory);
        AnyRoom();
        if (threw)
            return QString("LetGo threw");
        if (!frozen.Shares(picture))
            return QString("the rows were written where memory was short");
        if (QString why = file.Write(frozen); !why.isEmpty())
            return why;
        frozen.LetGo(alone);
        if (frozen.Shares(picture))
            return QString("the pixels are still shared");
        return QString::fromStdString(FirstDifference(scratchFile(), original));
    });
    ASSERT_TRUE(child.finished) << child.text.toStdString();
    EXPECT_EQ(child.text, "");
}

// Where the file cannot be written (a full disk), the pixels stay shared until
// they are wanted back, and then the holder keeps a copy of its own.
TEST_F(Frozen, WhereNoFileTakesTheRowsTheHolderCopiesThem)
{
    const QImage original = MixedPicture(300, 200, 8);
    QImage picture = original.copy();
    FrozenCopy holder;
    {
        ScratchWriter writer;
        auto frozen = std::make_shared<FrozenPicture>(picture);
        holder.Hold(frozen);
        const FileSizeLimit full(4096);
        ASSERT_EQ(writer.Write(frozen, {folder.path()}), "");
        writer.LetGoOf(picture, pool); // while the writer fails, or after
        holder.LetGoOf(picture, pool);
        writer.Wait();
    }
    EXPECT_TRUE(picture.isDetached());
    picture.fill(0xff654321);
    EXPECT_EQ(FirstDifference(HeldPicture(holder), original), "");
}

} // namespace
