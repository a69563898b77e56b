// Seed and frame of a window from the seed schedule.
#include "core/window_match.h"

SpreadMatch scheduledMatch(SeedCursor& seeds, const SeedSchedule& schedule, std::uint32_t walkIndex,
                           std::uint32_t fourthState)
{
    advanceSeedCursor(seeds, schedule, walkIndex);
    if (!seeds.seedStateKnown) {
        seeds.seedState = lcgStateAt(seeds.seedPosition);
        seeds.seedStateKnown = true;
    }
    // Frames count from the seed to the window's first output, three steps before its fourth.
    const std::uint32_t windowPosition = firstExaminedWindow(schedule) + walkIndex;
    return matchOfWindow(windowEndingAt(fourthState), seeds.seedState, windowPosition - 3u - seeds.seedPosition);
}
