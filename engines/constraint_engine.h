// The constraint engine: matches found from the criteria directly, without walking the cycle,
// then handed out in walk order.
//
// Two consecutive outputs of a window can carry the criteria: the IV pair (third and fourth
// outputs), which the IV targets and the Hidden Power bit patterns narrow, and the PID pair
// (first and second outputs), which shininess narrows to 8 x 2^16 pairs. The engine enumerates
// the admissible pairs of one axis, recovers the states behind each pair, tests the whole
// window, and sorts the matches by their place in the walk with the progress dots merged in.
// The result is the plain walk's event sequence, dot for dot and match for match.
#pragma once

#include <cstdint>
#include <memory>

#include "core/tarvex.h"
#include "engines/walk_events.h"
#include "kernels/window_test.h"

enum class ConstraintAxis { ivPair, pidPair };

// The output pairs the engine solves on that axis: those whose first output has bit 15 clear
// (each state found stands for its twin half a cycle away too). On average one window of the
// cycle has a given pair, so twice this is about the number of windows the axis admits. The PID
// axis admits every pair unless the test asks for shininess.
std::uint64_t solvedPairs(const WindowTest& test, ConstraintAxis axis);

struct ConstraintRun;
struct ConstraintRunDeleter {
    void operator()(ConstraintRun* run) const;
};
using ConstraintHandle = std::unique_ptr<ConstraintRun, ConstraintRunDeleter>;

// Finds every match at once, keeping at most `matchLimit` of them (8 bytes each); with more it
// stops and reports that it overflowed, having handed out nothing. Throws std::bad_alloc when
// memory runs out.
ConstraintHandle startConstraintSolve(const SearchCriteria& criteria, ConstraintAxis axis,
                                      std::uint32_t matchLimit = 1u << 22);
bool constraintOverflowed(const ConstraintRun& run);

// Appends the next events while the batch has room for a window's events; returns true once the
// last event has been handed out.
bool nextConstraintEvents(ConstraintRun& run, EventBatch& batch);
