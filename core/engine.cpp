// Starting, draining and stopping whichever engine a search uses.
#include "core/engine.h"

EngineKind chooseEngine(const SearchCriteria&) { return EngineKind::plainWalk; }

EngineRun startEngine(const SearchCriteria&, EngineKind kind)
{
    EngineRun run;
    run.kind = kind;
    run.plain = startPlainWalk();
    return run;
}

void nextEvents(EngineRun& run, const SearchCriteria& criteria, EventBatch& batch)
{
    switch (run.kind) {
    case EngineKind::plainWalk:
        runPlainWalk(run.plain, criteria, batch);
        run.finished = run.plain.finished;
        break;
    }
}

void stopEngine(EngineRun& run) { run.finished = true; }
