// The plain walk: the search over the whole generator cycle exactly as the program defines it,
// one state per iteration. It is the reference that every faster engine is tested against, and
// it allocates nothing.
#pragma once

#include <cstdint>
#include <limits>

#include "engines/seed_schedule.h"
#include "core/tarvex.h"
#include "engines/walk_events.h"

// The whole state of a walk between two calls. A walk starts at startPlainWalk(); tests may also
// set up a walk in the middle of the cycle, with the values the walk would have there.
struct PlainWalk {
    SearchCriteria criteria;
    std::uint32_t state = 0x31B0DDE4u;  // the state whose output is the window's fourth
    // The window's outputs in generation order: the PID's low and high halves, then the IVs.
    std::uint16_t first = 0x0000u;
    std::uint16_t second = 0xE97Eu;
    std::uint16_t third = 0x5271u;
    std::uint16_t fourth = 0x31B0u;
    std::uint32_t frame = 0;      // frame of the window being examined
    std::uint16_t countdown = 0;  // 4..1 while a candidate waits to be adopted
    std::uint32_t pendingSeed = 0;
    std::uint32_t firstSeed = 0;  // 0 until the first adoption; also the end mark
    std::uint32_t currentSeed = 0;
    bool finished = false;
};

// The walk for these criteria at state 0 advanced four times, before its first iteration.
inline PlainWalk startPlainWalk(const SearchCriteria& criteria)
{
    PlainWalk walk;
    walk.criteria = criteria;
    return walk;
}

// The walk as it stands at the start of the iteration that examines window t, set up from the
// seed schedule of the criteria' delays instead of walking there; window t must be one the walk
// examines. From there on the walk follows its own rules. For tests and segment references.
PlainWalk startPlainWalkAt(const SearchCriteria& criteria, const SeedSchedule& schedule, std::uint32_t windowPosition);

// Runs iterations while the batch has room for one window's events, until the walk ends or
// `iterationLimit` iterations have run. Appends the dots and matches of those iterations to
// `batch`, in walk order, and returns the number of iterations run. The walk ends (finished =
// true) when its state comes back to the first adopted seed, or to 0 when no seed was ever
// adopted.
std::uint64_t runPlainWalk(PlainWalk& walk, EventBatch& batch,
                           std::uint64_t iterationLimit = std::numeric_limits<std::uint64_t>::max());
