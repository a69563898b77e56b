// The plain walk: the search over the whole generator cycle exactly as the program defines it,
// one state per iteration. It is the reference that every faster engine is tested against.
#pragma once

#include <cstdint>
#include <limits>

#include "core/tarvex.h"
#include "core/walk_events.h"

// The whole state of a walk between two calls. A walk starts at startPlainWalk(); tests may also
// set up a walk in the middle of the cycle, with the values the walk would have there.
struct PlainWalk {
    std::uint32_t state = 0x31B0DDE4u;    // the state whose output is the newest in the window
    std::uint16_t newest = 0x31B0u;       // window, newest output first
    std::uint16_t second = 0x5271u;
    std::uint16_t third = 0xE97Eu;
    std::uint16_t oldest = 0x0000u;
    std::uint32_t frame = 0;              // frame of the window being examined
    std::uint16_t countdown = 0;          // 4..1 while a candidate waits to be adopted
    std::uint32_t pendingSeed = 0;
    std::uint32_t firstSeed = 0;          // 0 until the first adoption; also the end mark
    std::uint32_t currentSeed = 0;
    bool finished = false;
};

// The walk at state 0 advanced four times, before its first iteration.
inline PlainWalk startPlainWalk() { return PlainWalk{}; }

// Runs iterations until the walk ends, `iterationLimit` iterations have run, or the batch has
// fewer than two free events. Appends the dots and matches of those iterations to `batch`, in
// walk order. Returns the number of iterations run. The walk ends (finished = true) when its
// state comes back to the first adopted seed, or to 0 when no seed was ever adopted.
std::uint64_t runPlainWalk(PlainWalk& walk, const SearchCriteria& criteria, EventBatch& batch,
                           std::uint64_t iterationLimit = std::numeric_limits<std::uint64_t>::max());
