// The game's own checks of a seed: the worked example of a real seed, the roamers' outputs, and
// the Mersenne Twister against its reference vector and the standard library's MT19937; and a
// new game's IDs: the worked examples, the secret IDs that make shinies shiny.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "checks/game_checks.h"
#include "checks/mersenne_twister.h"
#include "checks/trainer_ids.h"
#include "clock/seed_clock.h"

namespace {

std::string answers(std::uint32_t seed, int roamers, int count)
{
    std::string letters;
    appendPhoneAnswers(letters, seed, roamers, count);
    return letters;
}

std::string tosses(std::uint32_t seed, int count)
{
    std::string letters;
    appendCoinTosses(letters, seed, count);
    return letters;
}

} // namespace

// Seed 10112218: the clock 2024-07-27 17:54:29 with delay 8704, as a player saw it.
TEST(GameChecks, TheWorkedExampleShowsWhatThePlayerSaw)
{
    const std::uint32_t seed = 0x10112218;
    EXPECT_EQ(clockSeed(ClockTime{ClockDate{2024, 7, 27}, 17, 54, 29}, 8704), seed);
    EXPECT_EQ(answers(seed, 0, 22), "PEEKPPEPEKPEKPKKPKKEEP");
    EXPECT_EQ(answers(seed, 2, 5), "EKPPE");
    EXPECT_EQ(tosses(seed, 20), "HTTTHHTHHHHHTTHHTHTT");
    // Through the one entry the listings use, game by game.
    std::string both;
    appendChecks(both, GameKind::methodK, seed, 0, 4);
    appendChecks(both, GameKind::methodJ, seed, 3, 4);
    EXPECT_EQ(both, "PEEKHTTT");
}

// Each loose roamer takes one output before the first call; nothing else moves.
TEST(GameChecks, EachRoamerShiftsThePhoneAnswersByOneOutput)
{
    for (const std::uint32_t seed : {0x00000000u, 0x10112218u, 0x8705028bu, 0xffffffffu}) {
        const std::string unshifted = answers(seed, 0, maxCheckCount + maxRoamers);
        for (int roamers = 0; roamers <= maxRoamers; ++roamers) {
            EXPECT_EQ(answers(seed, roamers, maxCheckCount), unshifted.substr(static_cast<std::size_t>(roamers), maxCheckCount))
                << std::hex << seed << " with " << roamers << " roamers";
        }
    }
}

TEST(MersenneTwister, GivesTheReferenceOutputs)
{
    MersenneTwister twister;
    seedMersenneTwister(twister, 5489);
    EXPECT_EQ(nextMersenneTwister(twister), 3499211612u);
    EXPECT_EQ(nextMersenneTwister(twister), 581869302u);
    EXPECT_EQ(nextMersenneTwister(twister), 3890346734u);
    // The standard's own check of MT19937: its 10000th output from the default seed.
    seedMersenneTwister(twister, 5489);
    std::uint32_t output = 0;
    for (int i = 0; i < 10000; ++i) {
        output = nextMersenneTwister(twister);
    }
    EXPECT_EQ(output, 4123659995u);
}

// Seeded and twisted lazily, it must still give std::mt19937's outputs, across several twists
// of the whole state, and seeding again must start afresh.
TEST(MersenneTwister, MatchesTheStandardLibrarysGenerator)
{
    MersenneTwister twister;
    for (const std::uint32_t seed : {0u, 1u, 5489u, 0x10112218u, 0x8705028bu, 0xffffffffu}) {
        std::mt19937 reference(seed);
        seedMersenneTwister(twister, seed);
        for (int i = 0; i < 3 * static_cast<int>(mersenneTwisterSize) + 7; ++i) {
            ASSERT_EQ(nextMersenneTwister(twister), reference()) << "seed " << seed << ", output " << i;
        }
    }
}

namespace {

constexpr std::uint32_t chosenPid = 0x3f6a3d8a;  // the spread of seed 8705028b

} // namespace

TEST(TrainerIds, TheWorkedExamplesHold)
{
    // Seed 8705028b: its second MT19937 output is 20cf6449.
    EXPECT_EQ(newGameIds(0x8705028b), (TrainerIds{25673, 8399}));
    EXPECT_EQ(idsOfOutput(0x20cf6449), (TrainerIds{25673, 8399}));
    // Trainer ID 25673 and PID 3f6a3d8a: X = 26281, the secret IDs 26280..26287.
    const std::vector<std::uint32_t> one{chosenPid};
    EXPECT_EQ(shinySecretIds(25673, one),
              (std::vector<std::uint16_t>{26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}));
    EXPECT_TRUE(makesShiny(TrainerIds{25673, 26287}, chosenPid));
    EXPECT_FALSE(makesShiny(TrainerIds{25673, 26288}, chosenPid));
    EXPECT_FALSE(makesShiny(TrainerIds{25673, 8399}, chosenPid));
}

TEST(TrainerIds, MoreShiniesGiveTheSameEightSecretIdsOrNone)
{
    struct Case {
        std::vector<std::uint32_t> pids;
        std::vector<std::uint16_t> secretIds;
    };
    const Case cases[] = {
        {{}, {}},
        // X = 25673 ^ 3 = 25674: X ^ k ascending, whatever X's low bits.
        {{0x00000003}, {25672, 25673, 25674, 25675, 25676, 25677, 25678, 25679}},
        // X1 = 26281 and X2 = 26281 ^ 2 give the same eight.
        {{chosenPid, chosenPid ^ 2u}, {26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}},
        // X2 = 26281 ^ 12 = 26277 gives 26272..26279: none in common.
        {{chosenPid, chosenPid ^ 12u}, {}},
        // Three shinies, all of trainer 25673: the same eight, never fewer.
        {{chosenPid, chosenPid ^ 0x00010001u, chosenPid ^ 7u}, {26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shinySecretIds(25673, c.pids), c.secretIds) << c.pids.size() << " PIDs";
    }
}

