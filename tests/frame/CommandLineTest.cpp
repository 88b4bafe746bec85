// What the command line hands a batch run: the captions as typed, spaces
// included, the strength, and RRGGBB as the colour value the program keeps.

#include "frame/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

CommandLine Read(std::vector<const char*> arguments)
{
    // The first argument is the program's own name, as in main, so the tests list only what
    // follows it.
    arguments.insert(arguments.begin(), "tintora");
    return ReadCommandLine(int(arguments.size()), const_cast<char**>(arguments.data()));
}

TEST(CommandLine, ApplyGivesTheJobAsTyped)
{
    const CommandLine line = Read({"--apply", "RGB2,Sea2 XY,Undo colors", "--strength", "40",
                                   "--primary", "102030", "-o", "out.bmp", "in.jpg"});
    ASSERT_TRUE(line.batch);
    EXPECT_FALSE(line.exitStatus);
    // Commas alone separate the commands; the space inside "Sea2 XY" stays.
    EXPECT_EQ(line.batch->commands, QStringList({"RGB2", "Sea2 XY", "Undo colors"}));
    EXPECT_EQ(line.batch->strength, 40);
    // 102030 is read as three hexadecimal pairs, red first: 16, 32 and 48 in decimal.
    EXPECT_EQ(line.batch->primary, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(line.batch->input, "in.jpg");
    EXPECT_EQ(line.batch->output, "out.bmp");
}

TEST(CommandLine, ApplyDefaultsToTheProgramsStartingSettings)
{
    const CommandLine line = Read({"--apply", "RED1", "-o", "out.bmp", "in.bmp"});
    ASSERT_TRUE(line.batch);
    // With no --strength and no --primary given, the job gets 5, where the size bar also starts,
    // and black.
    EXPECT_EQ(line.batch->strength, 5);
    EXPECT_EQ(line.batch->primary, 0);
}

TEST(CommandLine, AFileAloneOpensInTheWindow)
{
    const CommandLine line = Read({"picture.gif"});
    // Without --apply there is no batch job, and the bare argument becomes the file to open.
    EXPECT_FALSE(line.batch);
    EXPECT_FALSE(line.exitStatus);
    EXPECT_EQ(line.file, "picture.gif");
}

} // namespace
