// The search engines behind one search, and the one place that chooses between them. Every
// engine hands out the same dots and matches in the same walk order as the plain walk.
#pragma once

#include <memory>

#include "core/constraint_engine.h"
#include "core/fast_walk.h"
#include "core/plain_walk.h"
#include "core/tarvex.h"
#include "core/walk_events.h"

enum class EngineKind {
    plainWalk,        // the reference: one state per iteration, as the walk is defined
    fastWalk,         // the cycle in blocks, vector kernels on worker threads, merged in order
    constraintSolve,  // matches found from the IV targets directly, then put in walk order
};


struct EngineRun {
    EngineKind kind = EngineKind::plainWalk;
    PlainWalk plain;
    FastWalkHandle fast;
    ConstraintHandle solved;
    bool finished = false;

};

// The engine expected to finish this search soonest.
EngineKind chooseEngine(const SearchCriteria& criteria);

EngineRun startEngine(const SearchCriteria& criteria, EngineKind kind);

// Appends the next events in walk order to `batch` (which must have room for at least two) and
// sets `finished` once the last event of the search has been handed out. May append nothing
// while work is still under way.
void nextEvents(EngineRun& run, const SearchCriteria& criteria, EventBatch& batch);

// Releases what the run holds (threads included); safe to call on a finished run.
void stopEngine(EngineRun& run);
