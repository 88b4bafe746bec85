// Every command gives the same picture, to the pixel, with one band, two, or
// many: the number of threads never shows.

#include "tests/support/TestPictures.h"

#include "core/commands/FilterCommands.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Runs each listed filter command on a one-band pool and takes that picture as the reference, then
// repeats it on four pools with more bands and compares the images. Every run gets a Picture built
// from the same source image, so each starts from the same pixels. Only the pool differs between
// the runs compared.
TEST(BandCount, NeverChangesAResult)
{
    // The thin sizes have fewer rows than some pools have bands: 40 rows cannot fill 64 bands, and
    // a single row cannot be split at all.
    const QSize sizes[] = {{301, 257}, {64, 3}, {1, 40}, {40, 1}};
    BandPool oneBand(1, 1);
    std::vector<std::unique_ptr<BandPool>> pools;
    for (int count : {2, 3, 7, 64})
        pools.push_back(std::make_unique<BandPool>(UsableCpus(), count));
    for (const QSize size : sizes) {
        const QImage picture = MixedPicture(size.width(), size.height(), 4);
        for (const FilterCommandRow& row : FilterCommandRows())
            for (int s : {5, 37, 200}) {
                Picture once(picture);
                ASSERT_TRUE(RunFilterCommand(once, row.command,
                                             {.pool = oneBand, .strength = s, .primary = RGB(171, 2, 255)}));
                for (const auto& pool : pools) {
                    Picture banded(picture);
                    ASSERT_TRUE(RunFilterCommand(banded, row.command,
                                                 {.pool = *pool, .strength = s, .primary = RGB(171, 2, 255)}));
                    EXPECT_TRUE(banded.Image() == once.Image())
                        << row.caption << " S=" << s << " on " << size.width() << " x " << size.height()
                        << " in " << pool->bands(size.height(), size.width()) << " bands";
                }
            }
    }
}

} // namespace
