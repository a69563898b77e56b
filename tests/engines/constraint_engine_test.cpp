// The constraint engine against the plain walk: planted narrow criteria checked window by window
// around everything it reports, criteria that admit nothing, the match list's limit and the
// pair counts of both axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engines/constraint_engine.h"
#include "engines/engine.h"
#include "core/filters.h"
#include "core/generator.h"
#include "search/search_run.h"
#include "engines/seed_schedule.h"
#include "core/spread.h"
#include "kernels/window_predicate.h"
#include "support/test_support.h"

namespace {

const auto stateAt = lcgStateAt;

std::uint32_t windowOf(const SpreadMatch& match) { return lcgPosition(match.pidLowState) + 3u; }

// The seed and frame of a match found without the schedule: the walk goes back state by state
// from the window to the latest adopted candidate, one that no candidate follows within three
// states and that lies at least four states before the window's fourth state.
void expectAttributionByWalkingBack(const SearchCriteria& criteria, const SpreadMatch& match)
{
    const auto isCandidate = [&](std::uint32_t s) { return isCandidateSeed(s, criteria.minDelay, criteria.maxDelay); };
    std::uint32_t state = lcgPrev(match.pidLowState);  // frame 1 is the state after the seed
    for (std::uint32_t frame = 1; frame < (1u << 26); ++frame, state = lcgPrev(state)) {
        if (isCandidate(state) && !isCandidate(lcgNext(state)) && !isCandidate(lcgNext(lcgNext(state))) &&
            !isCandidate(lcgNext(lcgNext(lcgNext(state))))) {
            EXPECT_EQ(match.seed, state) << "pid " << match.pid;
            EXPECT_EQ(match.frame, frame) << "pid " << match.pid;
            return;
        }
    }
    ADD_FAILURE() << "no seed within 2^26 states before pid " << match.pid;
}

// The engine's events must be the plain walk's, window by window: the plain walk is run for one
// iteration at every window the engine reports a match for, at every planted window and at
// every dot window, in walk order, and the concatenation must equal the engine's sequence. Each
// match's seed and frame are also found by walking back. Returns the number of matches.
std::size_t expectPlainWalkEvents(const SearchCriteria& criteria, EngineKind kind, const std::vector<std::uint32_t>& planted)
{
    const std::vector<WalkEvent> events = engineEvents(criteria, kind, 1u << 16);
    const SeedSchedule schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
    std::vector<std::uint32_t> windows;
    const std::vector<SpreadMatch> matches = matchesOf(events);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const std::uint32_t window = windowOf(matches[i]);
        EXPECT_TRUE(isExaminedWindow(schedule, window)) << "match at a window the walk never examines: " << window;
        windows.push_back(window);
        // Walking back costs a step per frame: a spread sample of the matches is enough.
        if (i % (matches.size() / 16 + 1) == 0) {
            expectAttributionByWalkingBack(criteria, matches[i]);
        }
    }
    for (const std::uint32_t window : planted) {
        if (isExaminedWindow(schedule, window)) {
            windows.push_back(window);
        }
    }
    for (std::uint32_t k = 0; k < 64; ++k) {
        if (isExaminedWindow(schedule, k * dotSpacing)) {
            windows.push_back(k * dotSpacing);
        }
    }
    std::sort(windows.begin(), windows.end(), [&](std::uint32_t a, std::uint32_t b) {
        return walkIndexOf(schedule, a) < walkIndexOf(schedule, b);
    });
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    std::vector<WalkEvent> expected;
    for (const std::uint32_t window : windows) {
        const std::vector<WalkEvent> part = plainEventsFrom(criteria, window, 1);
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(describeAll(events), describeAll(expected));
    return matchesOf(expected).size();
}

struct Delays {
    std::uint16_t minDelay, maxDelay;
};

// Narrow and odd delay ranges: the default, one delay, all delays, a maximum above 4096, the two
// highest delays, and random ones.
Delays randomDelays(std::mt19937& random, int index)
{
    static const Delays fixed[] = {{595, 735}, {606, 608}, {0, 4095}, {100, 60000}, {4093, 4096}};
    if (index % 2 == 0) {
        return fixed[(index / 2) % 5];
    }
    const auto low = static_cast<std::uint16_t>(random() % 4000);
    return Delays{low, static_cast<std::uint16_t>(low + 2 + random() % 300)};
}

// The window at or after `from` whose IVs are high enough that "at least these IVs" admits few
// output pairs.
std::uint32_t highIvWindowFrom(std::uint32_t from)
{
    for (std::uint32_t t = from;; ++t) {
        const IvSet ivs = spreadIvs(lcgOutput(stateAt(t - 1)), lcgOutput(stateAt(t)));
        std::uint32_t pairs = 1;
        for (const std::uint16_t iv : {ivs.hp, ivs.attack, ivs.defense, ivs.speed, ivs.specialAttack, ivs.specialDefense}) {
            pairs *= 32u - iv;
        }
        if (pairs <= 256) {
            return t;
        }
    }
}

// Criteria that the window at position t passes: its IVs (exact, or at least them), and at
// random its nature, shininess for an ID pair and its Hidden Power. Widened: at least IVs a
// little below its own, and shininess.
SearchCriteria criteriaPassedBy(std::mt19937& random, std::uint32_t t, Delays delays, bool exact, bool widened)
{
    const std::uint32_t pid = spreadPid(lcgOutput(stateAt(t - 3)), lcgOutput(stateAt(t - 2)));
    const IvSet ivs = spreadIvs(lcgOutput(stateAt(t - 1)), lcgOutput(stateAt(t)));
    SearchCriteria criteria;
    criteria.minDelay = delays.minDelay;
    criteria.maxDelay = delays.maxDelay;
    criteria.exactIvs = exact;
    criteria.targetIvs = ivs;
    const unsigned extras = random() % 8;
    if (extras & 1u) {
        criteria.nature = static_cast<std::int32_t>(natureIndex(pid));
    }
    if (extras & 2u) {
        criteria.shiny = true;
        criteria.trainerId = static_cast<std::uint16_t>(random());
        criteria.secretId = static_cast<std::uint16_t>((pid & 0xFFFFu) ^ (pid >> 16) ^ criteria.trainerId ^ (random() % 8));
    }
    if (extras & 4u) {
        criteria.minHiddenPower = static_cast<std::uint16_t>(random() % 2 ? 30 : hiddenPowerPower(ivs));
        criteria.hiddenPowerTypeIndex = random() % 2 ? -1 : static_cast<std::int32_t>(hiddenPowerType(ivs));
    }
    if (!exact && !(extras & 3u)) {
        criteria.nature = static_cast<std::int32_t>(natureIndex(pid));  // keeps the match count small
    }
    if (widened) {
        // Thousands of output pairs (solved through the lookup table); shininess keeps the
        // matches few.
        for (std::uint16_t* target : {&criteria.targetIvs.hp, &criteria.targetIvs.attack, &criteria.targetIvs.defense,
                                      &criteria.targetIvs.speed, &criteria.targetIvs.specialAttack,
                                      &criteria.targetIvs.specialDefense}) {
            *target = static_cast<std::uint16_t>(*target - std::min<std::uint16_t>(*target, 3));
        }
        criteria.shiny = true;
        criteria.trainerId = static_cast<std::uint16_t>(random());
        criteria.secretId = static_cast<std::uint16_t>((pid & 0xFFFFu) ^ (pid >> 16) ^ criteria.trainerId);
        criteria.minHiddenPower = 0;  // Hidden Power would narrow the pairs again
    }
    return criteria;
}


// The edges of the walk, and of seeds: the first examined window and the last, the four windows
// never examined, the windows at and after state 0, a dot window, the last frame of a seed and
// the first of the next, and one window at random.
std::vector<std::uint32_t> edgeWindows(const SeedSchedule& schedule, std::mt19937& random)
{
    const std::uint32_t first = schedule.firstSeedPosition;
    const std::uint32_t someSeed = seedPositionOf(schedule, static_cast<std::uint32_t>(random()));
    return {first + 4, first + 5, first - 1, first, first + 1, first + 2, first + 3, 0, 1, 3, 0xFFFFFFFFu,
            17u * dotSpacing, someSeed + 3, someSeed + 4, static_cast<std::uint32_t>(random())};
}

} // namespace

TEST(ConstraintSolve, PlantedMatchesOnTheIvAxis)
{
    std::mt19937 random(2024);
    std::size_t matches = 0;
    for (int index = 0; index < 48; ++index) {
        const Delays delays = randomDelays(random, index);
        const SeedSchedule schedule = makeSeedSchedule(delays.minDelay, delays.maxDelay);
        ASSERT_TRUE(hasSeeds(schedule));
        const std::vector<std::uint32_t> edges = edgeWindows(schedule, random);
        const bool exact = index % 3 != 2;
        std::uint32_t t = edges[static_cast<std::size_t>(index) % edges.size()];
        if (!exact) {
            t = highIvWindowFrom(t);  // at-least criteria need high IVs to stay narrow
        }
        const bool widened = index % 6 == 5;
        const SearchCriteria criteria = criteriaPassedBy(random, t, delays, exact, widened);
        if (widened) {
            ASSERT_GE(*pairsToSolve(compileWindowTest(criteria), ConstraintAxis::ivPair), 4096u);  // through the table
        }
        SCOPED_TRACE("case " + std::to_string(index) + ", window " + std::to_string(t));
        const std::uint32_t first = schedule.firstSeedPosition;
        const std::size_t found = expectPlainWalkEvents(criteria, EngineKind::ivPairs, {t, first, first + 1, first + 2, first + 3});
        if (isExaminedWindow(schedule, t)) {
            EXPECT_GE(found, 1u);
        }
        matches += found;
    }
    EXPECT_GT(matches, 60u);
}

// Shiny criteria around chosen windows, for the PID axis: shininess for an ID pair that makes the
// window shiny, its nature, and at random its Hidden Power and IVs a little below its own.
TEST(ConstraintSolve, PlantedMatchesOnThePidAxis)
{
    std::mt19937 random(77);
    std::size_t matches = 0;
    for (int index = 0; index < 30; ++index) {
        const Delays delays = randomDelays(random, index);
        const SeedSchedule schedule = makeSeedSchedule(delays.minDelay, delays.maxDelay);
        const std::vector<std::uint32_t> edges = edgeWindows(schedule, random);
        const std::uint32_t t = edges[static_cast<std::size_t>(index) % edges.size()];
        const std::uint32_t pid = spreadPid(lcgOutput(stateAt(t - 3)), lcgOutput(stateAt(t - 2)));
        const IvSet ivs = spreadIvs(lcgOutput(stateAt(t - 1)), lcgOutput(stateAt(t)));
        SearchCriteria criteria;
        criteria.minDelay = delays.minDelay;
        criteria.maxDelay = delays.maxDelay;
        criteria.shiny = true;
        criteria.trainerId = static_cast<std::uint16_t>(random());
        criteria.secretId = static_cast<std::uint16_t>((pid & 0xFFFFu) ^ (pid >> 16) ^ criteria.trainerId ^ (random() % 8));
        const unsigned extras = random() % 8;
        criteria.nature = static_cast<std::int32_t>(natureIndex(pid));  // keeps the matches to about a thousand
        if (extras & 2u) {
            criteria.minHiddenPower = hiddenPowerPower(ivs);
            criteria.hiddenPowerTypeIndex = random() % 2 ? -1 : static_cast<std::int32_t>(hiddenPowerType(ivs));
        }
        if (extras & 4u) {
            criteria.targetIvs = IvSet{static_cast<std::uint16_t>(ivs.hp / 2), 0, static_cast<std::uint16_t>(ivs.defense / 2),
                                       0, static_cast<std::uint16_t>(ivs.specialAttack / 2), 0};
        }
        SCOPED_TRACE("case " + std::to_string(index) + ", window " + std::to_string(t));
        const std::uint32_t first = schedule.firstSeedPosition;
        const std::size_t found = expectPlainWalkEvents(criteria, EngineKind::pidPairs, {t, first, first + 1, first + 2, first + 3});
        if (isExaminedWindow(schedule, t)) {
            EXPECT_GE(found, 1u);
        }
        matches += found;
    }
    EXPECT_GT(matches, 1000u);
}

TEST(ConstraintSolve, CriteriaThatAdmitNothing)
{
    SearchCriteria unreachable;
    unreachable.exactIvs = true;
    unreachable.targetIvs = IvSet{31, 31, 32, 31, 31, 31};
    SearchCriteria tooStrong;
    tooStrong.targetIvs = IvSet{31, 31, 31, 31, 31, 31};
    tooStrong.minHiddenPower = 71;
    tooStrong.shiny = true;
    SearchCriteria noSeeds;
    noSeeds.exactIvs = true;
    noSeeds.shiny = true;
    noSeeds.minDelay = 600;
    noSeeds.maxDelay = 601;
    struct Case { SearchCriteria criteria; std::size_t dots; };
    for (const Case& c : {Case{unreachable, 64}, Case{tooStrong, 64}, Case{noSeeds, 0}}) {
        for (const EngineKind kind : {EngineKind::ivPairs, EngineKind::pidPairs}) {
            const std::vector<WalkEvent> events = engineEvents(c.criteria, kind);
            EXPECT_EQ(events.size(), c.dots);
            EXPECT_TRUE(matchesOf(events).empty());
        }
    }
    EXPECT_EQ(pairsToSolve(compileWindowTest(unreachable), ConstraintAxis::ivPair), 0u);
}

TEST(ConstraintSolve, ARunThatDidNotSolveHandsOutNothing)
{
    // Past its list limit (a few hundred thousand matches against 1000), and on the PID axis for
    // criteria that do not ask for shininess.
    SearchCriteria loose;
    loose.targetIvs = IvSet{25, 25, 25, 25, 25, 25};
    SearchCriteria notShiny;
    notShiny.nature = 5;
    struct Case { const char* name; SearchCriteria criteria; ConstraintAxis axis; ConstraintOutcome outcome; };
    for (const Case& c : {Case{"over the limit", loose, ConstraintAxis::ivPair, ConstraintOutcome::overLimit},
                          Case{"not shiny", notShiny, ConstraintAxis::pidPair, ConstraintOutcome::axisCannotServe}}) {
        const ConstraintHandle run = startConstraintSolve(compileCriteria(c.criteria), c.axis, 1000);
        EXPECT_EQ(constraintOutcome(*run), c.outcome) << c.name;
        EventBatch batch;
        EXPECT_TRUE(nextConstraintEvents(*run, batch)) << c.name;
        EXPECT_EQ(batch.count, 0u) << c.name;
    }
}

TEST(ConstraintSolve, AnEngineThatCannotServeFallsBackToTheFastWalk)
{
    // IVs at least 18 on all six, no nature: about 15 million IV pairs and 30 million matches,
    // past the list's limit; and the PID axis for criteria that do not ask for shininess.
    SearchCriteria loose;
    loose.targetIvs = IvSet{18, 18, 18, 18, 18, 18};
    SearchCriteria notShiny;
    notShiny.nature = 5;
    struct Case { const char* name; SearchCriteria criteria; EngineKind kind; };
    for (const Case& c : {Case{"past the list limit", loose, EngineKind::ivPairs},
                          Case{"not shiny", notShiny, EngineKind::pidPairs}}) {
        EXPECT_TRUE(std::holds_alternative<FastWalkHandle>(startEngine(c.criteria, c.kind))) << c.name;
    }
}

TEST(ConstraintSolve, PairCountsOfBothAxes)
{
    SearchCriteria exact;
    exact.exactIvs = true;
    SearchCriteria strong;
    strong.targetIvs = IvSet{31, 0, 31, 31, 31, 31};
    SearchCriteria fire70;  // bit 1 of every IV set, bit 0 of the six in four patterns
    fire70.minHiddenPower = 70;
    fire70.hiddenPowerTypeIndex = 8;
    SearchCriteria shiny;
    shiny.shiny = true;
    // The PID axis serves shiny criteria only.
    constexpr std::optional<std::uint64_t> noPidAxis;
    struct Case { SearchCriteria criteria; std::uint64_t ivPairs; std::optional<std::uint64_t> pidPairs; };
    for (const Case& c : {Case{exact, 2, noPidAxis}, Case{strong, 64, noPidAxis},
                          Case{fire70, 4u * 8 * 8 * 8 * 8 * 8 * 8 * 2, noPidAxis},
                          Case{openCriteria(), std::uint64_t{1} << 31, noPidAxis},
                          Case{shiny, std::uint64_t{1} << 31, 1u << 18}}) {
        const WindowTest test = compileWindowTest(c.criteria);
        EXPECT_EQ(pairsToSolve(test, ConstraintAxis::ivPair), c.ivPairs);
        EXPECT_EQ(pairsToSolve(test, ConstraintAxis::pidPair), c.pidPairs);
    }
}

TEST(ConstraintSolve, PairCountsAgreeWithEveryOutputTested)
{
    // The count from each IV field's admitted values against the outputs tested one by one,
    // bucketed by their Hidden Power bits, on random criteria of both IV modes.
    std::mt19937 random(77);
    for (int round = 0; round < 60; ++round) {
        SearchCriteria c;
        c.exactIvs = round % 4 == 0;
        for (std::uint16_t* target : {&c.targetIvs.hp, &c.targetIvs.attack, &c.targetIvs.defense, &c.targetIvs.speed,
                                      &c.targetIvs.specialAttack, &c.targetIvs.specialDefense}) {
            *target = static_cast<std::uint16_t>(random() % 3 == 0 ? 0 : random() % 33);
        }
        c.minHiddenPower = static_cast<std::uint16_t>(round % 3 == 0 ? 0 : 30 + random() % 41);
        c.hiddenPowerTypeIndex = static_cast<std::int32_t>(random() % 17) - 1;
        const WindowTest test = compileWindowTest(c);
        std::array<std::uint64_t, 64> thirds{}, fourths{};
        const auto bucketOf = [](std::uint32_t state) { return typeBitsOf(state) | powerBitsOf(state) << 3; };
        for (std::uint32_t output = 0; output < 0x10000u; ++output) {
            const std::uint32_t state = output << 16;
            if (output < 0x8000u && passesIvHalf(test.third, state)) {
                ++thirds[bucketOf(state)];
            }
            if (passesIvHalf(test.fourth, state)) {
                ++fourths[bucketOf(state)];
            }
        }
        // A state with a bucket's bits and nothing else: Hidden Power reads those bits only.
        const auto stateOf = [](std::uint32_t bucket) {
            std::uint32_t state = 0;
            for (unsigned f = 0; f < 3; ++f) {
                state |= (((bucket >> f) & 1u) | ((bucket >> (3 + f)) & 1u) << 1) << (16 + 5 * f);
            }
            return state;
        };
        std::uint64_t pairs = 0;
        for (std::uint32_t a = 0; a < 64; ++a) {
            for (std::uint32_t b = 0; b < 64; ++b) {
                pairs += passesHiddenPowerTests(test, stateOf(a), stateOf(b)) ? thirds[a] * fourths[b] : 0;
            }
        }
        EXPECT_EQ(pairsToSolve(test, ConstraintAxis::ivPair), test.impossible ? 0 : pairs) << answersFor(c);
    }
}
