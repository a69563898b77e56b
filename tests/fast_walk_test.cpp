// The fast walk against the plain walk: the same events in the same order on cycle segments for
// varied criteria, every kernel and buffer sizes that reach every merge path, and on whole runs.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "core/engine.h"
#include "core/fast_walk.h"
#include "core/generator.h"
#include "core/search.h"
#include "core/seed_schedule.h"
#include "support/test_support.h"

namespace {

std::vector<IvKernelKind> supportedKernels()
{
    std::vector<IvKernelKind> kernels;
    for (const IvKernelKind kind : {IvKernelKind::scalar, IvKernelKind::avx2, IvKernelKind::avx512}) {
        if (ivKernelSupported(kind)) {
            kernels.push_back(kind);
        }
    }
    return kernels;
}

std::vector<WalkEvent> fastEvents(const SearchCriteria& criteria, const FastWalkOptions& options)
{
    std::vector<WalkEvent> events;
    const auto batch = std::make_unique<EventBatch>();
    FastWalkHandle run = startFastWalkWith(criteria, options);
    for (bool finished = false; !finished;) {
        batch->count = 0;
        finished = nextFastWalkEvents(*run, criteria, *batch);
        events.insert(events.end(), batch->events.begin(), batch->events.begin() + batch->count);
    }
    return events;
}

// Reports the first difference only: one mismatch tends to shift everything after it.
::testing::AssertionResult sameEvents(const std::vector<WalkEvent>& expected, const std::vector<WalkEvent>& actual)
{
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i) {
        const WalkEvent& e = expected[i];
        const WalkEvent& a = actual[i];
        if (e.kind != a.kind || (e.kind == WalkEventKind::match && !(e.match == a.match))) {
            return ::testing::AssertionFailure()
                   << "event " << i << " differs: expected " << (e.kind == WalkEventKind::dot ? "dot" : "match")
                   << " pid " << e.match.pid << " seed " << e.match.seed << " frame " << e.match.frame << ", got "
                   << (a.kind == WalkEventKind::dot ? "dot" : "match") << " pid " << a.match.pid << " seed "
                   << a.match.seed << " frame " << a.match.frame;
        }
    }
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure() << expected.size() << " events expected, " << actual.size() << " got";
    }
    return ::testing::AssertionSuccess();
}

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
        ASSERT_TRUE(hasSeeds(schedule));
        const std::uint32_t atStateZero = walkIndexOf(schedule, 0);
        const std::uint32_t atDot = walkIndexOf(schedule, 37u * dotSpacing);
        const std::uint32_t randomStart = static_cast<std::uint32_t>(random()) % (examinedWindowCount - length);
        for (const std::uint32_t start : {0u, (1u << 31) - length / 2, examinedWindowCount - length,
                                          atStateZero - length / 2, atDot - 77, randomStart}) {
            const std::vector<WalkEvent> expected =
                plainEventsFrom(criteria, firstExaminedWindow(schedule) + start, length);
            matches += matchesOf(expected).size();
            for (const IvKernelKind kernel : supportedKernels()) {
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
    EXPECT_GT(matches, 500000u);
}

// The plain walk's full event sequence for two loose searches against the fast walk: every
// kernel; passes kept only up to a point, or not at all (second-half blocks swept again); slots
// that hold the passes of about half the blocks (both merges, alternating); and slots too small
// for any block (window by window throughout).
TEST(FastWalkFull, WholeRunsMatchThePlainWalk)
{
    SearchCriteria manyKept;  // about 12 million IV passes, more than are kept; a few thousand matches
    manyKept.targetIvs = IvSet{20, 20, 20, 20, 20, 20};
    manyKept.nature = 3;
    manyKept.minHiddenPower = 70;
    SearchCriteria overflowing;  // about 10^8 IV passes: more than a block's slot holds
    overflowing.targetIvs = IvSet{15, 15, 15, 15, 15, 15};
    overflowing.shiny = true;
    overflowing.trainerId = 12345;
    overflowing.secretId = 54321;
    overflowing.minDelay = 0;
    overflowing.maxDelay = 4095;

    std::vector<FastWalkOptions> manyKeptLayouts;
    for (const IvKernelKind kernel : supportedKernels()) {
        FastWalkOptions options = defaultFastWalkOptions();
        options.kernel = kernel;
        manyKeptLayouts.push_back(options);
    }
    FastWalkOptions nothingKept = defaultFastWalkOptions();
    nothingKept.keptPassCapacity = 0;
    nothingKept.threads = 1;
    manyKeptLayouts.push_back(nothingKept);
    FastWalkOptions halfFit = defaultFastWalkOptions();
    halfFit.slotPassCapacity = 11660;  // the mean number of passes per block
    manyKeptLayouts.push_back(halfFit);

    FastWalkOptions roomy = defaultFastWalkOptions();
    roomy.slotPassCapacity = 1u << 18;
    const std::vector<FastWalkOptions> overflowingLayouts = {defaultFastWalkOptions(), roomy};

    struct Case { SearchCriteria criteria; std::vector<FastWalkOptions> layouts; };
    for (const Case& c : {Case{manyKept, manyKeptLayouts}, Case{overflowing, overflowingLayouts}}) {
        const std::vector<WalkEvent> expected = collectEvents(c.criteria, EngineKind::plainWalk);
        ASSERT_GT(matchesOf(expected).size(), 1000u);
        ASSERT_LT(matchesOf(expected).size(), 30000u);
        for (std::size_t i = 0; i < c.layouts.size(); ++i) {
            EXPECT_TRUE(sameEvents(expected, fastEvents(c.criteria, c.layouts[i]))) << "layout " << i;
        }
    }
}

TEST(FastWalkFull, OpenCriteriaMatchEveryExaminedWindow)
{
    const EventCounts counts = countEvents(openCriteria(), EngineKind::fastWalk);
    EXPECT_EQ(counts.matches, 0xFFFFFFFCull);
    EXPECT_EQ(counts.dots, 64u);
}

TEST(FastWalkFull, NoCandidateMeansNoEvents)
{
    SearchCriteria none = openCriteria();
    none.minDelay = 600;
    none.maxDelay = 601;
    EXPECT_TRUE(collectEvents(none, EngineKind::fastWalk).empty());
}

// Files and console byte for byte, for a search with a handful of matches.
TEST(FastWalkFull, SearchWritesTheSameFilesAsThePlainWalk)
{
    SearchCriteria criteria;
    criteria.targetIvs = IvSet{31, 0, 31, 31, 31, 31};
    criteria.nature = 10;
    struct Output {
        std::string console, text, csv;
        std::uint32_t count = 0;
    };
    const auto search = [&](EngineKind kind) {
        ScopedWorkDir dir;
        std::ostringstream console;
        Output output;
        output.count = searchSpreadsWith(criteria, console, kind);
        output.console = console.str();
        output.text = readFile("Spreads.txt");
        output.csv = readFile("Spreads.csv");
        return output;
    };
    const Output plain = search(EngineKind::plainWalk);
    const Output fast = search(EngineKind::fastWalk);
    EXPECT_GT(plain.count, 0u);
    EXPECT_EQ(fast.count, plain.count);
    EXPECT_EQ(fast.console, plain.console);
    EXPECT_EQ(fast.text, plain.text);
    EXPECT_EQ(fast.csv, plain.csv);
}

} // namespace
