// The constraint engine: matches found from the criteria directly, without walking the cycle,
// then handed out in walk order.
//
// Two consecutive outputs of a window can carry the criteria: the IV pair (third and fourth
// outputs), which the IV targets and the Hidden Power bit patterns narrow, and the PID pair
// (first and second outputs), which shininess narrows to 8 x 2^16 pairs. The engine enumerates
// the admissible pairs of one axis, recovers the states behind each pair, tests the whole
// window, sorts the matches by their place in the walk, and hands them out with the progress
// dots merged in (engines/walk_merge.h). The result is the plain walk's event sequence, dot for
// dot and match for match.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engines/compiled_criteria.h"
#include "engines/walk_events.h"
#include "kernels/window_predicate.h"

enum class ConstraintAxis { ivPair, pidPair };

// The output pairs the engine has to solve on that axis: those whose first output has bit 15
// clear (each state found stands for its twin half a cycle away too). On average one window of
// the cycle has a given pair, so twice this is about the number of windows the axis admits. The
// PID axis serves only criteria that ask for shininess: for others it has no count.
std::optional<std::uint64_t> pairsToSolve(const WindowTest& test, ConstraintAxis axis);

// The most matches a solve keeps in its list (8 bytes each): past it, it gives up.
inline constexpr std::uint32_t constraintMatchLimit = 1u << 22;
// What the constraint engine's work costs on one thread, in nanoseconds, as
// bench/engine_costs_bench measures it (pairSolve/*, lookupTable): an output pair solved with
// the lookup table and without it (its windows tested, the matches placed and sorted), and
// building the table once; each the least of several runs, as the bench is disturbed only
// upwards. The chooser and the threshold below read these figures alone.
struct ConstraintCosts {
    double pairByTable;
    double pairWithoutTable;
    double tableBuild;
};
inline constexpr ConstraintCosts constraintCosts{58.5, 386.0, 1980000.0};

// From this many pairs on, a solve builds the lookup table of state recovery: the pair count at
// which the table's build is paid back by the cheaper pairs.
inline constexpr std::uint64_t constraintTableFromPairs = static_cast<std::uint64_t>(
    constraintCosts.tableBuild / (constraintCosts.pairWithoutTable - constraintCosts.pairByTable));

// What solving that many pairs is expected to cost, with or without the table as the solve picks.
constexpr double constraintSolveNanoseconds(std::uint64_t pairs)
{
    const double count = static_cast<double>(pairs);
    return pairs >= constraintTableFromPairs ? count * constraintCosts.pairByTable + constraintCosts.tableBuild
                                             : count * constraintCosts.pairWithoutTable;
}

// How a solve recovers the states of a pair: as the pair count decides (constraintTableFromPairs),
// or, for the benchmark that measures both, one way always.
enum class PairRecovery { byPairCount, lookupTable, withoutTable };

struct ConstraintRun;
struct ConstraintRunDeleter {
    void operator()(ConstraintRun* run) const;
};
using ConstraintHandle = std::unique_ptr<ConstraintRun, ConstraintRunDeleter>;

enum class ConstraintOutcome {
    solved,          // every match found: the run hands out the search's events
    overLimit,       // more matches than the limit: the run hands out nothing
    axisCannotServe, // the axis cannot serve these criteria: the run hands out nothing
};

// Finds every match at once, keeping at most `matchLimit` of them. Throws std::bad_alloc when
// memory runs out.
ConstraintHandle startConstraintSolve(const CompiledCriteria& compiled, ConstraintAxis axis,
                                      std::uint32_t matchLimit = constraintMatchLimit,
                                      PairRecovery recovery = PairRecovery::byPairCount);
ConstraintOutcome constraintOutcome(const ConstraintRun& run);

// Appends the next events while the batch has room for a window's events, a window's dot and
// match always together; returns true once the last event has been handed out. A run that did
// not solve hands out nothing and returns true at once.
bool nextConstraintEvents(ConstraintRun& run, EventBatch& batch);
