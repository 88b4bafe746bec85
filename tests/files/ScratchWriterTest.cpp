// The scratch file written on a thread of its own: it ends up holding the
// latest picture handed over, a failure is told once until a write succeeds
// again, and nothing handed over is lost when the writer goes.

#include "support/TestPictures.h"

#include "core/files/PictureFile.h"
#include "core/files/ScratchWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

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
        writer.Write(picture, {folder()});
    writer.Wait();
    EXPECT_EQ(FirstDifference(written(), pictures[2]), "");
    QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, QStringList({"Temp.bmp", "file"})); // nothing half-written beside it
}

TEST_F(ScratchWriting, AFailureIsToldOnceUntilAWriteSucceeds)
{
    ScratchWriter writer;
    std::atomic<int> told = 0;
    QString why;
    writer.setFailureNotice([&](const QString& reason) {
        why = reason;
        ++told;
    });
    for (int i = 0; i < 3; ++i) {
        writer.Write(MixedPicture(8, 8, i), {blocked()});
        writer.Wait();
    }
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(why.contains(blocked())) << why.toStdString();
    writer.Write(MixedPicture(8, 8, 7), {folder()});
    writer.Wait();
    writer.Write(MixedPicture(8, 8, 8), {blocked()});
    writer.Wait();
    EXPECT_EQ(told, 2);
}

TEST_F(ScratchWriting, GoingAwayFinishesWhatWasHandedOver)
{
    const QImage picture = MixedPicture(500, 400, 4);
    {
        ScratchWriter writer;
        writer.Write(picture, {folder()});
    }
    EXPECT_EQ(FirstDifference(written(), picture), "");
}

} // namespace
