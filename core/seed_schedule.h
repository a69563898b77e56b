// Where the seeds of a search lie on the walk, without walking. Positions count steps from
// state 0: the state at position t is lcgAdvance(0, t), and "window t" is the window whose newest
// output is that state's (its PID's low half comes from position t-3).
//
// Whether a state is a candidate seed depends only on its low 24 bits, and the low 24 bits of
// the state at position t depend only on t mod 2^24. So candidates, and the candidates that are
// adopted (those with no other candidate in the three positions after them), repeat with period
// 2^24: a sorted list of residues describes all of them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/tarvex.h"

inline constexpr std::uint32_t seedPeriod = 1u << 24;

struct SeedSchedule {
    // Residues r (0..2^24-1, ascending) such that every position t with t mod 2^24 == r holds an
    // adopted seed. Empty when no state is a candidate.
    std::vector<std::uint32_t> adoptedResidues;
    // Position of the first adopted seed of the walk (the walk's end mark); meaningful only when
    // adoptedResidues is not empty.
    std::uint32_t firstSeedPosition = 0;
};

SeedSchedule makeSeedSchedule(std::uint16_t minDelay, std::uint16_t maxDelay);

inline bool hasSeeds(const SeedSchedule& schedule) { return !schedule.adoptedResidues.empty(); }

// The position of the seed that window t is attributed to: the latest adopted seed c with
// c + 4 <= t, counted cyclically (windows after state 0 go to the last seed before it). The
// window's frame is t - 3 - c (mod 2^32). Requires hasSeeds().
std::uint32_t seedPositionOf(const SeedSchedule& schedule, std::uint32_t windowPosition);

// The walk examines every window except the four whose newest state is the first seed or one of
// the three states after it, in this order: first window firstSeedPosition + 4, then onward
// around the cycle. walkIndexOf gives a window's place in that order (0..2^32-5 for examined
// windows).
inline std::uint32_t firstExaminedWindow(const SeedSchedule& schedule) { return schedule.firstSeedPosition + 4u; }
inline std::uint32_t walkIndexOf(const SeedSchedule& schedule, std::uint32_t windowPosition)
{
    return windowPosition - firstExaminedWindow(schedule);
}
inline constexpr std::uint32_t examinedWindowCount = 0xFFFFFFFCu;  // 2^32 - 4
inline bool isExaminedWindow(const SeedSchedule& schedule, std::uint32_t windowPosition)
{
    return hasSeeds(schedule) && walkIndexOf(schedule, windowPosition) < examinedWindowCount;
}

// A dot goes with every examined window whose state has its low 26 bits zero: exactly the
// windows at positions that are multiples of 2^26 (the state at position 0 is 0).
inline constexpr std::uint32_t dotSpacing = 1u << 26;
inline bool isDotWindow(std::uint32_t windowPosition) { return (windowPosition & (dotSpacing - 1u)) == 0; }
