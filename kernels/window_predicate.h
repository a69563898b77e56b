// The window predicate: the criteria compiled once into a test of a whole window (the two IV
// halves, shininess, nature and Hidden Power) as masks and comparisons on the window's four
// generator states. The kernels
// and the constraint engine evaluate this test; the literal tests of core/filters.h stay the
// reference it must agree with, window for window.
#pragma once

#include <cstdint>

#include "core/generator.h"
#include "core/spread.h"
#include "core/tarvex.h"

// The four states of a window in generation order: their outputs are the PID's low half (first),
// the PID's high half (second), the HP, Attack and Defense IVs (third), and the Speed, Special
// Attack and Special Defense IVs (fourth). The window's position is that of its fourth state.
struct WindowStates {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint32_t third = 0;
    std::uint32_t fourth = 0;
};

// The four states of the window whose fourth output comes from `fourthState`.
constexpr WindowStates windowEndingAt(std::uint32_t fourthState)
{
    const std::uint32_t third = lcgPrev(fourthState);
    const std::uint32_t second = lcgPrev(third);
    return WindowStates{lcgPrev(second), second, third, fourthState};
}

// The window's outputs, for the literal tests.
constexpr SpreadWindow outputsOf(const WindowStates& window)
{
    return SpreadWindow{static_cast<std::uint16_t>(window.first >> 16), static_cast<std::uint16_t>(window.second >> 16),
                        static_cast<std::uint16_t>(window.third >> 16), static_cast<std::uint16_t>(window.fourth >> 16)};
}

// The IVs of one output, read on its state: bits 16-20, 21-25 and 26-30. A half passes when
// (state & equalMask) == equalValue and (state & atLeastMasks[i]) >= atLeastMinimums[i] for the
// first atLeastCount fields, compared unsigned. Exact targets and at-least targets of 31 are
// equalities; at-least targets of 0 vanish.
struct IvHalfTest {
    std::uint32_t equalMask = 0;
    std::uint32_t equalValue = 0;
    std::uint32_t atLeastCount = 0;              // 0..3
    std::uint32_t atLeastMasks[3] = {0, 0, 0};
    std::uint32_t atLeastMinimums[3] = {0, 0, 0};  // each 1..30, shifted into its field
};

// Hidden Power reads bit 0 (type) and bit 1 (power) of each IV only. Those bits, weighted hp 1,
// attack 2, defense 4, speed 8, specialAttack 16, specialDefense 32, form two 6-bit patterns;
// damage and type grow with their pattern, so the admissible patterns of a minimum damage or of
// a type are one range each: low .. low + span.
struct PatternRange {
    std::uint32_t low = 0;
    std::uint32_t span = 63;  // 63 with low 0: every pattern
};

struct WindowTest {
    bool impossible = false;  // no window can pass: a target above 31, a nature above 24, ...
    IvHalfTest third;         // on the third state
    IvHalfTest fourth;        // on the fourth state
    // Shiny and nature read the first two states only. When off they pass every window.
    bool pidTests = false;                  // shinyTest || natureTest
    bool shinyTest = false;                 // the criteria ask for shininess
    bool natureTest = false;                // the criteria ask for a nature
    std::uint32_t shinyKey = 0;             // (trainerId ^ secretId) << 16
    std::uint32_t shinyLimit = 0xFFFFFFFFu; // 0x7FFFF when on: the upper halves XOR below 8
    std::uint32_t nature = 0;               // the wanted PID mod 25, 0 when off
    std::uint32_t natureLimit = 0xFFFFFFFFu;  // natureDivisibleLimit when on
    // Hidden Power reads the third and fourth states. When off both ranges hold every pattern.
    bool hiddenPowerTests = false;
    PatternRange typePatterns;
    PatternRange powerPatterns;
};

// Compiles the criteria; passesWindowTest(compileWindowTest(c), w) holds exactly when the
// literal IV, shiny, nature and Hidden Power tests pass on window w.
WindowTest compileWindowTest(const SearchCriteria& criteria);

// PID mod 25 == n without a division: x = PID - n is a multiple of 25 exactly when x times the
// inverse of 25 modulo 2^32 is at most (2^32 - 1) / 25; PID >= n rules out the wrap-around.
inline constexpr std::uint32_t inverseOf25 = 0xC28F5C29u;
inline constexpr std::uint32_t natureDivisibleLimit = 0xFFFFFFFFu / 25u;

constexpr std::uint32_t pidOfStates(std::uint32_t first, std::uint32_t second)
{
    return (second & 0xFFFF0000u) | (first >> 16);
}

// The type pattern (bit 0 of each IV) and the power pattern (bit 1) of one output's three IVs,
// 0..7, hp/speed weight 1, attack/special attack 2, defense/special defense 4.
constexpr std::uint32_t typeBitsOf(std::uint32_t state)
{
    return ((state >> 16) & 1u) | ((state >> 20) & 2u) | ((state >> 24) & 4u);
}
constexpr std::uint32_t powerBitsOf(std::uint32_t state)
{
    return ((state >> 17) & 1u) | ((state >> 21) & 2u) | ((state >> 25) & 4u);
}

// The vector kernels gather those three bits with one multiply instead of three shifts: the
// three bits, 5 apart, land in bits 29-31 of ((state & mask) * multiplier), and the shifted
// copies of different bits never share a bit position, so nothing carries into them.
struct BitGather {
    std::uint32_t mask;        // the three bits read
    std::uint32_t multiplier;  // moves each of them to its place in bits 29-31
};
inline constexpr unsigned bitGatherShift = 29;
inline constexpr BitGather typeGather{0x04210000u, 0x2220u};   // bits 16, 21, 26
inline constexpr BitGather powerGather{0x08420000u, 0x1110u};  // bits 17, 22, 27

constexpr std::uint32_t gatheredBits(const BitGather& gather, std::uint32_t state)
{
    return ((state & gather.mask) * gather.multiplier) >> bitGatherShift;
}

// Both sides read the gather's three bits alone: the product, through its mask, and the shifts,
// which the second half shows by reading nothing from any other bit. So the 8 values of those
// bits, with every other bit clear and then set, are every input.
constexpr bool gathersAgree(const BitGather& gather, std::uint32_t (*bitsOf)(std::uint32_t))
{
    for (std::uint32_t value = 0; value < 8; ++value) {
        std::uint32_t state = 0;
        for (std::uint32_t bit = 0, found = 0; bit < 32; ++bit) {
            if ((gather.mask >> bit & 1u) != 0) {
                state |= (value >> found++ & 1u) << bit;
            }
        }
        if (gatheredBits(gather, state) != bitsOf(state) || gatheredBits(gather, state | ~gather.mask) != bitsOf(state) ||
            bitsOf(state | ~gather.mask) != bitsOf(state)) {
            return false;
        }
    }
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        if ((gather.mask >> bit & 1u) == 0 && bitsOf(1u << bit) != 0) {
            return false;
        }
    }
    return true;
}
static_assert(gathersAgree(typeGather, typeBitsOf), "the type gather gives typeBitsOf for every state");
static_assert(gathersAgree(powerGather, powerBitsOf), "the power gather gives powerBitsOf for every state");

constexpr bool inPatternRange(const PatternRange& range, std::uint32_t pattern)
{
    return pattern - range.low <= range.span;  // unsigned: below low wraps far above the span
}

constexpr bool passesIvHalf(const IvHalfTest& half, std::uint32_t state)
{
    bool passes = (state & half.equalMask) == half.equalValue;
    for (std::uint32_t i = 0; i < half.atLeastCount; ++i) {
        passes = passes && (state & half.atLeastMasks[i]) >= half.atLeastMinimums[i];
    }
    return passes;
}

constexpr bool passesPidTests(const WindowTest& test, std::uint32_t first, std::uint32_t second)
{
    const std::uint32_t pid = pidOfStates(first, second);
    return (first ^ second ^ test.shinyKey) <= test.shinyLimit && pid >= test.nature &&
           (pid - test.nature) * inverseOf25 <= test.natureLimit;
}

constexpr bool passesHiddenPowerTests(const WindowTest& test, std::uint32_t third, std::uint32_t fourth)
{
    return inPatternRange(test.typePatterns, typeBitsOf(third) | typeBitsOf(fourth) << 3) &&
           inPatternRange(test.powerPatterns, powerBitsOf(third) | powerBitsOf(fourth) << 3);
}

constexpr bool passesWindowTest(const WindowTest& test, const WindowStates& window)
{
    return !test.impossible && passesIvHalf(test.third, window.third) && passesIvHalf(test.fourth, window.fourth) &&
           passesPidTests(test, window.first, window.second) &&
           passesHiddenPowerTests(test, window.third, window.fourth);
}

// The share of windows that pass the whole test, taking every state bit as equally likely.
double windowPassShare(const WindowTest& test);
