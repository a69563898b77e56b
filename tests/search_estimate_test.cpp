// The estimate of a search's size that the console and the page both give before a search: its
// verdict, its words, and the average lines it counts against the lines real searches write.
#include <gtest/gtest.h>

#include "engines/seed_schedule.h"
#include "results/method_frames.h"
#include "results/result_files.h"
#include "search/search_estimate.h"
#include "support/test_support.h"

TEST(SearchEstimate, BigPastAMillionResultsAndNothingWithoutASeed)
{
    struct Case {
        const char* what;
        SearchCriteria criteria;
        bool big;
    };
    SearchCriteria open;
    SearchCriteria noSeed;
    noSeed.minDelay = 600;
    noSeed.maxDelay = 601;
    SearchCriteria reversed;
    reversed.minDelay = 800;
    reversed.maxDelay = 700;
    SearchCriteria oneIv;  // HP at least 1: 31/32 of everything
    oneIv.targetIvs.hp = 1;
    SearchCriteria nature;  // one nature in 25 with HP at least 16: some 86 million
    nature.nature = 3;
    nature.targetIvs.hp = 16;
    SearchCriteria above;  // at least 25 in five IVs: (7/32)^5, some 2 151 000
    above.targetIvs = IvSet{25, 25, 25, 0, 25, 25};
    SearchCriteria below;  // at least 26 in five IVs: (6/32)^5, some 995 000, just under a million
    below.targetIvs = IvSet{26, 26, 26, 0, 26, 26};
    const Case cases[] = {
        {"open", open, true},
        {"no candidate seed", noSeed, false},
        {"a minimum above the maximum", reversed, false},
        {"one IV at least 1", oneIv, true},
        {"a nature", nature, true},
        {"five IVs at least 25", above, true},
        {"five IVs at least 26", below, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SearchEstimate estimate = estimateSearch(c.criteria);
        EXPECT_EQ(estimate.big, c.big) << estimate.matches;
        EXPECT_EQ(estimate.big, estimate.matches > bigSearchMatches || estimate.textBytes + estimate.csvBytes > bigSearchBytes);
        EXPECT_DOUBLE_EQ(estimate.textBytes, estimate.matches * averageTextLineBytes);
        EXPECT_DOUBLE_EQ(estimate.csvBytes, estimate.matches * averageCsvLineBytes);
    }
    EXPECT_EQ(estimateSearch(noSeed).matches, 0.0);
    EXPECT_EQ(estimateSearch(open).matches, double{examinedWindowCount});
}

TEST(SearchEstimate, TheConsoleLine)
{
    struct Case {
        SearchEstimate estimate;
        const char* line;
    };
    const Case cases[] = {
        {{4294967292.0, 4294967292.0 * 167, 4294967292.0 * 64, true},
         "This search is expected to give about 4,294,967,292 results: Spreads.txt about 717.3 GB and Spreads.csv "
         "about 274.9 GB. Ctrl-C stops it."},
        {{1234567.5, 999.96e6, 1e9, true},
         "This search is expected to give about 1,234,568 results: Spreads.txt about 1000.0 MB and Spreads.csv "
         "about 1.0 GB. Ctrl-C stops it."},
        {{999.4, 12345, 10, false},
         "This search is expected to give about 999 results: Spreads.txt about 0.1 MB and Spreads.csv about 0.1 MB. "
         "Ctrl-C stops it."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bigSearchLine(c.estimate), c.line);
    }
}

// The averages that turn a count into sizes, against the lines of a real search: a change in the
// lines' layout that moves them far shows here.
TEST(SearchEstimate, TheAverageLinesAreThoseOfARealSearch)
{
    SearchCriteria criteria;
    criteria.targetIvs = IvSet{30, 30, 30, 30, 30, 30};
    double textBytes = 0;
    double csvBytes = 0;
    const std::vector<SpreadMatch> matches = matchesOf(engineEvents(criteria, chooseEngine(criteria, processHost())));
    ASSERT_GT(matches.size(), 100u);
    for (const SpreadMatch& m : matches) {
        MethodFrames frames;
        findMethodFrames(m.pid, m.frame, m.pidLowState, frames);
        textBytes += static_cast<double>(formatTextResult(m.pid, m.ivs, m.seed, frames).size() + 2);
        csvBytes += static_cast<double>(formatCsvResult(m.pid, m.ivs, m.seed, frames).size() + 2);
    }
    const double count = static_cast<double>(matches.size());
    EXPECT_NEAR(textBytes / count, averageTextLineBytes, averageTextLineBytes / 10);
    EXPECT_NEAR(csvBytes / count, averageCsvLineBytes, averageCsvLineBytes / 10);
}
