// The constraint engine: matches found from the IV targets directly, without walking the cycle,
// then handed out in walk order.
#pragma once

#include <memory>

#include "core/tarvex.h"
#include "core/walk_events.h"

struct ConstraintRun;
struct ConstraintRunDeleter {
    void operator()(ConstraintRun* run) const;
};
using ConstraintHandle = std::unique_ptr<ConstraintRun, ConstraintRunDeleter>;

ConstraintHandle startConstraintSolve(const SearchCriteria& criteria);
// Appends the next events; returns true once the last event has been handed out.
bool nextConstraintEvents(ConstraintRun& run, const SearchCriteria& criteria, EventBatch& batch);
