// The constraint engine: output pairs from the IV targets, the states behind them, the windows
// they close, and the matches put into walk order with the dots merged in.
#include "core/constraint_engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/filters.h"
#include "core/generator.h"
#include "core/seed_schedule.h"
#include "core/spread.h"
#include "core/state_recovery.h"

namespace {

constexpr std::uint32_t twinFlip = 0x80000000u;  // the state half a cycle away differs in bit 31 only
constexpr std::uint16_t freeBit = 0x8000u;       // bit 15 of an output holds no IV

// The values one IV may take under its target: 0..31, none when the target is above 31.
struct IvChoices {
    std::uint16_t lowest = 0;
    std::uint16_t count = 0;
};

IvChoices ivChoices(std::uint16_t target, bool exact)
{
    if (target > 31) {
        return {};
    }
    return IvChoices{target, static_cast<std::uint16_t>(exact ? 1 : 32 - target)};
}

// The outputs (bit 15 clear) whose three IVs are admitted.
std::vector<std::uint16_t> admittedOutputs(IvChoices low, IvChoices middle, IvChoices high)
{
    std::vector<std::uint16_t> outputs;
    outputs.reserve(std::size_t{low.count} * middle.count * high.count);
    for (std::uint32_t h = high.lowest; h < std::uint32_t{high.lowest} + high.count; ++h) {
        for (std::uint32_t m = middle.lowest; m < std::uint32_t{middle.lowest} + middle.count; ++m) {
            for (std::uint32_t l = low.lowest; l < std::uint32_t{low.lowest} + low.count; ++l) {
                outputs.push_back(static_cast<std::uint16_t>(h << 10 | m << 5 | l));
            }
        }
    }
    return outputs;
}

bool admitsCandidateSeeds(const SearchCriteria& criteria)
{
    // Mirrors the candidate test: a delay strictly between the bounds, and below 4096.
    return std::uint32_t{criteria.minDelay} + 1u < std::min<std::uint32_t>(criteria.maxDelay, 4096u);
}

} // namespace

struct ConstraintRun {
    SeedSchedule schedule;
    // One entry per match: walk index in the high half, the state behind the window's third
    // output in the low half. Sorted, so in walk order.
    std::vector<std::uint64_t> matches;
    // Walk indices of the dot windows, ascending.
    std::vector<std::uint32_t> dots;
    std::size_t nextMatch = 0;
    std::size_t nextDot = 0;
};

void ConstraintRunDeleter::operator()(ConstraintRun* run) const { delete run; }

namespace {

// Keeps the state s behind a window's third output if its window matches and is examined.
void considerState(ConstraintRun& run, const SearchCriteria& criteria, std::uint32_t s)
{
    const std::uint32_t fourthState = lcgNext(s);
    const std::uint16_t third = lcgOutput(s);
    const std::uint16_t fourth = lcgOutput(fourthState);
    if (!passesIvTest(third, fourth, criteria)) {
        return;
    }
    const std::uint32_t pidHighState = lcgPrev(s);
    const std::uint32_t pid = spreadPid(lcgOutput(lcgPrev(pidHighState)), lcgOutput(pidHighState));
    if (!passesPidAndHiddenPowerTests(pid, spreadIvs(third, fourth), criteria)) {
        return;
    }
    const std::uint32_t window = lcgPosition(fourthState);
    if (!isExaminedWindow(run.schedule, window)) {
        return;
    }
    run.matches.push_back(std::uint64_t{walkIndexOf(run.schedule, window)} << 32 | s);
}

void solve(ConstraintRun& run, const SearchCriteria& criteria)
{
    const IvSet& t = criteria.targetIvs;
    const bool exact = criteria.exactIvs;
    const std::vector<std::uint16_t> thirds =
        admittedOutputs(ivChoices(t.hp, exact), ivChoices(t.attack, exact), ivChoices(t.defense, exact));
    const std::vector<std::uint16_t> fourths =
        admittedOutputs(ivChoices(t.speed, exact), ivChoices(t.specialAttack, exact), ivChoices(t.specialDefense, exact));
    // At most about one match per admissible pair; the cap keeps loose criteria from reserving much.
    run.matches.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(admissibleOutputPairs(criteria), 1u << 21)));
    // Only thirds with bit 15 clear are solved: each state found stands for its twin half a cycle
    // away too, whose outputs are the same with bit 15 set.
    const std::uint64_t solvedPairs = std::uint64_t{thirds.size()} * fourths.size() * 2u;
    // Below this many pairs, building the lookup table costs more than it saves.
    constexpr std::uint64_t tableFromPairs = 4096;
    const bool byTable = solvedPairs >= tableFromPairs;
    for (const std::uint16_t third : thirds) {
        for (const std::uint16_t fourth : fourths) {
            for (const std::uint16_t fourthBit : {std::uint16_t{0}, freeBit}) {
                const auto second = static_cast<std::uint16_t>(fourth | fourthBit);
                const RecoveredStates found =
                    byTable ? recoverStates(third, second) : recoverStatesWithoutTable(third, second);
                for (std::uint32_t i = 0; i < found.count; ++i) {
                    considerState(run, criteria, found.states[i]);
                    considerState(run, criteria, found.states[i] ^ twinFlip);
                }
            }
        }
    }
    std::sort(run.matches.begin(), run.matches.end());
}

SpreadMatch decodeMatch(const SeedSchedule& schedule, std::uint64_t entry)
{
    const auto s = static_cast<std::uint32_t>(entry);
    const std::uint32_t window = static_cast<std::uint32_t>(entry >> 32) + firstExaminedWindow(schedule);
    const std::uint32_t seedPosition = seedPositionOf(schedule, window);
    const std::uint32_t pidHighState = lcgPrev(s);
    const std::uint32_t pidLowState = lcgPrev(pidHighState);
    SpreadMatch match;
    match.pid = spreadPid(lcgOutput(pidLowState), lcgOutput(pidHighState));
    match.ivs = spreadIvs(lcgOutput(s), lcgOutput(lcgNext(s)));
    match.seed = lcgAdvance(0, seedPosition);
    match.frame = window - 3u - seedPosition;
    match.pidLowState = pidLowState;
    return match;
}

} // namespace

ConstraintHandle startConstraintSolve(const SearchCriteria& criteria)
{
    ConstraintHandle run(new ConstraintRun);
    if (!admitsCandidateSeeds(criteria)) {
        return run;  // no seed, so nothing is examined: no events at all
    }
    run->schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
    if (!hasSeeds(run->schedule)) {
        return run;
    }
    for (std::uint32_t k = 0; k < (1u << 6); ++k) {
        const std::uint32_t window = k * dotSpacing;
        if (isExaminedWindow(run->schedule, window)) {
            run->dots.push_back(walkIndexOf(run->schedule, window));
        }
    }
    std::sort(run->dots.begin(), run->dots.end());
    solve(*run, criteria);
    return run;
}

bool nextConstraintEvents(ConstraintRun& run, const SearchCriteria&, EventBatch& batch)
{
    while (!batchFull(batch)) {
        const bool dotsLeft = run.nextDot < run.dots.size();
        const bool matchesLeft = run.nextMatch < run.matches.size();
        if (!dotsLeft && !matchesLeft) {
            break;
        }
        // A window's dot goes before its match.
        if (dotsLeft && (!matchesLeft || run.dots[run.nextDot] <= static_cast<std::uint32_t>(run.matches[run.nextMatch] >> 32))) {
            pushDot(batch);
            ++run.nextDot;
        } else {
            pushMatch(batch, decodeMatch(run.schedule, run.matches[run.nextMatch++]));
        }
    }
    return run.nextDot == run.dots.size() && run.nextMatch == run.matches.size();
}

std::uint64_t admissibleOutputPairs(const SearchCriteria& criteria)
{
    const IvSet& t = criteria.targetIvs;
    std::uint64_t pairs = 4;
    for (const std::uint16_t target : {t.hp, t.attack, t.defense, t.speed, t.specialAttack, t.specialDefense}) {
        pairs *= ivChoices(target, criteria.exactIvs).count;
    }
    return pairs;
}

bool constraintSolveIsCheaper(const SearchCriteria& criteria)
{
    if (!admitsCandidateSeeds(criteria)) {
        return true;
    }
    // A walk costs about 2^31 kernel steps whatever the criteria; a pair costs a table lookup and a
    // few checks, and each state found a 32-round position, together well under 64 kernel steps.
    constexpr std::uint64_t walkSteps = std::uint64_t{1} << 31;
    constexpr std::uint64_t stepsPerPair = 64;
    constexpr std::uint64_t pairLimit = std::uint64_t{1} << 20;  // keeps the match list within 8 MiB
    const std::uint64_t pairs = admissibleOutputPairs(criteria);
    return pairs <= pairLimit && pairs * stepsPerPair * 16 <= walkSteps;
}
