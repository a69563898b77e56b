// The fast walk: the cycle cut into blocks, vector kernels on worker threads marking the rare
// windows that can match, and a merge that hands out events in walk order.
#pragma once

#include <memory>

#include "core/tarvex.h"
#include "core/walk_events.h"

struct FastWalkRun;
// Owns a run; the deleter stops the workers first.
struct FastWalkRunDeleter {
    void operator()(FastWalkRun* run) const;
};
using FastWalkHandle = std::unique_ptr<FastWalkRun, FastWalkRunDeleter>;

FastWalkHandle startFastWalk(const SearchCriteria& criteria);
// Appends the next events; returns true once the last event has been handed out.
bool nextFastWalkEvents(FastWalkRun& run, const SearchCriteria& criteria, EventBatch& batch);
// Stops and joins the workers.
void stopFastWalk(FastWalkRun& run);
