// The scratch file written on a thread of its own: it ends up holding the
// latest picture handed over, a file that cannot be made is told by Write, a
// later failure once until a write succeeds again, and nothing handed over is
// lost when the writer goes.

#include "support/TestPictures.h"

#include "core/files/PictureFile.h"
#include "core/files/ScratchWriter.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <sched.h>

namespace {

class ScratchWriting : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QFile file(root.filePath("file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QImage written() const { return LoadPicture(QDir(folder()).filePath("Temp.bmp"), nullptr); }
    QString folder() const { return root.path(); }
    QString blocked() const { return root.filePath("file/sub"); } // under a regular file

    QTemporaryDir root;
};

TEST_F(ScratchWriting, TheFileHoldsTheLatestPictureHandedOver)
{
    ScratchWriter writer;
    const QImage pictures[] = {MixedPicture(300, 200, 1), MixedPicture(40, 30, 2),
                               MixedPicture(120, 90, 3)};
    for (const QImage& picture : pictures)
        ASSERT_EQ(writer.Write(picture, {folder()}), "");
    writer.Wait();
    EXPECT_EQ(FirstDifference(written(), pictures[2]), "");
    QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, QStringList({"Temp.bmp", "file"})); // nothing half-written beside it
}

// Where no folder takes the new file, Write says so at once and hands nothing
// over: the writer tells nothing later.
TEST_F(ScratchWriting, NoFolderForTheFileIsToldByWriteItself)
{
    ScratchWriter writer;
    std::atomic<int> told = 0;
    writer.setFailureNotice([&](const QString&) { ++told; });
    const QString why = writer.Write(MixedPicture(8, 8, 1), {blocked()});
    EXPECT_TRUE(why.contains(blocked())) << why;
    writer.Wait();
    EXPECT_EQ(told, 0);
}

// A write that fails once its file is made (a disk that fills) is told on the
// writer's thread, once, until a write succeeds again.
TEST_F(ScratchWriting, AFailureIsToldOnceUntilAWriteSucceeds)
{
    ScratchWriter writer;
    std::atomic<int> told = 0;
    QString why;
    writer.setFailureNotice([&](const QString& reason) {
        why = reason;
        ++told;
    });
    const auto writeToAFullDisk = [&](int seed) {
        const FileSizeLimit full(100); // less than an 8 x 8 bitmap
        ASSERT_EQ(writer.Write(MixedPicture(8, 8, seed), {folder()}), "");
        writer.Wait();
    };
    for (int i = 0; i < 3; ++i)
        writeToAFullDisk(i);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(why.contains("File too large")) << why;
    ASSERT_EQ(writer.Write(MixedPicture(8, 8, 7), {folder()}), "");
    writer.Wait();
    writeToAFullDisk(8);
    EXPECT_EQ(told, 2);
}

TEST_F(ScratchWriting, GoingAwayFinishesWhatWasHandedOver)
{
    const QImage picture = MixedPicture(500, 400, 4);
    {
        ScratchWriter writer;
        ASSERT_EQ(writer.Write(picture, {folder()}), "");
    }
    EXPECT_EQ(FirstDifference(written(), picture), "");
}

// The notice comes on the writer's thread, which yields to every other.
TEST_F(ScratchWriting, TheWriterRunsAtIdlePriority)
{
    ScratchWriter writer;
    std::atomic<int> policy = -1;
    writer.setFailureNotice([&](const QString&) { policy = sched_getscheduler(0); });
    {
        const FileSizeLimit full(100); // the write fails on the writer's thread, which tells it
        ASSERT_EQ(writer.Write(MixedPicture(8, 8, 1), {folder()}), "");
        writer.Wait();
    }
    EXPECT_EQ(policy, SCHED_IDLE);
}

} // namespace
