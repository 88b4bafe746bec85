// Filter-menu commands on picture files without a window: each gives what its
// step-by-step walk gives, a chain runs in order, and a failure writes nothing.

#include "core/commands/Batch.h"
#include "core/effects/StampPictures.h"
#include "tests/effects/Oracles.h"
#include "tests/filters/FilterWalks.h"
#include "tests/support/TestPictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr int S = 37;
constexpr ColorValue Primary = RGB(40, 128, 211);

// What each command does to a picture, walked pixel by pixel.
const std::map<QString, std::function<void(Picture&)>>& Walks()
{
    static const std::map<QString, std::function<void(Picture&)>> walks = {
        {"Undo colors", [](Picture& p) { walk::UndoColors(p); }},
        {"RED1", [](Picture& p) { walk::Tint(p, Channel::Red, S); }},
        {"Green1", [](Picture& p) { walk::Tint(p, Channel::Green, S); }},
        {"Blue1", [](Picture& p) { walk::Tint(p, Channel::Blue, S); }},
        {"RGB1", [](Picture& p) { walk::Dominant(p, walk::Rgb::One, S); }},
        {"RGB2", [](Picture& p) { walk::Dominant(p, walk::Rgb::Two, S); }},
        {"RGB3", [](Picture& p) { walk::Dominant(p, walk::Rgb::Three, S); }},
        {"3-Color1", [](Picture& p) { walk::ThreeColor(p, PrimaryLevel::Own); }},
        {"3-Color2", [](Picture& p) { walk::ThreeColor(p, PrimaryLevel::Fixed128); }},
        {"Color", [](Picture& p) { walk::Blend(p, Primary); }},
        {"Le Solei", [](Picture& p) { OracleStamp(p, Picture(SunPicture())); }},
        {"Circle", [](Picture& p) { OracleStamp(p, Picture(DiscPicture())); }},
        {"Sea", [](Picture& p) { OracleSea(p, S); }},
        {"Sea2 XY", [](Picture& p) { OracleSea2Walk(p, Picture(p.Image().copy()), S, OracleSea2::XY); }},
        {"Sea2 X", [](Picture& p) { OracleSea2Walk(p, Picture(p.Image().copy()), S, OracleSea2::X); }},
        {"Sea2 Y", [](Picture& p) { OracleSea2Walk(p, Picture(p.Image().copy()), S, OracleSea2::Y); }},
        {"Undo Sea2",
         [](Picture& p) { OracleSea2Walk(p, Picture(p.Image().copy()), S, OracleSea2::Undo); }},
    };
    return walks;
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
    BatchJob job(QStringList commands) const
    {
        return {commands, S, Primary, path("in.bmp"), path("out.bmp")};
    }

    QTemporaryDir folder;
    const QImage input = MixedPicture(131, 97, 5);
};

TEST_F(Batch, EachCommandGivesWhatItsWalkGives)
{
    for (const auto& [caption, walk] : Walks()) {
        ASSERT_EQ(RunBatch(job({caption})).error, "") << caption.toStdString();
        Picture expected(input);
        walk(expected);
        EXPECT_EQ(FirstDifference(QImage(path("out.bmp")), expected.Image()), "")
            << caption.toStdString();
    }
}

TEST_F(Batch, AChainRunsInOrder)
{
    ASSERT_EQ(RunBatch(job({"RGB2", "Sea", "Le Solei"})).error, "");
    Picture expected(input);
    Walks().at("RGB2")(expected);
    Walks().at("Sea")(expected);
    Walks().at("Le Solei")(expected);
    EXPECT_EQ(FirstDifference(QImage(path("out.bmp")), expected.Image()), "");
}

TEST_F(Batch, AFailureSaysWhyAndWritesNothing)
{
    struct Case {
        const char* what;
        BatchJob job;
        const char* says;
    } cases[] = {
        {"unknown command", job({"RED1", "Blur"}), "no command \"Blur\""},
        {"no command", job({}), "No command"},
        {"strength 0", {{"RED1"}, 0, 0, path("in.bmp"), path("out.bmp")}, "outside 1 to 200"},
        {"strength 201", {{"RED1"}, 201, 0, path("in.bmp"), path("out.bmp")}, "outside 1 to 200"},
        {"missing input", {{"RED1"}, 5, 0, path("none.bmp"), path("out.bmp")}, "none.bmp"},
        {"unwritable output", {{"RED1"}, 5, 0, path("in.bmp"), path("no/such/out.bmp")},
         "no/such"},
    };
    for (const Case& c : cases) {
        const QString error = RunBatch(c.job).error;
        EXPECT_NE(error.indexOf(c.says), -1) << c.what << ": " << error.toStdString();
        EXPECT_FALSE(QFile::exists(c.job.output)) << c.what;
    }
}

} // namespace
