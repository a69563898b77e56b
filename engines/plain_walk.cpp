// The reference walk over the generator cycle: adoption of candidate seeds, frame counting, dots
// and the match tests, one state per iteration.
#include "engines/plain_walk.h"

#include "core/filters.h"
#include "core/generator.h"
#include "core/spread.h"
#include "engines/seed_schedule.h"
#include "engines/window_match.h"

std::uint64_t runPlainWalk(PlainWalk& walk, EventBatch& batch, std::uint64_t iterationLimit)
{
    // Locals, so the loop keeps its state in registers; the criteria are copied because the
    // loop writes events through a reference, which would otherwise force them to be reloaded
    // on every iteration.
    const SearchCriteria c = walk.criteria;
    const std::uint16_t minDelay = c.minDelay, maxDelay = c.maxDelay;
    std::uint32_t state = walk.state;
    std::uint16_t first = walk.first, second = walk.second, third = walk.third, fourth = walk.fourth;
    std::uint32_t frame = walk.frame;
    std::uint16_t countdown = walk.countdown;
    std::uint32_t pendingSeed = walk.pendingSeed, firstSeed = walk.firstSeed, currentSeed = walk.currentSeed;
    std::uint32_t eventCount = batch.count;
    std::uint64_t iterations = 0;
    bool finished = walk.finished;

    while (!finished && iterations < iterationLimit && hasRoomForWindow(eventCount)) {
        ++frame;
        if (countdown != 0 && --countdown == 0) {
            currentSeed = pendingSeed;
            frame = 1;
            if (firstSeed == 0) {
                firstSeed = pendingSeed;
            }
        }
        if (isCandidateSeed(state, minDelay, maxDelay)) {
            countdown = 4;
            pendingSeed = state;
        }
        if (firstSeed != 0) {
            if (isDotState(state)) {
                batch.events[eventCount++].kind = WalkEventKind::dot;
            }
            if (passesLiteralTests(c, SpreadWindow{first, second, third, fourth})) {
                WalkEvent& event = batch.events[eventCount++];
                event.kind = WalkEventKind::match;
                event.match = matchOfWindow(windowEndingAt(state), currentSeed, frame);
            }
        }
        first = second;
        second = third;
        third = fourth;
        state = lcgNext(state);
        fourth = lcgOutput(state);
        ++iterations;
        finished = state == firstSeed;
    }

    batch.count = eventCount;
    walk.state = state;
    walk.first = first;
    walk.second = second;
    walk.third = third;
    walk.fourth = fourth;
    walk.frame = frame;
    walk.countdown = countdown;
    walk.pendingSeed = pendingSeed;
    walk.firstSeed = firstSeed;
    walk.currentSeed = currentSeed;
    walk.finished = finished;
    return iterations;
}

PlainWalk startPlainWalkAt(const SearchCriteria& criteria, const SeedSchedule& schedule, std::uint32_t t)
{
    PlainWalk walk = startPlainWalk(criteria);
    if (walkIndexOf(schedule, t) == 0) {
        // The first examined window: walk the warm-up for real.
        EventBatch batch;
        runPlainWalk(walk, batch, schedule.firstSeedPosition);
        return walk;
    }
    walk.state = lcgStateAt(t);
    walk.fourth = lcgOutput(walk.state);
    walk.third = lcgOutput(lcgStateAt(t - 1));
    walk.second = lcgOutput(lcgStateAt(t - 2));
    walk.first = lcgOutput(lcgStateAt(t - 3));
    const std::uint32_t seed = seedPositionOf(schedule, t - 1);
    walk.currentSeed = lcgStateAt(seed);
    walk.frame = t - 1 - 3 - seed;
    walk.firstSeed = lcgStateAt(schedule.firstSeedPosition);
    // A candidate found in the last four iterations is still pending: countdown 4 after its own
    // iteration, one less after each later one.
    for (std::uint32_t back = 1; back <= 4; ++back) {
        const std::uint32_t candidate = lcgStateAt(t - back);
        if (isCandidateSeed(candidate, criteria.minDelay, criteria.maxDelay)) {
            walk.pendingSeed = candidate;
            walk.countdown = static_cast<std::uint16_t>(5 - back);
            break;
        }
    }
    return walk;
}
