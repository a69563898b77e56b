// The reference walk over the whole generator cycle: with no candidate seed it examines
// nothing, and with open criteria every examined window matches.
#include <gtest/gtest.h>

#include "engines/plain_walk.h"
#include "support/test_support.h"

TEST(PlainWalkFull, NoCandidateMeansNothingExamined)
{
    SearchCriteria none = openCriteria();
    none.minDelay = 600;
    none.maxDelay = 601;
    PlainWalk walk = startPlainWalk(none);
    EventBatch batch;
    std::uint64_t iterations = 0;
    while (!walk.finished) {
        batch.count = 0;
        iterations += runPlainWalk(walk, batch);
        ASSERT_EQ(batch.count, 0u);
    }
    EXPECT_EQ(iterations, 0xFFFFFFFCull);
}

TEST(PlainWalkFull, OpenCriteriaMatchEveryExaminedWindow)
{
    const EventCounts counts = countEvents(openCriteria(), EngineKind::plainWalk);
    EXPECT_EQ(counts.matches, 0xFFFFFFFCull);
    EXPECT_EQ(counts.dots, 64u);
}
