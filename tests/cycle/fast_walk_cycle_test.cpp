// The fast walk over the whole generator cycle against the plain walk: every event of loose
// searches with every kernel and buffer layout, open criteria, and a search's console and files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/engine.h"
#include "core/fast_walk.h"
#include "core/search.h"
#include "support/event_checks.h"
#include "support/test_support.h"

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
