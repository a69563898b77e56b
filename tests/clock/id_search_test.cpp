// The ID search over a year's seeds: on threads and in slices with every kernel the processor
// runs, as the plain loop finds them, and the worked example of 2027.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "checks/trainer_ids.h"
#include "clock/id_search.h"
#include "core/seed_layout.h"
#include "kernels/id_kernel.h"
#include "support/id_wishes.h"

TEST(IdSearch, OnThreadsAndInSlicesAsThePlainLoop)
{
    const IdSearchRange range{2027, 5000, 5006};
    // Eight chunks of delays: shared by the calling thread alone, with workers, and with more
    // threads asked for than there are chunks.
    const IdSearchRange wide{2027, 5000, 5030};
    for (const WishCase& c : wishCases()) {
        const std::vector<IdSeed> plain = searchIdsPlainly(range, c.wishes);
        const std::vector<IdSeed> widePlain = searchIdsPlainly(wide, c.wishes);
        for (const IdKernel& kernel : idKernels()) {
            if (!kernel.supported()) {
                continue;
            }
            for (const unsigned threads : {0u, 1u, 3u, 16u}) {
                EXPECT_EQ(searchIds(wide, c.wishes, kernel, threads), widePlain)
                    << c.name << ", " << kernel.name << ", " << threads << " threads";
            }
            IdSearch sliced = startIdSearch(range, c.wishes, kernel);
            int slices = 0;
            while (!continueIdSearch(sliced, 3)) {
                ++slices;
            }
            EXPECT_EQ(slices, 2);
            EXPECT_EQ(sliced.found, plain) << c.name << ", " << kernel.name;
        }
    }
}

TEST(IdSearch, TheWorkedExampleOf2027FindsEightySeeds)
{
    const IdSearchRange range{2027, 5000, 5100};
    const std::vector<IdSeed> found = searchIds(range, IdWishes{std::nullopt, std::nullopt, {chosenPid}});
    EXPECT_EQ(seedCount(range), 101u * 256u * 24u);
    ASSERT_EQ(found.size(), 80u);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].ids, newGameIds(found[i].seed));
        EXPECT_TRUE(makesShiny(found[i].ids, chosenPid));
        EXPECT_EQ(seedLowBits(found[i].seed), found[i].delay + 27u);
        if (i > 0) {
            EXPECT_TRUE(found[i - 1].delay < found[i].delay ||
                        (found[i - 1].delay == found[i].delay && found[i - 1].seed < found[i].seed));
        }
    }
}

