// The tests a window must pass to be a match, in the order the search applies them, and the
// candidate-seed test. Every engine uses these, so they all agree on what matches.
#pragma once

#include <cstdint>

#include "core/seed_layout.h"
#include "core/spread.h"
#include "core/tarvex.h"

// Candidate seed: bits 12-15 zero (delay below 4096), hour byte (bits 16-23) below
// seedHourLimit, and the delay (bits 0-11) strictly between the two bounds. Bits 24-31 are not
// looked at. The seed schedule builds its candidates from the same two pieces, so the rule
// stands here alone.

// No candidate seed has a delay (low 16 bits) of this or more: bits 12-15 are zero.
inline constexpr std::uint32_t candidateDelayEnd = 0x1000u;

// The delays a candidate may have: lowest .. end - 1 (none when lowest >= end).
struct CandidateDelays {
    std::uint32_t lowest = 0;
    std::uint32_t end = 0;
};
constexpr CandidateDelays candidateDelays(std::uint16_t minDelay, std::uint16_t maxDelay)
{
    return CandidateDelays{std::uint32_t{minDelay} + 1u,
                           maxDelay < candidateDelayEnd ? std::uint32_t{maxDelay} : candidateDelayEnd};
}

constexpr bool isCandidateSeed(std::uint32_t state, std::uint16_t minDelay, std::uint16_t maxDelay)
{
    const CandidateDelays delays = candidateDelays(minDelay, maxDelay);
    // Bits 0-15 below candidateDelayEnd is the same as bits 12-15 zero with the delay in bits 0-11.
    const std::uint32_t delay = state & 0xFFFFu;
    return delay >= delays.lowest && delay < delays.end && hasClockHour(state);
}

// Test 1: every IV at least (or, in exact mode, equal to) its target, compared as 16-bit values,
// read on the window's third and fourth outputs; each IV is unpacked only when the IVs before it
// passed.
constexpr bool passesIvTest(std::uint16_t third, std::uint16_t fourth, const SearchCriteria& criteria)
{
    const IvSet& t = criteria.targetIvs;
    if (criteria.exactIvs) {
        return lowIv(third) == t.hp && middleIv(third) == t.attack && highIv(third) == t.defense &&
               lowIv(fourth) == t.speed && middleIv(fourth) == t.specialAttack && highIv(fourth) == t.specialDefense;
    }
    return lowIv(third) >= t.hp && middleIv(third) >= t.attack && highIv(third) >= t.defense &&
           lowIv(fourth) >= t.speed && middleIv(fourth) >= t.specialAttack && highIv(fourth) >= t.specialDefense;
}

// Tests 2-4, for a window that passed the IV test: shiny, nature, Hidden Power.
constexpr bool passesPidAndHiddenPowerTests(std::uint32_t pid, const IvSet& ivs, const SearchCriteria& criteria)
{
    if (criteria.shiny && !isShiny(pid, criteria.trainerId, criteria.secretId)) {
        return false;
    }
    if (criteria.nature >= 0 && natureIndex(pid) != static_cast<std::uint32_t>(criteria.nature)) {
        return false;
    }
    if (hasHiddenPowerFilter(criteria)) {
        if (hiddenPowerPower(ivs) < criteria.minHiddenPower) {
            return false;
        }
        if (criteria.hiddenPowerTypeIndex >= 0 &&
            hiddenPowerType(ivs) != static_cast<std::uint32_t>(criteria.hiddenPowerTypeIndex)) {
            return false;
        }
    }
    return true;
}

// The whole literal test of a window, tests 1-4 in order; the PID and IVs are decoded only for a
// window that passed the IV test.
constexpr bool passesLiteralTests(const SearchCriteria& criteria, const SpreadWindow& window)
{
    return passesIvTest(window.third, window.fourth, criteria) &&
           passesPidAndHiddenPowerTests(spreadPid(window.first, window.second), spreadIvs(window.third, window.fourth),
                                        criteria);
}
