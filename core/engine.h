// The search engines behind one search, and the one place that chooses between them. Every
// engine hands out the same dots and matches in the same walk order as the plain walk.
#pragma once

#include "core/plain_walk.h"
#include "core/tarvex.h"
#include "core/walk_events.h"

enum class EngineKind { plainWalk };

struct EngineRun {
    EngineKind kind = EngineKind::plainWalk;
    PlainWalk plain;
    bool finished = false;
};

// The engine expected to finish this search soonest.
EngineKind chooseEngine(const SearchCriteria& criteria);

EngineRun startEngine(const SearchCriteria& criteria, EngineKind kind);

// Appends the next events in walk order (at least one unless the run has finished) and sets
// `finished` once the last event of the search has been handed out.
void nextEvents(EngineRun& run, const SearchCriteria& criteria, EventBatch& batch);

// Releases what the run holds; safe to call on a finished run.
void stopEngine(EngineRun& run);
