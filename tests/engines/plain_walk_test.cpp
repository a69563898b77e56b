// The reference walk: seed adoption, frames, attribution, delay bounds and a full batch (whole-cycle
// runs are in ../cycle/plain_walk_cycle_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "core/filters.h"
#include "core/generator.h"
#include "engines/plain_walk.h"
#include "engines/seed_schedule.h"
#include "support/test_support.h"

namespace {

std::vector<WalkEvent> firstEvents(const SearchCriteria& criteria, std::uint64_t iterations)
{
    return plainWalkEvents(startPlainWalk(criteria), iterations);
}

std::uint32_t stateAt(std::uint32_t position) { return lcgAdvance(0, position); }

} // namespace

TEST(PlainWalk, FirstSeedWithDefaultDelaysAndItsFirstFrames)
{
    const SearchCriteria open = openCriteria();
    // The candidate 0x2004025F lies 13757 steps after state 0; the walk starts 4 steps in and
    // adopts it four iterations after finding it.
    const std::vector<SpreadMatch> matches = matchesOf(firstEvents(open, 13757 - 4 + 4 + 2));
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0], (SpreadMatch{0xF2AECEE8u, IvSet{7, 27, 3, 28, 26, 11}, 0x2004025Fu, 1, 0xCEE854E6u}));
    EXPECT_EQ(matches[1].pid, 0x8F67F2AEu);
    EXPECT_EQ(matches[1].seed, 0x2004025Fu);
    EXPECT_EQ(matches[1].frame, 2u);

    SearchCriteria exact = open;
    exact.exactIvs = true;
    exact.targetIvs = IvSet{7, 27, 3, 28, 26, 11};
    const std::vector<SpreadMatch> exactMatches = matchesOf(firstEvents(exact, 13757 + 1));
    ASSERT_EQ(exactMatches.size(), 1u);
    EXPECT_EQ(exactMatches[0], matches[0]);
}

TEST(PlainWalk, DroppedCandidateAndAttributionAcrossItsNeighbours)
{
    SearchCriteria wide = openCriteria();
    wide.minDelay = 0;
    wide.maxDelay = 4095;
    ASSERT_EQ(stateAt(160), 0x381006A0u);
    ASSERT_EQ(stateAt(638), 0x900B07A6u);
    ASSERT_EQ(stateAt(648), 0xE20B0088u);
    ASSERT_EQ(stateAt(649), 0x8A090A5Bu);
    const std::vector<SpreadMatch> matches = matchesOf(firstEvents(wide, 653 - 4 + 1));
    // Window t is the one whose newest output comes from state t; the first is 164.
    ASSERT_EQ(matches.size(), 653u - 164u + 1u);
    EXPECT_EQ(matches.front().seed, 0x381006A0u);
    EXPECT_EQ(matches.front().frame, 1u);
    for (std::uint32_t t = 648; t <= 652; ++t) {
        const SpreadMatch& m = matches[t - 164];
        EXPECT_EQ(m.seed, 0x900B07A6u) << t;
        EXPECT_EQ(m.frame, t - 648 + 7) << t;
        EXPECT_EQ(m.pidLowState, stateAt(t - 3)) << t;
    }
    EXPECT_EQ(matches.back().seed, 0x8A090A5Bu);
    EXPECT_EQ(matches.back().frame, 1u);
}

TEST(PlainWalk, DelayBoundsAreExclusive)
{
    // 0x2004025F (delay 607, 13757 states after state 0) is the first candidate of the default
    // delays. A bound at 607 leaves it out: with other delays in range the walk's first seed is a
    // later candidate, and with none no seed exists at all.
    struct Case { std::uint16_t minDelay, maxDelay; bool adopted; bool anySeed; };
    for (const Case c : {Case{606, 608, true, true}, Case{607, 700, false, true}, Case{500, 607, false, true},
                         Case{607, 608, false, false}, Case{606, 607, false, false}}) {
        SCOPED_TRACE(std::to_string(c.minDelay) + ".." + std::to_string(c.maxDelay));
        SearchCriteria criteria = openCriteria();
        criteria.minDelay = c.minDelay;
        criteria.maxDelay = c.maxDelay;
        EXPECT_EQ(isCandidateSeed(0x2004025Fu, c.minDelay, c.maxDelay), c.adopted);
        const SeedSchedule schedule = makeSeedSchedule(c.minDelay, c.maxDelay);
        ASSERT_EQ(hasSeeds(schedule), c.anySeed);
        const std::vector<SpreadMatch> matches = matchesOf(firstEvents(criteria, 13757 + 1));
        if (c.adopted) {
            EXPECT_EQ(stateAt(schedule.firstSeedPosition), 0x2004025Fu);
            ASSERT_EQ(matches.size(), 1u);
            EXPECT_EQ(matches[0].seed, 0x2004025Fu);
        } else {
            for (const SpreadMatch& m : matches) {
                EXPECT_NE(m.seed, 0x2004025Fu);
            }
            if (c.anySeed) {
                EXPECT_NE(stateAt(schedule.firstSeedPosition), 0x2004025Fu);
                EXPECT_GT(schedule.firstSeedPosition, 13757u);  // the first seed lies beyond it
            }
        }
    }
}

TEST(PlainWalk, SnapshotInTheMiddleContinuesLikeTheWalk)
{
    // Set up at an arbitrary window from the seed schedule, the walk must report what a walk from
    // the start reports there: this ties the schedule to the walk's own adoption rules.
    SearchCriteria wide = openCriteria();
    wide.minDelay = 0;
    wide.maxDelay = 4095;
    const std::vector<SpreadMatch> fromStart = matchesOf(firstEvents(wide, 200000));
    for (const std::uint32_t t : {165u, 650u, 651u, 652u, 653u, 654u, 1000u, 123456u}) {
        const std::vector<SpreadMatch> fromSnapshot = matchesOf(plainEventsFrom(wide, t, 2000));
        const std::size_t offset = t - 164;
        ASSERT_EQ(fromSnapshot.size(), 2000u);
        for (std::size_t i = 0; i < 2000 && offset + i < fromStart.size(); ++i) {
            ASSERT_EQ(fromSnapshot[i], fromStart[offset + i]) << "from window " << t << ", step " << i;
        }
    }
}

// With fewer than two free events the walk must not start an iteration: each may add a dot and
// a match. From window 20000 on (past the first seed) every window matches the open criteria
// and no dot comes for a long way, so each iteration adds exactly one event. A guard behind the
// batch shows any write past its end, and the next run must go on where the last one stopped.
TEST(PlainWalk, StopsBeforeABatchCouldOverflow)
{
    struct GuardedBatch {
        EventBatch batch;
        std::array<unsigned char, 256> guard;
    };
    struct Case { std::uint32_t filled; std::uint64_t iterations; };
    const std::uint32_t capacity = EventBatch::capacity;
    const Case cases[] = {{capacity, 0}, {capacity - 1, 0}, {capacity - 2, 1}, {capacity - 3, 2}, {0, capacity - 1}};
    const SearchCriteria open = openCriteria();
    const std::uint32_t window = 20000;
    for (const Case c : cases) {
        SCOPED_TRACE("batch holding " + std::to_string(c.filled) + " events");
        const auto guarded = std::make_unique<GuardedBatch>();
        guarded->guard.fill(0xA5);
        guarded->batch.count = c.filled;
        PlainWalk walk = plainWalkBefore(open, window);
        EXPECT_EQ(runPlainWalk(walk, guarded->batch), c.iterations);
        EXPECT_EQ(guarded->batch.count, c.filled + c.iterations);
        EXPECT_TRUE(std::all_of(guarded->guard.begin(), guarded->guard.end(), [](unsigned char b) { return b == 0xA5; }));

        guarded->batch.count = 0;
        runPlainWalk(walk, guarded->batch, 1);
        ASSERT_EQ(guarded->batch.count, 1u);
        EXPECT_EQ(guarded->batch.events[0].match.pidLowState, stateAt(window + static_cast<std::uint32_t>(c.iterations) - 3));
    }
}
