// The generator, jumps and distances, and the decoding of a spread with its derived values.
#include <gtest/gtest.h>

#include <random>

#include "core/generator.h"
#include "core/names.h"
#include "core/spread.h"

TEST(Generator, StepsFromStateZero)
{
    // Stepping from state 0 gives 0x6073; its top 16 bits are zero, which is why the first
    // expected output is 0x0000 and why each later output is the top half of its state.
    EXPECT_EQ(lcgNext(0), 0x6073u);
    std::uint32_t state = 0;
    const std::uint16_t expected[] = {0x0000, 0xE97E, 0x5271, 0x31B0};
    for (const std::uint16_t output : expected) {
        state = lcgNext(state);
        EXPECT_EQ(lcgOutput(state), output);
    }
    // The fourth output 0x31B0 is the top half of this final state.
    EXPECT_EQ(state, 0x31B0DDE4u);
    // Three steps back from the fourth state reach the first state, 0x6073.
    EXPECT_EQ(lcgPrev(lcgPrev(lcgPrev(state))), 0x6073u);
    EXPECT_EQ(lcgPrev(0), 0x0A3561A1u);
    // The product wraps modulo 2^32, so these two multipliers are inverses there; lcgPrev relies
    // on that to undo a step.
    EXPECT_EQ(lcgInverseMultiplier * lcgMultiplier, 1u);
}

TEST(Generator, JumpsAndDistancesAgreeWithSingleSteps)
{
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        const auto from = static_cast<std::uint32_t>(random());
        // The first 100 cases jump 0 to 99 steps and are checked step by step; the rest use random
        // 32-bit counts, checked only by distance.
        const std::uint32_t steps = i < 100 ? static_cast<std::uint32_t>(i) : static_cast<std::uint32_t>(random());
        const std::uint32_t to = lcgAdvance(from, steps);
        if (steps < 100) {
            std::uint32_t walked = from;
            for (std::uint32_t k = 0; k < steps; ++k) walked = lcgNext(walked);
            EXPECT_EQ(to, walked);
        }
        EXPECT_EQ(lcgDistance(from, to), steps);
        // Counting from the low 24 bits alone must give the step count modulo 2^24.
        EXPECT_EQ(lcgDistanceLowBits(from, to, 24), steps & 0xFFFFFFu);
    }
    // The half-cycle twin: 2^31 steps flip bit 31 only.
    EXPECT_EQ(lcgJumpOf(0x80000000u).multiplier, 1u);
    // 0x12345678 + 0x80000000 = 0x92345678: only bit 31 changes.
    EXPECT_EQ(lcgAdvance(0x12345678u, 0x80000000u), 0x92345678u);
    // One step back is 2^32 - 1 steps forward around the cycle.
    EXPECT_EQ(lcgDistance(5, lcgPrev(5)), 0xFFFFFFFFu);
    EXPECT_EQ(lcgDistance(5, 5), 0u);
    EXPECT_EQ(lcgPosition(0x2004025Fu), 13757u);
}

TEST(Spread, DecodesTheWindowAfter2004025F)
{
    std::uint32_t state = 0x2004025Fu;
    std::uint16_t outputs[4];
    for (std::uint16_t& output : outputs) {
        state = lcgNext(state);
        output = lcgOutput(state);
    }
    EXPECT_EQ(outputs[0], 0xCEE8u);
    EXPECT_EQ(outputs[1], 0xF2AEu);
    EXPECT_EQ(outputs[2], 0x8F67u);
    EXPECT_EQ(outputs[3], 0xAF5Cu);
    const std::uint32_t pid = spreadPid(outputs[0], outputs[1]);
    const IvSet ivs = spreadIvs(outputs[2], outputs[3]);
    // The second output becomes the high half and the first the low half.
    EXPECT_EQ(pid, 0xF2AECEE8u);
    EXPECT_EQ(ivs, (IvSet{7, 27, 3, 28, 26, 11}));
    EXPECT_EQ(natureIndex(pid), 4u);  // unsigned: a signed remainder would be negative
    EXPECT_EQ(natureNames[natureIndex(pid)], "NAUGHTY");
    EXPECT_EQ(abilityBit(pid), 0u);
    EXPECT_EQ(hiddenPowerPower(ivs), 64u);
    EXPECT_EQ(hiddenPowerTypeNames[hiddenPowerType(ivs)], "WATER");
    // 0xF2AE ^ 0xCEE8 = 0x3C46, which is far above the shiny limit of 7.
    EXPECT_EQ(shinyValue(pid, 0, 0), 0x3C46u);
    EXPECT_FALSE(isShiny(pid, 0, 0));
    // Bit 15 of the IV outputs is not an IV bit.
    EXPECT_EQ(spreadIvs(outputs[2] | 0x8000u, outputs[3] ^ 0x8000u), ivs);
}

TEST(Spread, HiddenPowerExtremes)
{
    struct Case { std::uint16_t iv; std::uint16_t power; std::uint16_t type; };
    for (const Case c : {Case{31, 70, 15}, Case{0, 30, 0}, Case{30, 70, 0}, Case{1, 30, 15}}) {
        // All six IVs take the same value.
        const IvSet ivs{c.iv, c.iv, c.iv, c.iv, c.iv, c.iv};
        EXPECT_EQ(hiddenPowerPower(ivs), c.power) << c.iv;
        EXPECT_EQ(hiddenPowerType(ivs), c.type) << c.iv;
    }
}

TEST(Spread, ShinyBoundary)
{
    // low ^ high ^ tid ^ sid: 7 is shiny, 8 is not.
    EXPECT_TRUE(isShiny(0x00000007u, 0, 0));
    EXPECT_FALSE(isShiny(0x00000008u, 0, 0));
    // 0x1234 ^ 0x1234 ^ 0x00FF ^ 0x00F8 = 7, exactly at the limit.
    EXPECT_TRUE(isShiny(0x12341234u, 0x00FF, 0x00F8));
}
