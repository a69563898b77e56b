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
#include "engines/walk_merge.h"

namespace {

constexpr std::uint32_t twinFlip = 0x80000000u;  // the state half a cycle away differs in bit 31 only

// An output's Hidden Power bits, typeBits | powerBits << 3: the outputs of an IV half are
// bucketed by them, so that Hidden Power narrows the pairs before any is solved.
constexpr std::uint32_t hiddenPowerBucketCount = 64;
std::uint32_t hiddenPowerBucketOf(std::uint32_t state) { return typeBitsOf(state) | powerBitsOf(state) << 3; }

// Every condition of a compiled IV half reads one of its three IV fields (bits 16-20, 21-25 and
// 26-30 of the state), so the outputs the half admits are all combinations of the values each
// field admits alone, with bit 15 free: 3 x 32 values tested instead of 2^16 outputs.
struct AdmittedFields {
    std::array<std::vector<std::uint32_t>, 3> values;  // each field's admitted IVs, ascending
};

AdmittedFields admittedFields(const IvHalfTest& half)
{
    AdmittedFields fields;
    for (unsigned f = 0; f < 3; ++f) {
        const unsigned shift = 16 + 5 * f;
        const std::uint32_t fieldMask = 31u << shift;
        IvHalfTest alone;  // the half's conditions on this field
        alone.equalMask = half.equalMask & fieldMask;
        alone.equalValue = half.equalValue & fieldMask;
        for (std::uint32_t i = 0; i < half.atLeastCount; ++i) {
            if (half.atLeastMasks[i] == fieldMask) {
                alone.atLeastMasks[alone.atLeastCount] = half.atLeastMasks[i];
                alone.atLeastMinimums[alone.atLeastCount] = half.atLeastMinimums[i];
                ++alone.atLeastCount;
            }
        }
        for (std::uint32_t iv = 0; iv < 32; ++iv) {
            if (passesIvHalf(alone, iv << shift)) {
                fields.values[f].push_back(iv);
            }
        }
    }
    return fields;
}

// Calls admit(bucket, output) for every output below outputEnd (0x8000 or 0x10000) whose three
// IVs pass the half.
template <typename Admit>
void forEachAdmittedOutput(const IvHalfTest& half, std::uint32_t outputEnd, Admit admit)
{
    const AdmittedFields fields = admittedFields(half);
    for (std::uint32_t high = 0; high < outputEnd; high += 0x8000u) {
        for (const std::uint32_t defense : fields.values[2]) {
            for (const std::uint32_t attack : fields.values[1]) {
                for (const std::uint32_t hp : fields.values[0]) {
                    const std::uint32_t output = high | defense << 10 | attack << 5 | hp;
                    admit(hiddenPowerBucketOf(output << 16), static_cast<std::uint16_t>(output));
                }
            }
        }
    }
}

// How many outputs below outputEnd the half admits in each bucket, without listing them: a
// bucket fixes bit 0 (type) and bit 1 (power) of each field, and the fields are independent.
std::array<std::uint64_t, hiddenPowerBucketCount> admittedCounts(const IvHalfTest& half, std::uint32_t outputEnd)
{
    const AdmittedFields fields = admittedFields(half);
    std::array<std::array<std::uint64_t, 4>, 3> byLowBits{};  // [field][bit 1 << 1 | bit 0]
    for (unsigned f = 0; f < 3; ++f) {
        for (const std::uint32_t iv : fields.values[f]) {
            ++byLowBits[f][iv & 3u];
        }
    }
    std::array<std::uint64_t, hiddenPowerBucketCount> counts{};
    for (std::uint32_t bucket = 0; bucket < hiddenPowerBucketCount; ++bucket) {
        std::uint64_t count = outputEnd / 0x8000u;  // bit 15 clear, or either
        for (unsigned f = 0; f < 3; ++f) {
            count *= byLowBits[f][((bucket >> f) & 1u) | ((bucket >> (3 + f)) & 1u) << 1];
        }
        counts[bucket] = count;
    }
    return counts;
}

// Whether windows whose third and fourth outputs fall into these buckets can pass Hidden Power.
bool bucketsPassHiddenPower(const WindowTest& test, std::uint32_t thirdBucket, std::uint32_t fourthBucket)
{
    return inPatternRange(test.typePatterns, (thirdBucket & 7u) | (fourthBucket & 7u) << 3) &&
           inPatternRange(test.powerPatterns, thirdBucket >> 3 | (fourthBucket >> 3) << 3);
}

// The third outputs (bit 15 clear) and the fourth outputs of the IV pairs, bucket by bucket.
constexpr std::uint32_t thirdOutputEnd = 0x8000u;
constexpr std::uint32_t fourthOutputEnd = 0x10000u;
using OutputBuckets = std::array<std::vector<std::uint16_t>, hiddenPowerBucketCount>;

// Calls pair(thirdBucket, fourthBucket) for every pair of buckets Hidden Power admits.
template <typename Pair>
void forEachAdmittedBucketPair(const WindowTest& test, Pair pair)
{
    for (std::uint32_t a = 0; a < hiddenPowerBucketCount; ++a) {
        for (std::uint32_t b = 0; b < hiddenPowerBucketCount; ++b) {
            if (bucketsPassHiddenPower(test, a, b)) {
                pair(a, b);
            }
        }
    }
}

// Calls solve(third, fourth) for every admitted IV pair with bit 15 of the third output clear.
template <typename Solve>
void forEachIvPair(const WindowTest& test, Solve solve)
{
    OutputBuckets thirds, fourths;
    forEachAdmittedOutput(test.third, thirdOutputEnd, [&](std::uint32_t bucket, std::uint16_t output) {
        thirds[bucket].push_back(output);
    });
    forEachAdmittedOutput(test.fourth, fourthOutputEnd, [&](std::uint32_t bucket, std::uint16_t output) {
        fourths[bucket].push_back(output);
    });
    forEachAdmittedBucketPair(test, [&](std::uint32_t a, std::uint32_t b) {
        for (const std::uint16_t third : thirds[a]) {
            for (const std::uint16_t fourth : fourths[b]) {
                solve(third, fourth);
            }
        }
    });
}

// Calls solve(first, second) for every shiny PID pair with bit 15 of the first output clear:
// the shiny value (first ^ second ^ trainer ID ^ secret ID) is below 8. Only for criteria that
// ask for shininess.
template <typename Solve>
void forEachPidPair(const WindowTest& test, Solve solve)
{
    const auto key = static_cast<std::uint16_t>(test.shinyKey >> 16);
    for (std::uint32_t first = 0; first < 0x8000u; ++first) {
        for (std::uint32_t value = 0; value < 8; ++value) {  // the pair's shiny value
            solve(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first ^ key ^ value));
        }
    }
}

} // namespace

std::optional<std::uint64_t> pairsToSolve(const WindowTest& test, ConstraintAxis axis)
{
    if (axis == ConstraintAxis::pidPair) {
        if (!test.shinyTest) {
            return std::nullopt;
        }
        return test.impossible ? 0 : std::uint64_t{0x8000u} * 8u;
    }
    if (test.impossible) {
        return 0;
    }
    const auto thirds = admittedCounts(test.third, thirdOutputEnd);
    const auto fourths = admittedCounts(test.fourth, fourthOutputEnd);
    std::uint64_t pairs = 0;
    forEachAdmittedBucketPair(test, [&](std::uint32_t a, std::uint32_t b) { pairs += thirds[a] * fourths[b]; });
    return pairs;
}

struct ConstraintRun {
    SeedSchedule schedule;
    // One entry per match: walk index in the high half, the window's fourth state in the low
    // half. Sorted, so in walk order.
    std::vector<std::uint64_t> matches;
    std::size_t nextMatch = 0;
    DotCursor dots;  // none until the solve has succeeded
    SeedCursor seeds;
    ConstraintOutcome outcome = ConstraintOutcome::solved;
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

// Fills the match list; false when it passed its limit.
bool solve(ConstraintRun& run, const WindowTest& test, ConstraintAxis axis, std::uint64_t pairs, std::uint32_t matchLimit,
           PairRecovery recovery)
{
    const bool byTable = recovery == PairRecovery::byPairCount ? pairs >= constraintTableFromPairs
                                                               : recovery == PairRecovery::lookupTable;
    bool overLimit = false;
    const auto solvePair = [&](std::uint16_t earlier, std::uint16_t later) {
        if (overLimit) {
            return;
        }
        const RecoveredStates found = byTable ? recoverStates(earlier, later) : recoverStatesWithoutTable(earlier, later);
        for (std::uint32_t i = 0; i < found.count; ++i) {
            // The state behind the earlier output: the third state on the IV axis, the first on
            // the PID axis.
            WindowStates window;
            if (axis == ConstraintAxis::ivPair) {
                window = windowEndingAt(lcgNext(found.states[i]));
            } else {
                window.first = found.states[i];
                window.second = lcgNext(window.first);
                window.third = lcgNext(window.second);
                window.fourth = lcgNext(window.third);
            }
            const WindowStates twin{window.first ^ twinFlip, window.second ^ twinFlip, window.third ^ twinFlip,
                                    window.fourth ^ twinFlip};
            if (!keepIfMatch(run, test, window, matchLimit) || !keepIfMatch(run, test, twin, matchLimit)) {
                overLimit = true;
                return;
            }
        }
    };
    if (axis == ConstraintAxis::ivPair) {
        forEachIvPair(test, solvePair);
    } else {
        forEachPidPair(test, solvePair);
    }
    if (overLimit) {
        return false;
    }
    std::sort(run.matches.begin(), run.matches.end());
    return true;
}

// A run that hands out nothing: its list is emptied and its memory returned.
void handOutNothing(ConstraintRun& run, ConstraintOutcome outcome)
{
    run.outcome = outcome;
    run.matches = {};
}

// The list's matches for the merge.
struct ListedMatches {
    ConstraintRun& run;

    std::uint64_t nextIndex() const
    {
        return run.nextMatch < run.matches.size() ? run.matches[run.nextMatch] >> 32 : noWalkIndex;
    }
    std::uint32_t take() { return static_cast<std::uint32_t>(run.matches[run.nextMatch++]); }
};

} // namespace

ConstraintHandle startConstraintSolve(const CompiledCriteria& compiled, ConstraintAxis axis, std::uint32_t matchLimit,
                                      PairRecovery recovery)
{
    ConstraintHandle run(new ConstraintRun);
    const WindowTest& test = compiled.test;
    const std::optional<std::uint64_t> pairs = pairsToSolve(test, axis);
    if (!pairs) {
        handOutNothing(*run, ConstraintOutcome::axisCannotServe);
        return run;
    }
    run->schedule = makeSeedSchedule(compiled.criteria.minDelay, compiled.criteria.maxDelay);
    if (!hasSeeds(run->schedule)) {
        return run;  // no seed, so nothing is examined: no events at all
    }
    if (!test.impossible && !solve(*run, test, axis, *pairs, matchLimit, recovery)) {
        handOutNothing(*run, ConstraintOutcome::overLimit);
        return run;
    }
    run->dots = dotsBetween(run->schedule, 0, examinedWindowCount);
    run->seeds = seedCursorAt(run->schedule, 0);
    return run;
}

ConstraintOutcome constraintOutcome(const ConstraintRun& run) { return run.outcome; }

bool nextConstraintEvents(ConstraintRun& run, EventBatch& batch)
{
    ListedMatches matches{run};
    return mergeWalkEvents(run.dots, matches, run.seeds, run.schedule, batch);
}
