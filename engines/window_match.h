// The one place where a window's states become a match: the spread decoded from the four states
// in generation order, with the seed and frame the walk attributes it to.
#pragma once

#include <cstdint>

#include "core/generator.h"
#include "engines/seed_schedule.h"
#include "core/spread.h"
#include "core/tarvex.h"
#include "kernels/window_predicate.h"

// The window's spread, attributed to `seed` at Method 1 frame `frame`.
constexpr SpreadMatch matchOfWindow(const WindowStates& window, std::uint32_t seed, std::uint32_t frame)
{
    return SpreadMatch{spreadPid(lcgOutput(window.first), lcgOutput(window.second)),
                       spreadIvs(lcgOutput(window.third), lcgOutput(window.fourth)), seed, frame, window.first};
}

// The match of the window at walk index `walkIndex`, whose fourth state is `fourthState`, with
// the seed and frame the schedule gives it. Matches must come in walk order: the cursor follows
// the seeds along them. Inline: the merge (engines/walk_merge.h) builds every match of a dense
// search with it.
inline SpreadMatch scheduledMatch(SeedCursor& seeds, const SeedSchedule& schedule, std::uint32_t walkIndex,
                                  std::uint32_t fourthState)
{
    advanceSeedCursor(seeds, schedule, walkIndex);
    if (!seeds.seedStateKnown) [[unlikely]] {
        seeds.seedState = lcgStateAt(seeds.seedPosition);
        seeds.seedStateKnown = true;
    }
    // Frames count from the seed to the window's first output, three steps before its fourth.
    const std::uint32_t windowPosition = firstExaminedWindow(schedule) + walkIndex;
    return matchOfWindow(windowEndingAt(fourthState), seeds.seedState, windowPosition - 3u - seeds.seedPosition);
}
