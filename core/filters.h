// The tests a window must pass to be a match, in the order the search applies them, and the
// candidate-seed test. Every engine uses these, so they all agree on what matches.
#pragma once

#include <cstdint>

#include "core/spread.h"
#include "core/tarvex.h"

// Candidate seed: bits 12-15 zero (delay below 4096), hour byte (bits 16-23) below 24, and the
// delay (bits 0-11) strictly between the two bounds. Bits 24-31 are not looked at.
constexpr bool isCandidateSeed(std::uint32_t state, std::uint16_t minDelay, std::uint16_t maxDelay)
{
    const std::uint32_t delay = state & 0xFFFu;
    return (state & 0xF000u) == 0 && ((state >> 16) & 0xFFu) < 24u && delay < maxDelay && delay > minDelay;
}

// Test 1: every IV at least (or, in exact mode, equal to) its target, compared as 16-bit values.
constexpr bool passesIvTest(const IvSet& ivs, const SearchCriteria& criteria)
{
    const IvSet& t = criteria.targetIvs;
    if (criteria.exactIvs) {
        return ivs == t;
    }
    return ivs.hp >= t.hp && ivs.attack >= t.attack && ivs.defense >= t.defense && ivs.speed >= t.speed &&
           ivs.specialAttack >= t.specialAttack && ivs.specialDefense >= t.specialDefense;
}

// Test 1 on the window's third and fourth outputs, before any IV is unpacked: each IV is read
// only when the IVs before it passed.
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
    if (criteria.minHiddenPower >= 30) {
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
