// Recovering the states behind two consecutive outputs, checked against trying every low half.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/generator.h"
#include "engines/state_recovery.h"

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

TEST(StateRecovery, TableAndEuclidFindExactlyTheStatesThatTrialFinds)
{
    std::mt19937 random(11);
    for (int i = 0; i < 4000; ++i) {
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
        const std::vector<std::uint32_t> expected = statesByTrial(first, second);
        const RecoveredStates byTable = recoverStates(first, second);
        const RecoveredStates solved = recoverStatesWithoutTable(first, second);
        ASSERT_EQ(std::vector<std::uint32_t>(byTable.states.begin(), byTable.states.begin() + byTable.count), expected)
            << std::hex << first << " " << second;
        ASSERT_EQ(std::vector<std::uint32_t>(solved.states.begin(), solved.states.begin() + solved.count), expected)
            << std::hex << first << " " << second;
    }
}

TEST(StateRecovery, EverySecondOutputOfAFirstSharesOutItsLowHalves)
{
    // For one first output, each of the 2^16 states behind it has exactly one next output: over
    // all second outputs, the states found must be every low half once.
    for (const std::uint16_t first : {std::uint16_t{0}, std::uint16_t{0xFFFF}, std::uint16_t{0x31B0}}) {
        std::vector<int> byTable(1u << 16), solved(1u << 16);
        for (std::uint32_t second = 0; second < (1u << 16); ++second) {
            const RecoveredStates a = recoverStates(first, static_cast<std::uint16_t>(second));
            const RecoveredStates b = recoverStatesWithoutTable(first, static_cast<std::uint16_t>(second));
            for (std::uint32_t i = 0; i < a.count; ++i) {
                ASSERT_EQ(lcgOutput(a.states[i]), first);
                ASSERT_EQ(lcgOutput(lcgNext(a.states[i])), second);
                ++byTable[a.states[i] & 0xFFFFu];
            }
            for (std::uint32_t i = 0; i < b.count; ++i) {
                ASSERT_EQ(lcgOutput(b.states[i]), first);
                ASSERT_EQ(lcgOutput(lcgNext(b.states[i])), second);
                ++solved[b.states[i] & 0xFFFFu];
            }
        }
        EXPECT_EQ(std::count(byTable.begin(), byTable.end(), 1), 1 << 16) << first;
        EXPECT_EQ(std::count(solved.begin(), solved.end(), 1), 1 << 16) << first;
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
