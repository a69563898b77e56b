// The search engines behind one search, and the one place that chooses between them. Every
// engine hands out the same dots and matches in the same walk order as the plain walk.
#pragma once

#include <optional>
#include <variant>

#include "engines/compiled_criteria.h"
#include "engines/constraint_engine.h"
#include "engines/fast_walk.h"
#include "engines/plain_walk.h"
#include "engines/walk_events.h"
#include "core/tarvex.h"
#include "kernels/window_kernel.h"

enum class EngineKind {
    plainWalk,  // the reference: one state per iteration, as the walk is defined
    fastWalk,   // the cycle in blocks, window kernels on worker threads, merged in order
    ivPairs,    // the constraint engine on the IV pair
    pidPairs,   // the constraint engine on the PID pair (shiny searches)
};

// What the engines run on: the fast walk's worker threads (0: the merge scans every block
// itself) and its window kernel. The chooser weighs the walk's cost on the same host.
struct EngineHost {
    unsigned workers = 0;
    const WindowKernel* kernel = &portableWindowKernel();  // never nullptr
    // A seam for tests of the fallbacks: called as startEngine tries each engine, it may throw
    // std::bad_alloc to stand for memory running out in that engine's start. Null in the program.
    void (*startingEngine)(EngineKind kind) = nullptr;
};

// This process: workerThreads() workers and the best kernel the processor supports.
EngineHost processHost();

// The engine expected to finish this search soonest on that host, from the costs measured for
// each (see engine.cpp). The constraint engines are chosen only while their match list stays
// small. startEngine starts this engine when it is named none.
EngineKind chooseEngine(const SearchCriteria& criteria, const EngineHost& host);
EngineKind chooseEngine(const CompiledCriteria& compiled, const EngineHost& host);

// The number of matches a search is expected to give, taking every state bit as equally likely:
// what a front end can tell the player before a search that would write millions of lines.
double expectedMatchCount(const CompiledCriteria& compiled);

// A started engine; the criteria are fixed when it starts. std::monostate is no engine: it hands
// out nothing. Destroying a run releases everything it holds, threads included.
using EngineRun = std::variant<std::monostate, PlainWalk, FastWalkHandle, ConstraintHandle>;

// Starts the engine of that kind on the host, or without one the engine chooseEngine picks: the
// criteria are compiled into the window test once (by the caller, who may weigh the same
// compiled criteria first: expectedMatchCount), for the chooser and the engine alike. When an
// engine cannot run (a constraint engine's axis cannot serve the criteria or its match list would
// pass its limit, memory runs out in its solve) the fast walk takes over, and when the fast walk
// cannot start (memory runs out for its run, its seed schedule or its smallest buffers; it does
// with fewer threads or smaller buffers when it can) the plain walk, which needs no memory of its
// own, all before any event is handed out. Never throws.
EngineRun startEngine(const SearchCriteria& criteria, std::optional<EngineKind> kind,
                      const EngineHost& host = processHost());
EngineRun startEngine(const CompiledCriteria& compiled, std::optional<EngineKind> kind,
                      const EngineHost& host = processHost());

// Appends the next events in walk order to `batch` while it has room for a window's events;
// returns true once the last event of the search has been handed out (and from then on appends
// nothing). May append nothing while work is still under way.
bool nextEvents(EngineRun& run, EventBatch& batch);
