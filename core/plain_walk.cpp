// The reference walk over the generator cycle: adoption of candidate seeds, frame counting, dots
// and the match tests, one state per iteration.
#include "core/plain_walk.h"

#include "core/filters.h"
#include "core/generator.h"
#include "core/spread.h"

std::uint64_t runPlainWalk(PlainWalk& walk, const SearchCriteria& criteria, EventBatch& batch,
                           std::uint64_t iterationLimit)
{
    if (walk.finished || iterationLimit == 0) {
        return 0;
    }
    // Locals, so the loop keeps its state in registers.
    std::uint32_t state = walk.state;
    std::uint16_t newest = walk.newest, second = walk.second, third = walk.third, oldest = walk.oldest;
    std::uint32_t frame = walk.frame;
    std::uint16_t countdown = walk.countdown;
    std::uint32_t pendingSeed = walk.pendingSeed, firstSeed = walk.firstSeed, currentSeed = walk.currentSeed;
    // A copy: the loop writes events through a reference, which would otherwise force the
    // criteria to be reloaded on every iteration.
    const SearchCriteria c = criteria;
    const std::uint16_t minDelay = c.minDelay, maxDelay = c.maxDelay;
    std::uint32_t eventCount = batch.count;
    std::uint64_t iterations = 0;
    // Each iteration adds at most a dot and a match, so one starts only while two events fit.
    const std::uint32_t lastRoom = EventBatch::capacity - 2;

    while (eventCount <= lastRoom) {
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
            if ((state & 0x3FFFFFFu) == 0) {
                batch.events[eventCount++].kind = WalkEventKind::dot;
            }
            if (passesIvTest(second, newest, c)) {
                const IvSet ivs = spreadIvs(second, newest);
                const std::uint32_t pid = spreadPid(oldest, third);
                if (passesPidAndHiddenPowerTests(pid, ivs, c)) {
                    WalkEvent& event = batch.events[eventCount++];
                    event.kind = WalkEventKind::match;
                    event.match = SpreadMatch{pid, ivs, currentSeed, frame, lcgPrev(lcgPrev(lcgPrev(state)))};
                }
            }
        }
        oldest = third;
        third = second;
        second = newest;
        state = lcgNext(state);
        newest = lcgOutput(state);
        ++iterations;
        if (state == firstSeed) {
            walk.finished = true;
            break;
        }
        if (iterations == iterationLimit) {
            break;
        }
    }

    batch.count = eventCount;
    walk.state = state;
    walk.newest = newest;
    walk.second = second;
    walk.third = third;
    walk.oldest = oldest;
    walk.frame = frame;
    walk.countdown = countdown;
    walk.pendingSeed = pendingSeed;
    walk.firstSeed = firstSeed;
    walk.currentSeed = currentSeed;
    return iterations;
}
