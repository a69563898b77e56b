// The constraint engine: admissible output pairs of one axis from the compiled window test, the
// states behind them, the windows they belong to, and the matches put into walk order with the
// dots merged in.
#include "engines/constraint_engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/filters.h"
#include "core/generator.h"
#include "engines/seed_schedule.h"
#include "engines/state_recovery.h"
#include "engines/window_match.h"

namespace {

constexpr std::uint32_t twinFlip = 0x80000000u;  // the state half a cycle away differs in bit 31 only
// Below this many pairs, building the lookup table costs more than it saves.
constexpr std::uint64_t tableFromPairs = 4096;

// The outputs whose three IVs pass one IV half, bucketed by their Hidden Power bits
// (typeBits | powerBits << 3), so that Hidden Power narrows the pairs before any is solved.
struct OutputBuckets {
    std::array<std::vector<std::uint16_t>, 64> outputs;
};

std::uint32_t hiddenPowerBucketOf(std::uint32_t state) { return typeBitsOf(state) | powerBitsOf(state) << 3; }

OutputBuckets admittedOutputs(const IvHalfTest& half, std::uint32_t outputEnd)
{
    OutputBuckets buckets;
    for (std::uint32_t output = 0; output < outputEnd; ++output) {
        const std::uint32_t state = output << 16;
        if (passesIvHalf(half, state)) {
            buckets.outputs[hiddenPowerBucketOf(state)].push_back(static_cast<std::uint16_t>(output));
        }
    }
    return buckets;
}

// Whether windows whose third and fourth outputs fall into these buckets can pass Hidden Power.
bool bucketsPassHiddenPower(const WindowTest& test, std::uint32_t thirdBucket, std::uint32_t fourthBucket)
{
    return inPatternRange(test.typePatterns, (thirdBucket & 7u) | (fourthBucket & 7u) << 3) &&
           inPatternRange(test.powerPatterns, thirdBucket >> 3 | (fourthBucket >> 3) << 3);
}

// Calls solve(third, fourth) for every admitted IV pair with bit 15 of the third output clear.
template <typename Solve>
void forEachIvPair(const WindowTest& test, Solve solve)
{
    const OutputBuckets thirds = admittedOutputs(test.third, 0x8000u);
    const OutputBuckets fourths = admittedOutputs(test.fourth, 0x10000u);
    for (std::uint32_t a = 0; a < 64; ++a) {
        for (std::uint32_t b = 0; b < 64; ++b) {
            if (thirds.outputs[a].empty() || fourths.outputs[b].empty() || !bucketsPassHiddenPower(test, a, b)) {
                continue;
            }
            for (const std::uint16_t third : thirds.outputs[a]) {
                for (const std::uint16_t fourth : fourths.outputs[b]) {
                    solve(third, fourth);
                }
            }
        }
    }
}

// Calls solve(first, second) for every shiny PID pair with bit 15 of the first output clear:
// the shiny value (first ^ second ^ trainer ID ^ secret ID) is below 8.
template <typename Solve>
void forEachPidPair(const WindowTest& test, Solve solve)
{
    const auto key = static_cast<std::uint16_t>(test.shinyKey >> 16);
    for (std::uint32_t first = 0; first < 0x8000u; ++first) {
        for (std::uint32_t shinyValue = 0; shinyValue < 8; ++shinyValue) {
            solve(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first ^ key ^ shinyValue));
        }
    }
}

bool asksForShininess(const WindowTest& test) { return test.shinyLimit != 0xFFFFFFFFu; }

} // namespace

std::uint64_t solvedPairs(const WindowTest& test, ConstraintAxis axis)
{
    if (test.impossible) {
        return 0;
    }
    if (axis == ConstraintAxis::pidPair) {
        return asksForShininess(test) ? std::uint64_t{0x8000u} * 8u : std::uint64_t{1} << 31;
    }
    std::array<std::uint64_t, 64> thirds{}, fourths{};
    for (std::uint32_t output = 0; output < 0x10000u; ++output) {
        const std::uint32_t state = output << 16;
        if (output < 0x8000u && passesIvHalf(test.third, state)) {
            ++thirds[hiddenPowerBucketOf(state)];
        }
        if (passesIvHalf(test.fourth, state)) {
            ++fourths[hiddenPowerBucketOf(state)];
        }
    }
    std::uint64_t pairs = 0;
    for (std::uint32_t a = 0; a < 64; ++a) {
        for (std::uint32_t b = 0; b < 64; ++b) {
            if (bucketsPassHiddenPower(test, a, b)) {
                pairs += thirds[a] * fourths[b];
            }
        }
    }
    return pairs;
}

struct ConstraintRun {
    SeedSchedule schedule;
    // One entry per match: walk index in the high half, the window's fourth state in the low
    // half. Sorted, so in walk order.
    std::vector<std::uint64_t> matches;
    // Walk indices of the dot windows, ascending.
    std::vector<std::uint32_t> dots;
    std::size_t nextMatch = 0;
    std::size_t nextDot = 0;
    SeedCursor seeds;
    bool overflowed = false;
};

void ConstraintRunDeleter::operator()(ConstraintRun* run) const { delete run; }

namespace {

// Keeps the window if it passes and the walk examines it; false once the limit is passed.
bool keepIfMatch(ConstraintRun& run, const WindowTest& test, const WindowStates& window, std::uint32_t matchLimit)
{
    if (!passesWindowTest(test, window)) {
        return true;
    }
    const std::uint32_t position = lcgPosition(window.fourth);
    if (!isExaminedWindow(run.schedule, position)) {
        return true;
    }
    if (run.matches.size() == matchLimit) {
        return false;
    }
    run.matches.push_back(std::uint64_t{walkIndexOf(run.schedule, position)} << 32 | window.fourth);
    return true;
}

void solve(ConstraintRun& run, const WindowTest& test, ConstraintAxis axis, std::uint32_t matchLimit)
{
    const std::uint64_t pairs = solvedPairs(test, axis);
    const bool byTable = pairs >= tableFromPairs;
    const auto solvePair = [&](std::uint16_t earlier, std::uint16_t later) {
        if (run.overflowed) {
            return;
        }
        const RecoveredStates found = byTable ? recoverStates(earlier, later) : recoverStatesWithoutTable(earlier, later);
        for (std::uint32_t i = 0; i < found.count; ++i) {
            // The state behind the earlier output: the third state on the IV axis, the first on
            // the PID axis.
            WindowStates window;
            if (axis == ConstraintAxis::ivPair) {
                window.third = found.states[i];
                window.second = lcgPrev(window.third);
                window.first = lcgPrev(window.second);
                window.fourth = lcgNext(window.third);
            } else {
                window.first = found.states[i];
                window.second = lcgNext(window.first);
                window.third = lcgNext(window.second);
                window.fourth = lcgNext(window.third);
            }
            const WindowStates twin{window.first ^ twinFlip, window.second ^ twinFlip, window.third ^ twinFlip,
                                    window.fourth ^ twinFlip};
            if (!keepIfMatch(run, test, window, matchLimit) || !keepIfMatch(run, test, twin, matchLimit)) {
                run.overflowed = true;
                return;
            }
        }
    };
    if (axis == ConstraintAxis::ivPair) {
        forEachIvPair(test, solvePair);
    } else {
        forEachPidPair(test, solvePair);
    }
    if (run.overflowed) {
        run.matches.clear();
        return;
    }
    std::sort(run.matches.begin(), run.matches.end());
}

} // namespace

ConstraintHandle startConstraintSolve(const SearchCriteria& criteria, ConstraintAxis axis, std::uint32_t matchLimit)
{
    ConstraintHandle run(new ConstraintRun);
    run->schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
    if (!hasSeeds(run->schedule)) {
        return run;  // no seed, so nothing is examined: no events at all
    }
    for (std::uint32_t k = 0; k < (1u << 6); ++k) {
        const std::uint32_t window = k * dotSpacing;
        if (isExaminedWindow(run->schedule, window)) {
            run->dots.push_back(walkIndexOf(run->schedule, window));
        }
    }
    std::sort(run->dots.begin(), run->dots.end());
    const WindowTest test = compileWindowTest(criteria);
    if (!test.impossible) {
        solve(*run, test, axis, matchLimit);
    }
    run->seeds = seedCursorAt(run->schedule, 0);
    return run;
}

bool constraintOverflowed(const ConstraintRun& run) { return run.overflowed; }

bool nextConstraintEvents(ConstraintRun& run, EventBatch& batch)
{
    while (hasRoomForWindow(batch)) {
        const bool dotsLeft = run.nextDot < run.dots.size();
        const bool matchesLeft = run.nextMatch < run.matches.size();
        if (!dotsLeft && !matchesLeft) {
            break;
        }
        const std::uint64_t entry = matchesLeft ? run.matches[run.nextMatch] : 0;
        const auto walkIndex = static_cast<std::uint32_t>(entry >> 32);
        // A window's dot goes before its match.
        if (dotsLeft && (!matchesLeft || run.dots[run.nextDot] <= walkIndex)) {
            pushDot(batch);
            ++run.nextDot;
        } else {
            pushMatch(batch, scheduledMatch(run.seeds, run.schedule, walkIndex, static_cast<std::uint32_t>(entry)));
            ++run.nextMatch;
        }
    }
    return run.nextDot == run.dots.size() && run.nextMatch == run.matches.size();
}
