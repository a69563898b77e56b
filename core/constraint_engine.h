// The constraint engine: matches found from the IV targets directly, without walking the cycle,
// then handed out in walk order.
//
// The third and fourth outputs of a window carry the six IVs, so the IV targets admit only a
// set of (third, fourth) output pairs; the states behind each pair are recovered directly, their
// windows decoded and tested, and the matches sorted by their place in the walk, with the
// progress dots merged in. The result is the plain walk's event sequence, dot for dot and match
// for match.
#pragma once

#include <cstdint>
#include <memory>

#include "core/tarvex.h"
#include "core/walk_events.h"

struct ConstraintRun;
struct ConstraintRunDeleter {
    void operator()(ConstraintRun* run) const;
};
using ConstraintHandle = std::unique_ptr<ConstraintRun, ConstraintRunDeleter>;

// Finds every match at once: the work and the memory (8 bytes per match) grow with
// admissibleOutputPairs(criteria), so it suits criteria for which constraintSolveIsCheaper holds.
ConstraintHandle startConstraintSolve(const SearchCriteria& criteria);
// Appends the next events; returns true once the last event has been handed out.
bool nextConstraintEvents(ConstraintRun& run, const SearchCriteria& criteria, EventBatch& batch);

// The number of (third, fourth) output pairs whose IVs pass the IV test, bit 15 of each output
// counted both ways: the product of the six per-IV counts times 4. On average one window of the
// cycle has a given output pair, so this is also the expected number of IV-passing windows.
std::uint64_t admissibleOutputPairs(const SearchCriteria& criteria);

// True when the constraint engine is clearly cheaper than walking the cycle and its match list
// stays within bounds (at most 2^20 admissible pairs), or when the delay bounds admit no
// candidate seed at all (then there is nothing to find).
bool constraintSolveIsCheaper(const SearchCriteria& criteria);
