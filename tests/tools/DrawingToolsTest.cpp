// The tools on a picture of their own, with no window: the spray's grid and
// odds, and its random generator.

#include "support/Pixels.h"

#include "core/tools/DrawingTools.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr ColorValue Grey = RGB(200, 200, 200);
constexpr ColorValue Red = RGB(255, 0, 0);

TEST(Spray, PaintsOnlyItsGridAndReachesAllOfIt)
{
    struct Case {
        int size;
        float x, y;
        Pixels grid;
    } cases[] = {
        {1, 1500, 1500, RectPixels(99, 99, 100, 100)}, // offsets -7.5 and 7.5
        {5, 1500, 1500, RectPixels(97, 97, 102, 102)}, // offsets -37.5 to 37.5
        {5, 0, 0, RectPixels(0, 0, 2, 2)},
        {5, 2985, 2985, RectPixels(196, 196, 199, 199)},
    };
    for (const Case& c : cases) {
        Picture pc(200, 200, Grey);
        Pixels everPainted;
        for (int seed = 0; seed < 200; ++seed) {
            RandomGenerator random;
            random.Randomize(float(seed));
            SprayTool(pc, c.x, c.y, Red, c.size, random);
            const Pixels painted = PixelsOf(pc, Red);
            everPainted.insert(painted.begin(), painted.end());
            pc.setBackColor(Grey);
        }
        // A grid point missed 200 times running has odds of 0.8^200.
        EXPECT_EQ(everPainted, c.grid) << "size " << c.size << " at " << c.x << ", " << c.y;
    }
}

TEST(Spray, PaintsAFifthOfItsGrid)
{
    for (float seed : {0.0f, 1.5f, 43200.25f, 86399.99f}) {
        Picture pc(600, 600, Grey);
        RandomGenerator random;
        random.Randomize(seed);
        SprayTool(pc, 4500, 4500, Red, 200, random);
        // 40,401 points; a fifth of them is 8080 with a spread of 80.
        const double painted = double(PixelsOf(pc, Red).size()) / (201 * 201);
        EXPECT_GT(painted, 0.18) << "seed " << seed;
        EXPECT_LT(painted, 0.22) << "seed " << seed;
    }
}

std::vector<std::uint32_t> Draws(RandomGenerator& random, int n)
{
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < n; ++i)
        draws.push_back(random.Draw());
    return draws;
}

// Each generator is a stream of its own: a seed gives the same draws however
// many other generators draw meanwhile, on this thread or on others.
// The spray's test of a draw in whole numbers is floor(10 x Rnd()) exactly.
TEST(RandomGenerator, DrawsLieInZeroToOneAndTheSprayReadsThemExactly)
{
    RandomGenerator bits, real;
    bits.Randomize(86399.99f);
    real.Randomize(86399.99f);
    int tenths[10] = {};
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t d = bits.Draw();
        const float u = real.Rnd();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        ASSERT_EQ((d * 10) >> 24, std::uint32_t(std::floor(10 * u))) << "draw " << i;
        ++tenths[(d * 10) >> 24];
    }
    for (int t : tenths) // 10,000 each, with a spread of 95
        EXPECT_NEAR(t, 10000, 500);
}

TEST(RandomGenerator, EachSeedGivesItsOwnStreamWhoeverElseDraws)
{
    RandomGenerator alone;
    alone.Randomize(43200.25f);
    const std::vector<std::uint32_t> expected = Draws(alone, 1000);

    RandomGenerator first, second;
    first.Randomize(43200.25f);
    second.Randomize(43200.25f);
    std::vector<std::uint32_t> interleaved;
    for (int i = 0; i < 1000; ++i) {
        interleaved.push_back(first.Draw());
        second.Draw();
        second.Draw();
    }
    EXPECT_EQ(interleaved, expected);

    RandomGenerator other;
    other.Randomize(43201.25f);
    EXPECT_NE(Draws(other, 1000), expected);

    // Sprays on pictures of their own, four threads at once, leave what one alone leaves.
    auto spray = [](Picture& pc) {
        RandomGenerator random;
        random.Randomize(1.5f);
        SprayTool(pc, 3000, 3000, Red, 200, random);
    };
    Picture single(400, 400, Grey);
    spray(single);
    std::vector<std::unique_ptr<Picture>> pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(std::make_unique<Picture>(400, 400, Grey));
    std::vector<std::thread> threads;
    for (const auto& pc : pictures)
        threads.emplace_back([&spray, &pc] { spray(*pc); });
    for (std::thread& t : threads)
        t.join();
    for (const auto& pc : pictures)
        EXPECT_TRUE(pc->Image() == single.Image());
}

} // namespace
