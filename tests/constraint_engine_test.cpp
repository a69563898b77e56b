// The constraint engine against the plain walk: planted narrow criteria checked window by window
// around everything it reports, and the engine choice (whole-cycle runs are in
// cycle/constraint_engine_cycle_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/constraint_engine.h"
#include "core/engine.h"
#include "core/generator.h"
#include "core/seed_schedule.h"
#include "core/spread.h"
#include "support/event_checks.h"
#include "support/test_support.h"

namespace {

std::uint32_t stateAt(std::uint32_t position) { return lcgAdvance(0, position); }

std::uint32_t windowOf(const SpreadMatch& match) { return lcgPosition(match.pidLowState) + 3u; }

// The engine's events must be the plain walk's, window by window: the plain walk is run for one
// iteration at every window the engine reports a match for, at every planted window and at
// every dot window, in walk order, and the concatenation must equal the engine's sequence.
// Returns the number of matches.
std::size_t expectPlainWalkEvents(const SearchCriteria& criteria, const std::vector<std::uint32_t>& planted)
{
    const std::vector<WalkEvent> events = collectEvents(criteria, EngineKind::constraintSolve, 1u << 16);
    const SeedSchedule schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
    std::vector<std::uint32_t> windows;
    for (const SpreadMatch& match : matchesOf(events)) {
        const std::uint32_t window = windowOf(match);
        EXPECT_TRUE(isExaminedWindow(schedule, window)) << "match at a window the walk never examines: " << window;
        windows.push_back(window);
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
    }
    return criteria;
}

} // namespace

TEST(ConstraintSolve, PlantedMatchesAtTheEdgesOfTheWalkAndElsewhere)
{
    std::mt19937 random(2024);
    std::size_t matches = 0;
    for (int index = 0; index < 48; ++index) {
        const Delays delays = randomDelays(random, index);
        const SeedSchedule schedule = makeSeedSchedule(delays.minDelay, delays.maxDelay);
        ASSERT_TRUE(hasSeeds(schedule));
        const std::uint32_t first = schedule.firstSeedPosition;
        const std::uint32_t someSeed = seedPositionOf(schedule, static_cast<std::uint32_t>(random()));
        // The first examined window and the last, the four windows never examined, the windows
        // at and after state 0, a dot window, the last frame of a seed and the first of the next.
        const std::uint32_t edges[] = {first + 4, first + 5, first - 1, first, first + 1, first + 2, first + 3,
                                       0, 1, 3, 0xFFFFFFFFu, 17u * dotSpacing, someSeed + 3, someSeed + 4,
                                       static_cast<std::uint32_t>(random())};
        const bool exact = index % 3 != 2;
        std::uint32_t t = edges[index % std::size(edges)];
        if (!exact) {
            t = highIvWindowFrom(t);  // at-least criteria need high IVs to stay narrow
        }
        const bool widened = index % 6 == 5;
        const SearchCriteria criteria = criteriaPassedBy(random, t, delays, exact, widened);
        if (widened) {
            ASSERT_GE(admissibleOutputPairs(criteria), 4096u);
        }
        SCOPED_TRACE("case " + std::to_string(index) + ", window " + std::to_string(t));
        const std::size_t found = expectPlainWalkEvents(criteria, {t, first, first + 1, first + 2, first + 3});
        if (isExaminedWindow(schedule, t)) {
            EXPECT_GE(found, 1u);
        }
        matches += found;
    }
    EXPECT_GT(matches, 60u);
}

TEST(ConstraintSolve, SeedScheduleAgreesWithDistancesOfEveryCandidate)
{
    // The schedule solves the candidates' positions in closed form; here each one's distance is
    // taken from state 0 directly, and adoption applied to the sorted list.
    for (const Delays d : {Delays{595, 735}, Delays{0, 4095}, Delays{606, 608}, Delays{4093, 9000}, Delays{1234, 1300}}) {
        std::vector<std::uint32_t> candidates;
        for (std::uint32_t hour = 0; hour < 24; ++hour) {
            for (std::uint32_t delay = d.minDelay + 1u; delay < std::min<std::uint32_t>(d.maxDelay, 4096u); ++delay) {
                candidates.push_back(lcgDistanceLowBits(0, hour << 16 | delay, 24));
            }
        }
        std::sort(candidates.begin(), candidates.end());
        std::vector<std::uint32_t> adopted;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const std::uint32_t next = i + 1 < candidates.size() ? candidates[i + 1] : candidates[0] + seedPeriod;
            if (next - candidates[i] > 3u) {
                adopted.push_back(candidates[i]);
            }
        }
        const SeedSchedule schedule = makeSeedSchedule(d.minDelay, d.maxDelay);
        EXPECT_EQ(schedule.adoptedResidues, adopted) << d.minDelay << ".." << d.maxDelay;
        EXPECT_EQ(schedule.firstSeedPosition, *std::lower_bound(adopted.begin(), adopted.end(), 4u));
    }
}

TEST(ConstraintSolve, CriteriaThatAdmitNothing)
{
    SearchCriteria unreachable;
    unreachable.exactIvs = true;
    unreachable.targetIvs = IvSet{31, 31, 32, 31, 31, 31};
    SearchCriteria tooStrong;
    tooStrong.targetIvs = IvSet{31, 31, 31, 31, 31, 31};
    tooStrong.minHiddenPower = 71;
    SearchCriteria noSeeds;
    noSeeds.exactIvs = true;
    noSeeds.minDelay = 600;
    noSeeds.maxDelay = 601;
    struct Case { SearchCriteria criteria; std::size_t dots; };
    for (const Case& c : {Case{unreachable, 64}, Case{tooStrong, 64}, Case{noSeeds, 0}}) {
        const std::vector<WalkEvent> events = collectEvents(c.criteria, EngineKind::constraintSolve);
        EXPECT_EQ(events.size(), c.dots);
        EXPECT_TRUE(matchesOf(events).empty());
    }
    EXPECT_EQ(admissibleOutputPairs(unreachable), 0u);
}

TEST(ConstraintSolve, ChosenForNarrowCriteriaOnly)
{
    SearchCriteria exact;
    exact.exactIvs = true;
    SearchCriteria strong;
    strong.targetIvs = IvSet{31, 0, 31, 31, 31, 31};
    strong.nature = 3;
    SearchCriteria noSeeds = openCriteria();
    noSeeds.minDelay = 4095;
    SearchCriteria loose;
    loose.targetIvs = IvSet{20, 20, 0, 0, 0, 0};
    loose.shiny = true;
    EXPECT_EQ(admissibleOutputPairs(exact), 4u);
    EXPECT_EQ(admissibleOutputPairs(strong), 128u);
    EXPECT_EQ(admissibleOutputPairs(openCriteria()), std::uint64_t{1} << 32);
    for (const SearchCriteria& criteria : {exact, strong, noSeeds}) {
        EXPECT_TRUE(constraintSolveIsCheaper(criteria));
        EXPECT_EQ(chooseEngine(criteria), EngineKind::constraintSolve);
    }
    for (const SearchCriteria& criteria : {openCriteria(), loose}) {
        EXPECT_FALSE(constraintSolveIsCheaper(criteria));
        EXPECT_NE(chooseEngine(criteria), EngineKind::constraintSolve);
    }
}
