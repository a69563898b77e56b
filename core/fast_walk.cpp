// Placeholder fast walk: runs the plain walk until the block engine replaces it.
#include "core/fast_walk.h"

#include "core/plain_walk.h"

struct FastWalkRun {
    PlainWalk walk;
};

FastWalkHandle startFastWalk(const SearchCriteria&) { return FastWalkHandle(new FastWalkRun); }

void FastWalkRunDeleter::operator()(FastWalkRun* run) const
{
    stopFastWalk(*run);
    delete run;
}

bool nextFastWalkEvents(FastWalkRun& run, const SearchCriteria& criteria, EventBatch& batch)
{
    runPlainWalk(run.walk, criteria, batch);
    return run.walk.finished;
}

void stopFastWalk(FastWalkRun&) {}
