// Draining an engine: the one loop that takes an engine's events batch by batch, for the search
// run (the console program's and the page's) and for the tests and benchmarks alike.
#pragma once

#include <type_traits>

#include "engines/engine.h"
#include "engines/walk_events.h"

// Calls onBatch(batch) for every batch the engine fills, in walk order, until the engine has
// handed out its last event, or until onBatch, if it returns a bool, returns false. Returns true
// once the last event has been handed out, false when onBatch stopped the drain first: a later
// drain of the same run goes on with the next batch. The batch lives on this function's stack,
// so that a search that has run out of memory still has one.
template <typename OnBatch>
bool drainEngine(EngineRun& run, OnBatch&& onBatch)
{
    EventBatch batch;
    for (;;) {
        batch.count = 0;
        const bool last = nextEvents(run, batch);
        const EventBatch& filled = batch;
        if constexpr (std::is_same_v<decltype(onBatch(filled)), bool>) {
            if (!onBatch(filled) && !last) {
                return false;
            }
        } else {
            onBatch(filled);
        }
        if (last) {
            return true;
        }
    }
}
