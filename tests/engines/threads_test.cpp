// The worker pool that the fast walk and the ID search run on: each job on its own index, once,
// and every one ended when the pool is joined.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engines/threads.h"

TEST(WorkerPool, RunsEachJobOnceAndJoinsThemAll)
{
    for (const unsigned count : {0u, 1u, 5u}) {
        std::vector<std::atomic<int>> runs(count);
        WorkerPool pool(count, [&](unsigned job) { ++runs[job]; });
        // A machine that refuses threads gives fewer; this one gives them all.
        EXPECT_EQ(pool.size(), count);
        pool.join();
        EXPECT_EQ(pool.size(), 0u);
        for (unsigned job = 0; job < count; ++job) {
            EXPECT_EQ(runs[job].load(), 1) << "job " << job << " of " << count;
        }
    }
}

TEST(WorkerPool, ItsEndWaitsForEveryJob)
{
    std::atomic<int> ended{0};
    {
        const WorkerPool pool(4, [&](unsigned) { ++ended; });
    }
    EXPECT_EQ(ended.load(), 4);
}
