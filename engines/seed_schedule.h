// Where the seeds of a search lie on the walk, without walking. Positions count steps from
// state 0: the state at position t is lcgAdvance(0, t), and "window t" is the window whose newest
// output is that state's (its PID's low half comes from position t-3).
//
// Whether a state is a candidate seed depends only on its low 24 bits, and the low 24 bits of
// the state at position t depend only on t mod 2^24. So candidates, and the candidates that are
// adopted (those with no other candidate in the three positions after them), repeat with period
// 2^24: a sorted list of residues describes all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/filters.h"
#include "core/seed_layout.h"

// The candidate test reads bits 0-23 only: the bits below the top byte.
inline constexpr std::uint32_t seedPeriod = 1u << seedTopByteShift;

// adoptedResidues is indexed in buckets of the residues that share their bits above a
// candidate's delay.
inline constexpr unsigned seedBucketShift = candidateDelayBits;
inline constexpr std::uint32_t seedBucketCount = seedPeriod >> seedBucketShift;

struct SeedSchedule {
    // Residues r (0..2^24-1, ascending) such that every position t with t mod 2^24 == r holds an
    // adopted seed. Empty when no state is a candidate.
    std::vector<std::uint32_t> adoptedResidues;
    // Position of the first adopted seed of the walk (the walk's end mark); meaningful only when
    // adoptedResidues is not empty.
    std::uint32_t firstSeedPosition = 0;
    // An index into adoptedResidues by their top bits: the residues r with r >> seedBucketShift
    // == b are adoptedResidues[bucketStarts[b] .. bucketStarts[b + 1]) (seedBucketCount + 1
    // entries), so a search looks at one bucket.
    std::vector<std::uint32_t> bucketStarts;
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
// windows at positions that are multiples of 2^26 (the state at position 0 is 0). Every engine
// reads the rule here.
inline constexpr std::uint32_t dotSpacing = 1u << 26;
inline constexpr std::uint32_t dotPositions = static_cast<std::uint32_t>((std::uint64_t{1} << 32) / dotSpacing);
constexpr bool isDotState(std::uint32_t state) { return (state & (dotSpacing - 1u)) == 0; }

// Follows the seeds along windows handed out in walk order: the seed of each window without a
// search per window. Moving it costs one step per seed passed on the way.
struct SeedCursor {
    std::size_t residueIndex = 0;  // the current seed's entry in adoptedResidues
    std::uint32_t seedPosition = 0;
    std::uint32_t seedState = 0;
    bool seedStateKnown = false;
    std::uint64_t nextTakeover = 0;  // walk index of the first window of the next seed
};

// The cursor on the seed of the window at walk index `walkIndex`. Requires hasSeeds().
SeedCursor seedCursorAt(const SeedSchedule& schedule, std::uint32_t walkIndex);

// The steps from the seed at adoptedResidues[index] to the next adopted seed, cyclically.
inline std::uint32_t seedGapAfter(const SeedSchedule& schedule, std::size_t index)
{
    const std::vector<std::uint32_t>& residues = schedule.adoptedResidues;
    return index + 1 < residues.size() ? residues[index + 1] - residues[index] : residues[0] + seedPeriod - residues[index];
}

// Moves the cursor to the seed of the window at `walkIndex`, which must not lie before the
// windows it was moved to so far. Near seeds are stepped over one by one; for a far window the
// cursor is set up anew by a search.
inline void advanceSeedCursor(SeedCursor& cursor, const SeedSchedule& schedule, std::uint32_t walkIndex)
{
    for (int step = 0; walkIndex >= cursor.nextTakeover; ++step) {
        if (step == 16) {
            cursor = seedCursorAt(schedule, walkIndex);
            return;
        }
        cursor.seedPosition += seedGapAfter(schedule, cursor.residueIndex);
        cursor.residueIndex = cursor.residueIndex + 1 < schedule.adoptedResidues.size() ? cursor.residueIndex + 1 : 0;
        cursor.seedStateKnown = false;
        cursor.nextTakeover += seedGapAfter(schedule, cursor.residueIndex);
    }
}
