// The fast walk against the plain walk: the same events in the same order on cycle segments for
// varied criteria, every kernel and buffer sizes that reach every merge path (whole runs are in
// cycle/fast_walk_cycle_test.cpp).
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "core/engine.h"
#include "core/fast_walk.h"
#include "core/generator.h"
#include "core/seed_schedule.h"
#include "support/event_checks.h"
#include "support/test_support.h"

namespace {

SearchCriteria randomCriteria(std::mt19937& random)
{
    SearchCriteria c;
    c.exactIvs = random() % 4 == 0;
    const std::uint32_t ceiling = std::array<std::uint32_t, 3>{1, 8, 20}[random() % 3];
    // Each target comes from 0..ceiling-1, so a ceiling of 1 makes all six zero; under exactIvs a
    // target is zero three times in four and otherwise any of 0..31.
    for (std::uint16_t* target : {&c.targetIvs.hp, &c.targetIvs.attack, &c.targetIvs.defense, &c.targetIvs.speed,
                                  &c.targetIvs.specialAttack, &c.targetIvs.specialDefense}) {
        *target = static_cast<std::uint16_t>(c.exactIvs ? (random() % 4 == 0 ? random() % 32 : 0) : random() % ceiling);
    }
    c.nature = random() % 3 == 0 ? static_cast<std::int32_t>(random() % 25) : -1;
    c.shiny = random() % 5 == 0;
    c.trainerId = static_cast<std::uint16_t>(random());
    c.secretId = static_cast<std::uint16_t>(random());
    // A third of the time the hidden power floor is drawn from 30..70; otherwise it stays at 0.
    c.minHiddenPower = random() % 3 == 0 ? static_cast<std::uint16_t>(30 + random() % 41) : 0;
    c.hiddenPowerTypeIndex = random() % 2 == 0 ? static_cast<std::int32_t>(random() % 16) : -1;
    struct Delays { std::uint16_t minDelay, maxDelay; };
    // Both delay bounds are exclusive, so {0, 2} and {606, 608} each admit one delay, and {4093,
    // 65535} reaches past 4095.
    const Delays delays = std::array<Delays, 6>{Delays{595, 735}, Delays{0, 4095}, Delays{606, 608},
                                                Delays{4093, 65535}, Delays{0, 2}, Delays{1200, 1207}}[random() % 6];
    c.minDelay = delays.minDelay;
    c.maxDelay = delays.maxDelay;
    return c;
}

TEST(FastWalk, SegmentsMatchThePlainWalk)
{
    std::mt19937 random(5);
    std::vector<SearchCriteria> table;
    SearchCriteria open = openCriteria();
    table.push_back(open);
    open.minDelay = 0;
    open.maxDelay = 4095;
    table.push_back(open);
    open.minDelay = 606;  // a single delay
    open.maxDelay = 608;
    table.push_back(open);
    // The hp target of 40 lies above the 0..31 that the random criteria draw.
    SearchCriteria none = openCriteria();
    none.targetIvs.hp = 40;
    table.push_back(none);
    for (int i = 0; i < 10; ++i) {
        table.push_back(randomCriteria(random));
    }
    // Small blocks so a segment spans several and the ring wraps; a slot capacity below the
    // block size so loose criteria take the window-by-window merge.
    FastWalkOptions small = defaultFastWalkOptions();
    small.blockWindows = 1u << 12;
    small.slotPassCapacity = 1u << 10;
    small.ringSlots = 3;
    small.threads = 2;
    FastWalkOptions wide = defaultFastWalkOptions();
    wide.blockWindows = 1u << 15;

    constexpr std::uint32_t length = 30000;
    std::uint64_t matches = 0;
    for (std::size_t ci = 0; ci < table.size(); ++ci) {
        const SearchCriteria& criteria = table[ci];
        const SeedSchedule schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
        // The comparison needs a walk to exist, so every table entry must have at least one
        // candidate seed.
        ASSERT_TRUE(hasSeeds(schedule));
        const std::uint32_t atStateZero = walkIndexOf(schedule, 0);
        const std::uint32_t atDot = walkIndexOf(schedule, 37u * dotSpacing);
        // The modulus keeps a random segment of length windows inside the examined range.
        const std::uint32_t randomStart = static_cast<std::uint32_t>(random()) % (examinedWindowCount - length);
        // The starts are the first window, a segment straddling 2^31, the last full segment, one
        // straddling state 0, one 77 windows before a dot, and a random one.
        for (const std::uint32_t start : {0u, (1u << 31) - length / 2, examinedWindowCount - length,
                                          atStateZero - length / 2, atDot - 77, randomStart}) {
            // Walk index start is window firstExaminedWindow + start, so the plain walk is run
            // from that window for the same length.
            const std::vector<WalkEvent> expected =
                plainEventsFrom(criteria, firstExaminedWindow(schedule) + start, length);
            matches += matchesOf(expected).size();
            for (const IvKernelKind kernel : supportedKernels()) {
                // options is a copy, so setting the kernel and segment leaves small and wide
                // unchanged for the next pass.
                for (FastWalkOptions options : {small, wide}) {
                    options.kernel = kernel;
                    options.firstWalkIndex = start;
                    options.walkCount = length;
                    ASSERT_TRUE(sameEvents(expected, fastEvents(criteria, options)))
                        << "criteria " << ci << ", walk index " << start << ", kernel " << ivKernelName(kernel)
                        << ", blocks of " << options.blockWindows;
                }
            }
        }
    }
    // A floor on the total keeps the comparisons from passing on segments that have nearly no
    // events.
    EXPECT_GT(matches, 500000u);
}

TEST(FastWalk, NoCandidateMeansNoEvents)
{
    SearchCriteria none = openCriteria();
    // With exclusive bounds, 600..601 admits no delay, so no seed is ever adopted.
    none.minDelay = 600;
    none.maxDelay = 601;
    EXPECT_TRUE(collectEvents(none, EngineKind::fastWalk).empty());
}

} // namespace
