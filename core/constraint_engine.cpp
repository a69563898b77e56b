// Placeholder constraint engine: runs the plain walk until the solver replaces it.
#include "core/constraint_engine.h"

#include "core/plain_walk.h"

struct ConstraintRun {
    PlainWalk walk;
};

ConstraintHandle startConstraintSolve(const SearchCriteria&) { return ConstraintHandle(new ConstraintRun); }

void ConstraintRunDeleter::operator()(ConstraintRun* run) const { delete run; }

bool nextConstraintEvents(ConstraintRun& run, const SearchCriteria& criteria, EventBatch& batch)
{
    runPlainWalk(run.walk, criteria, batch);
    return run.walk.finished;
}
