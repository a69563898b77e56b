// The seed schedule against the candidate rule read off the states themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/filters.h"
#include "core/generator.h"
#include "engines/seed_schedule.h"

namespace {

struct Delays {
    std::uint16_t minDelay, maxDelay;
};

} // namespace

TEST(SeedSchedule, AgreesWithTheCandidateRuleAtEveryCandidate)
{
    // Each candidate's position is its distance from state 0, and a candidate is adopted when
    // none of the three states after it is a candidate, read off those states themselves.
    for (const Delays d : {Delays{595, 735}, Delays{0, 4095}, Delays{606, 608}, Delays{4093, 9000}, Delays{1234, 1300}}) {
        std::vector<std::uint32_t> adopted;
        for (std::uint32_t hour = 0; hour < 24; ++hour) {
            for (std::uint32_t delay = d.minDelay + 1u; delay < std::min<std::uint32_t>(d.maxDelay, 4096u); ++delay) {
                const std::uint32_t position = lcgDistanceLowBits(0, hour << 16 | delay, 24);
                std::uint32_t after = lcgStateAt(position);
                ASSERT_TRUE(isCandidateSeed(after, d.minDelay, d.maxDelay));
                bool dropped = false;
                for (int step = 0; step < 3; ++step) {
                    after = lcgNext(after);
                    dropped = dropped || isCandidateSeed(after, d.minDelay, d.maxDelay);
                }
                if (!dropped) {
                    adopted.push_back(position);
                }
            }
        }
        std::sort(adopted.begin(), adopted.end());
        const SeedSchedule schedule = makeSeedSchedule(d.minDelay, d.maxDelay);
        EXPECT_EQ(schedule.adoptedResidues, adopted) << d.minDelay << ".." << d.maxDelay;
        EXPECT_EQ(schedule.firstSeedPosition, adopted.front());
    }
}
