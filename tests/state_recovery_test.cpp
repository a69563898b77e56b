// Recovering the states behind two consecutive outputs, checked against trying every low half.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/generator.h"
#include "core/state_recovery.h"

namespace {

std::vector<std::uint32_t> statesByTrial(std::uint16_t first, std::uint16_t second)
{
    std::vector<std::uint32_t> states;
    for (std::uint32_t x = 0; x < (1u << 16); ++x) {
        const std::uint32_t s = std::uint32_t{first} << 16 | x;
        if (lcgOutput(lcgNext(s)) == second) {
            states.push_back(s);
        }
    }
    return states;
}

} // namespace

TEST(StateRecovery, FindsExactlyTheStatesThatTrialFinds)
{
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        std::uint16_t first, second;
        if (i % 2 == 0) {
            // Outputs of a real state: at least that state is behind them.
            const auto s = static_cast<std::uint32_t>(random());
            first = lcgOutput(s);
            second = lcgOutput(lcgNext(s));
        } else if (i < 40) {
            // The edges of the table: buckets 0 and 0xFFFF, outputs 0 and 0xFFFF.
            first = static_cast<std::uint16_t>(i & 4 ? 0xFFFF : 0);
            second = static_cast<std::uint16_t>(i * 0x0FFF);
        } else {
            first = static_cast<std::uint16_t>(random());
            second = static_cast<std::uint16_t>(random());
        }
        const RecoveredStates found = recoverStates(first, second);
        const std::vector<std::uint32_t> expected = statesByTrial(first, second);
        ASSERT_EQ(std::vector<std::uint32_t>(found.states.begin(), found.states.begin() + found.count), expected)
            << std::hex << first << " " << second;
    }
}

TEST(StateRecovery, NoPairHasMoreStatesThanTheCapacity)
{
    // The states behind a pair have their A*x in two neighbouring buckets of the high half.
    std::vector<std::uint32_t> bucketSize(1u << 16);
    for (std::uint32_t x = 0; x < (1u << 16); ++x) {
        ++bucketSize[(x * lcgMultiplier) >> 16];
    }
    std::uint32_t most = 0;
    for (std::uint32_t h = 0; h < (1u << 16); ++h) {
        most = std::max(most, bucketSize[h] + bucketSize[(h + 1) & 0xFFFFu]);
    }
    EXPECT_LE(most, RecoveredStates::capacity);
}
