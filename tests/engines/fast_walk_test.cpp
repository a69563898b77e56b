// The fast walk against the plain walk on cycle segments: the same events in the same order for
// criteria of every kind, under every kernel and with layouts that reach every path of the merge
// (blocks scanned again in pieces, a ring that wraps, no worker threads at all).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engines/fast_walk.h"
#include "engines/seed_schedule.h"
#include "support/agreement_criteria.h"
#include "support/test_support.h"

namespace {

SearchCriteria randomCriteria(std::mt19937& random)
{
    SearchCriteria c;
    c.exactIvs = random() % 4 == 0;
    const std::uint32_t ceiling = std::array<std::uint32_t, 3>{1, 8, 20}[random() % 3];
    for (std::uint16_t* target : {&c.targetIvs.hp, &c.targetIvs.attack, &c.targetIvs.defense, &c.targetIvs.speed,
                                  &c.targetIvs.specialAttack, &c.targetIvs.specialDefense}) {
        *target = static_cast<std::uint16_t>(c.exactIvs ? (random() % 4 == 0 ? random() % 32 : 0) : random() % ceiling);
    }
    c.nature = random() % 3 == 0 ? static_cast<std::int32_t>(random() % 25) : -1;
    c.shiny = random() % 5 == 0;
    c.trainerId = static_cast<std::uint16_t>(random());
    c.secretId = static_cast<std::uint16_t>(random());
    c.minHiddenPower = random() % 3 == 0 ? static_cast<std::uint16_t>(30 + random() % 41) : 0;
    c.hiddenPowerTypeIndex = random() % 2 == 0 ? static_cast<std::int32_t>(random() % 16) : -1;
    struct Delays { std::uint16_t minDelay, maxDelay; };
    const Delays delays = std::array<Delays, 6>{Delays{595, 735}, Delays{0, 4095}, Delays{606, 608},
                                                Delays{4093, 65535}, Delays{0, 2}, Delays{1200, 1207}}[random() % 6];
    c.minDelay = delays.minDelay;
    c.maxDelay = delays.maxDelay;
    return c;
}

} // namespace

TEST(FastWalk, SegmentsMatchThePlainWalk)
{
    std::mt19937 random(5);
    // The kernel agreement table, the open criteria (every window passes, with the default
    // delays, every delay and a single one), and random criteria.
    std::vector<SearchCriteria> table;
    for (const AgreementCriteria& kind : agreementCriteria()) {
        table.push_back(kind.criteria);
    }
    SearchCriteria open = openCriteria();
    table.push_back(open);
    open.minDelay = 0;
    open.maxDelay = 4095;
    table.push_back(open);
    open.minDelay = 606;
    open.maxDelay = 608;
    table.push_back(open);
    for (int i = 0; i < 12; ++i) {
        table.push_back(randomCriteria(random));
    }
    // Small blocks so a segment spans several and the ring wraps; slots far below the block size
    // so loose criteria make the merge scan blocks again, piece by piece.
    FastWalkOptions small;
    small.blockWindows = 1u << 12;
    small.slotPassCapacity = 1u << 8;
    small.ringSlots = 3;
    small.threads = 2;
    FastWalkOptions wide;
    wide.blockWindows = 1u << 15;
    FastWalkOptions alone = small;  // no workers: the merge scans each block itself
    alone.threads = 0;
    FastWalkOptions crowded = small;  // far more workers than this machine has processors
    crowded.threads = 16;

    constexpr std::uint32_t length = 30000;
    std::uint64_t matches = 0;
    for (std::size_t ci = 0; ci < table.size(); ++ci) {
        const SearchCriteria& criteria = table[ci];
        const SeedSchedule schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
        ASSERT_TRUE(hasSeeds(schedule));
        const std::uint32_t atStateZero = walkIndexOf(schedule, 0);
        const std::uint32_t atDot = walkIndexOf(schedule, 37u * dotSpacing);
        const std::uint32_t randomStart = static_cast<std::uint32_t>(random()) % (examinedWindowCount - length);
        for (const std::uint32_t start : {0u, (1u << 31) - length / 2, examinedWindowCount - length,
                                          atStateZero - length / 2, atDot - 77, randomStart}) {
            const std::vector<WalkEvent> expected =
                plainEventsFrom(criteria, firstExaminedWindow(schedule) + start, length);
            matches += matchesOf(expected).size();
            for (const WindowKernel* kernel : supportedKernels()) {
                for (FastWalkOptions options : {small, wide, alone, crowded}) {
                    options.kernel = kernel;
                    options.firstWalkIndex = start;
                    options.walkCount = length;
                    ASSERT_TRUE(sameEvents(expected, fastWalkEvents(criteria, options)))
                        << "criteria " << ci << ", walk index " << start << ", kernel " << kernel->name
                        << ", blocks of " << options.blockWindows << ", " << options.threads << " workers";
                }
            }
        }
    }
    EXPECT_GT(matches, 500000u);
}

TEST(FastWalk, NoCandidateMeansNoEvents)
{
    SearchCriteria none = openCriteria();
    none.minDelay = 600;
    none.maxDelay = 601;
    EXPECT_TRUE(engineEvents(none, EngineKind::fastWalk).empty());
}

TEST(FastWalk, RunsWithTheBuffersAndThreadsItGets)
{
    // A slot capacity below the smallest is raised to it, and one above a block's windows is
    // lowered to them; a run with more workers than blocks starts one per block, and the ring
    // has two slots per worker, never more than there are blocks.
    SearchCriteria criteria = openCriteria();
    FastWalkOptions options;
    options.walkCount = 5000;
    options.blockWindows = 1u << 12;
    options.slotPassCapacity = 1;
    options.threads = 8;
    const FastWalkHandle run = startFastWalk(compileCriteria(criteria), options);
    const FastWalkLayout layout = fastWalkLayout(*run);
    EXPECT_EQ(layout.slotPassCapacity, 256u);
    EXPECT_EQ(layout.workers, 2u);
    EXPECT_EQ(layout.ringSlots, 2u);

    options.walkCount = 1u << 20;
    options.slotPassCapacity = 0xFFFFFFFFu;  // would wrap the scratch size if taken as it is
    options.ringSlots = 1;
    options.threads = 3;
    const FastWalkHandle wide = startFastWalk(compileCriteria(criteria), options);
    const FastWalkLayout wideLayout = fastWalkLayout(*wide);
    EXPECT_EQ(wideLayout.slotPassCapacity, 1u << 12);
    EXPECT_EQ(wideLayout.workers, 3u);
    EXPECT_EQ(wideLayout.ringSlots, 6u);
}
