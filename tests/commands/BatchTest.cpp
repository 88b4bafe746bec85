// Filter-menu commands on picture files without a window: each gives what its
// step-by-step walk gives, a chain runs in order, and a failure writes nothing.

#include "core/commands/Batch.h"
#include "core/picture/BandPool.h"
#include "tests/commands/CommandWalks.h"
#include "tests/support/TestPictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int S = 37;
constexpr ColorValue Primary = RGB(40, 128, 211);

// What a command does to a picture, walked pixel by pixel with the job's settings.
void Walk(const QString& caption, Picture& picture)
{
    BandPool unused(1);
    WalkOf(*FilterCommandNamed(caption))(picture, {.pool = unused, .strength = S, .primary = Primary});
}

class Batch : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(input.save(path("in.bmp")));
    }
    QString path(const char* name) const { return folder.filePath(name); }
    // The run writes its scratch file in the test's own folder.
    BatchResult run(const BatchJob& job) const { return RunBatch(job, {folder.path()}); }
    BatchJob job(QStringList commands) const
    {
        return {commands, S, Primary, path("in.bmp"), path("out.bmp")};
    }

    QTemporaryDir folder;
    const QImage input = MixedPicture(131, 97, 5);
};

TEST_F(Batch, EachCommandGivesWhatItsWalkGives)
{
    for (const FilterCommandRow& row : FilterCommandRows()) {
        ASSERT_EQ(run(job({row.caption})).error, "") << row.caption;
        Picture expected(input);
        Walk(row.caption, expected);
        EXPECT_EQ(FirstDifference(QImage(path("out.bmp")), expected.Image()), "") << row.caption;
    }
}

TEST_F(Batch, AChainRunsInOrder)
{
    ASSERT_EQ(run(job({"RGB2", "Sea", "Le Solei"})).error, "");
    Picture expected(input);
    for (const char* caption : {"RGB2", "Sea", "Le Solei"})
        Walk(caption, expected);
    EXPECT_EQ(FirstDifference(QImage(path("out.bmp")), expected.Image()), "");
}

// The "Sea2" family writes its scratch file where the run is told, holding the
// picture before the last of them.
TEST_F(Batch, TheScratchFileGoesWhereTheRunIsTold)
{
    const BatchResult result = run(job({"RED1", "Sea2 X"}));
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.warning, "");
    Picture red(input);
    Walk("RED1", red);
    EXPECT_EQ(FirstDifference(QImage(QDir(folder.path()).filePath("Temp.bmp")), red.Image()), "");
}

TEST_F(Batch, AFailureSaysWhyAndWritesNothing)
{
    QFile file(path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString blocked = path("file/sub"); // under a regular file: no folder to be had
    struct Case {
        const char* what;
        BatchJob job;
        const char* says;
        QStringList scratchFolders = {}; // the test's own folder where none is given
    } cases[] = {
        {"unknown command", job({"RED1", "Blur"}), "no command \"Blur\""},
        {"no command", job({}), "No command"},
        {"strength 0", {{"RED1"}, 0, 0, path("in.bmp"), path("out.bmp")}, "outside 1 to 200"},
        {"strength 201", {{"RED1"}, 201, 0, path("in.bmp"), path("out.bmp")}, "outside 1 to 200"},
        {"missing input", {{"RED1"}, 5, 0, path("none.bmp"), path("out.bmp")}, "none.bmp"},
        {"unwritable output", {{"RED1"}, 5, 0, path("in.bmp"), path("no/such/out.bmp")},
         "no/such"},
        {"no folder for the scratch file", job({"RED1", "Sea2 XY"}), "file/sub", {blocked}},
    };
    for (const Case& c : cases) {
        const QString error =
            RunBatch(c.job, c.scratchFolders.isEmpty() ? QStringList{folder.path()} : c.scratchFolders).error;
        EXPECT_NE(error.indexOf(c.says), -1) << c.what << ": " << error;
        EXPECT_FALSE(QFile::exists(c.job.output)) << c.what;
    }
}

} // namespace
