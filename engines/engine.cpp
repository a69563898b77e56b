// Choosing, starting and draining whichever engine a search uses.
#include "engines/engine.h"

#include <algorithm>
#include <new>

#include "engines/threads.h"
#include "kernels/window_predicate.h"

namespace {

// The constraint engine keeps its matches in a list: chosen only when the expected matches fit
// well within its limit, so the list never has to give up on criteria the estimate gets right.
constexpr double listedMatchesBudget = double{constraintMatchLimit / 4};

double expectedMatches(const WindowTest& test) { return windowPassShare(test) * double{examinedWindowCount}; }

// The costs weighed are measured by bench/engine_costs_bench: the constraint engine's in
// constraintCosts (constraint_engine.h), a window scanned by one thread in the kernel table.
EngineKind chosenEngine(const WindowTest& test, const EngineHost& host)
{
    const std::uint64_t ivPairs = *pairsToSolve(test, ConstraintAxis::ivPair);
    const std::optional<std::uint64_t> pidPairs = pairsToSolve(test, ConstraintAxis::pidPair);
    const bool pidAxis = pidPairs && *pidPairs < ivPairs;
    const double constraintCost = constraintSolveNanoseconds(pidAxis ? *pidPairs : ivPairs);
    // Without workers the run's own thread scans; with them the merge mostly waits.
    const double threads = std::max(1u, host.workers);
    const double walkCost = double{examinedWindowCount} * nanosecondsPerWindow(*host.kernel, test) / threads;
    if (constraintCost < walkCost && expectedMatches(test) <= listedMatchesBudget) {
        return pidAxis ? EngineKind::pidPairs : EngineKind::ivPairs;
    }
    return EngineKind::fastWalk;
}

EngineRun startCompiled(const CompiledCriteria& compiled, EngineKind kind, const EngineHost& host)
{
    const auto starting = [&](EngineKind tried) {
        if (host.startingEngine != nullptr) {
            host.startingEngine(tried);
        }
    };
    if (kind == EngineKind::ivPairs || kind == EngineKind::pidPairs) {
        try {
            starting(kind);
            ConstraintHandle solved =
                startConstraintSolve(compiled, kind == EngineKind::ivPairs ? ConstraintAxis::ivPair : ConstraintAxis::pidPair);
            if (constraintOutcome(*solved) == ConstraintOutcome::solved) {
                return EngineRun{std::move(solved)};
            }
        } catch (const std::bad_alloc&) {
            // The solve's memory is released by now; the walk needs far less of it.
        }
        kind = EngineKind::fastWalk;
    }
    if (kind == EngineKind::fastWalk) {
        try {
            starting(kind);
            FastWalkOptions options;
            options.kernel = host.kernel;
            options.threads = host.workers;
            return EngineRun{startFastWalk(compiled, options)};
        } catch (const std::bad_alloc&) {
        }
    }
    return EngineRun{startPlainWalk(compiled.criteria)};
}

} // namespace

EngineHost processHost() { return EngineHost{workerThreads(), &bestWindowKernel()}; }

EngineKind chooseEngine(const SearchCriteria& criteria, const EngineHost& host)
{
    return chosenEngine(compileWindowTest(criteria), host);
}

EngineKind chooseEngine(const CompiledCriteria& compiled, const EngineHost& host)
{
    return chosenEngine(compiled.test, host);
}

double expectedMatchCount(const CompiledCriteria& compiled) { return expectedMatches(compiled.test); }

EngineRun startEngine(const SearchCriteria& criteria, std::optional<EngineKind> kind, const EngineHost& host)
{
    return startEngine(compileCriteria(criteria), kind, host);
}

EngineRun startEngine(const CompiledCriteria& compiled, std::optional<EngineKind> kind, const EngineHost& host)
{
    return startCompiled(compiled, kind ? *kind : chosenEngine(compiled.test, host), host);
}

bool nextEvents(EngineRun& run, EventBatch& batch)
{
    struct Next {
        EventBatch& batch;
        bool operator()(std::monostate) const { return true; }
        bool operator()(PlainWalk& walk) const
        {
            runPlainWalk(walk, batch);
            return walk.finished;
        }
        bool operator()(FastWalkHandle& fast) const { return nextFastWalkEvents(*fast, batch); }
        bool operator()(ConstraintHandle& solved) const { return nextConstraintEvents(*solved, batch); }
    };
    return std::visit(Next{batch}, run);
}
