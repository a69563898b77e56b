// Starting, draining and stopping whichever engine a search uses.
#include "core/engine.h"

#include "core/constraint_engine.h"
#include "core/fast_walk.h"

// Never picks the plain walk: the constraint solve when constraintSolveIsCheaper says so for these
// criteria, otherwise the fast walk.
EngineKind chooseEngine(const SearchCriteria& criteria)
{
    if (constraintSolveIsCheaper(criteria)) {
        return EngineKind::constraintSolve;
    }
    return EngineKind::fastWalk;
}

EngineRun startEngine(const SearchCriteria& criteria, EngineKind kind)
{
    EngineRun run;
    run.kind = kind;
    // Only the member for `kind` is started; the others keep their defaults, so stopEngine's
    // resets on them do nothing.
    switch (kind) {
    case EngineKind::plainWalk: run.plain = startPlainWalk(); break;
    case EngineKind::fastWalk: run.fast = startFastWalk(criteria); break;
    case EngineKind::constraintSolve: run.solved = startConstraintSolve(criteria); break;
    }
    return run;
}

void nextEvents(EngineRun& run, const SearchCriteria& criteria, EventBatch& batch)
{
    if (run.finished) {
        return;
    }
    switch (run.kind) {
    case EngineKind::plainWalk:
        runPlainWalk(run.plain, criteria, batch);
        // The plain walk keeps its own end flag; the other two engines return theirs.
        run.finished = run.plain.finished;
        break;
    case EngineKind::fastWalk: run.finished = nextFastWalkEvents(*run.fast, criteria, batch); break;
    case EngineKind::constraintSolve: run.finished = nextConstraintEvents(*run.solved, criteria, batch); break;
    }
}

void stopEngine(EngineRun& run)
{
    // Resetting a handle runs its deleter; the fast walk's deleter stops and joins its workers
    // before the run is freed.
    run.fast.reset();
    run.solved.reset();
    run.finished = true;
}
