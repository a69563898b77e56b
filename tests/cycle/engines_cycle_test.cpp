// Whole cycles: for each criteria the plain walk's event sequence is computed once (its segments
// on every core), and every engine is held against it: the fast walk with each kernel and with
// layouts that reach each path of its merge, both constraint engines where they apply, the
// engine the chooser picks, and the real program, whose console and both files must be byte for
// byte what the run makes of the reference events.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "results/criteria_line.h"
#include "engines/engine.h"
#include "engines/seed_schedule.h"
#include "search/search_run.h"
#include "support/agreement_criteria.h"
#include "support/criteria_with.h"
#include "support/test_support.h"

namespace {

// Every engine is held against the plain walk on these, over whole cycles: each has matches.
const AgreementCriteria cases[] = {
    // Holds the example match: PID 091ae395, seed 3410025a, frame 32.
    {"ExactIvs", criteriaWith([](SearchCriteria& c) {
         c.exactIvs = true;
         c.targetIvs = IvSet{24, 9, 6, 4, 4, 23};
     })},
    {"StrongIvsAndNature", criteriaWith([](SearchCriteria& c) {
         c.targetIvs = IvSet{31, 0, 31, 31, 31, 31};
         c.nature = 3;
     })},
    {"ShinyNatureHiddenPowerAndIvs", criteriaWith([](SearchCriteria& c) {
         c.shiny = true;
         c.trainerId = 12345;
         c.secretId = 54321;
         c.nature = 3;
         c.minHiddenPower = 50;
         c.targetIvs = IvSet{20, 20, 0, 0, 0, 0};
     })},
    {"ShinyOnly", criteriaWith([](SearchCriteria& c) {
         c.shiny = true;
         c.trainerId = 12345;
         c.secretId = 54321;
     })},
    {"ShinyAndNature", criteriaWith([](SearchCriteria& c) {
         c.shiny = true;
         c.nature = 5;
     })},
    {"HiddenPowerAndNature", criteriaWith([](SearchCriteria& c) {
         c.nature = 10;
         c.minHiddenPower = 70;
         c.hiddenPowerTypeIndex = 8;
     })},
    // About 12 million windows pass the IV test, a few thousand match.
    {"IvsNatureAndHiddenPower", criteriaWith([](SearchCriteria& c) {
         c.targetIvs = IvSet{20, 20, 20, 20, 20, 20};
         c.nature = 3;
         c.minHiddenPower = 70;
     })},
    // Delays 2 to 4094: a seed every few hundred states; about 10^8 windows pass the IV test.
    {"LooseIvsShinyAllDelays", criteriaWith([](SearchCriteria& c) {
         c.targetIvs = IvSet{15, 15, 15, 15, 15, 15};
         c.shiny = true;
         c.trainerId = 12345;
         c.secretId = 54321;
         c.minDelay = 1;
         c.maxDelay = 4095;
     })},
    {"ManySeedsHiddenPowerType", criteriaWith([](SearchCriteria& c) {
         c.minDelay = 1;
         c.maxDelay = 4095;
         c.targetIvs = IvSet{30, 30, 30, 30, 30, 30};
         c.minHiddenPower = 30;
         c.hiddenPowerTypeIndex = 0;
     })},
    // The two highest delays only: few seeds, long frames.
    {"FewSeeds", criteriaWith([](SearchCriteria& c) {
         c.minDelay = 4093;
         c.maxDelay = 9000;
         c.targetIvs = IvSet{31, 31, 31, 0, 31, 31};
     })},
};

// The plain walk over the whole walk order, its segments on all cores at once.
std::vector<WalkEvent> plainReference(const SearchCriteria& criteria)
{
    const SeedSchedule schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
    if (!hasSeeds(schedule)) {
        return {};
    }
    const unsigned parts = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::vector<WalkEvent>> events(parts);
    std::vector<std::thread> threads;
    const std::uint64_t length = (std::uint64_t{examinedWindowCount} + parts - 1) / parts;
    for (unsigned i = 0; i < parts; ++i) {
        const std::uint64_t start = length * i;
        const std::uint64_t count = std::min<std::uint64_t>(length, examinedWindowCount - start);
        threads.emplace_back([&, i, start, count] {
            events[i] = plainEventsFrom(criteria, firstExaminedWindow(schedule) + static_cast<std::uint32_t>(start), count);
        });
    }
    std::vector<WalkEvent> all;
    for (unsigned i = 0; i < parts; ++i) {
        threads[i].join();
        all.insert(all.end(), events[i].begin(), events[i].end());
    }
    return all;
}

struct SearchOutput {
    std::string console, text, csv;
};

// What the search run writes for these events, in a folder of its own.
SearchOutput runOf(const SearchCriteria& criteria, const std::vector<WalkEvent>& events)
{
    ScopedWorkDir dir;
    std::ostringstream console;
    SearchRun<ResultFiles> run;
    beginSearchRun(run, criteria);
    EventBatch batch;
    for (std::size_t i = 0; i < events.size();) {
        batch.count = 0;
        while (batch.count < EventBatch::capacity && i < events.size()) {
            batch.events[batch.count++] = events[i++];
        }
        takeEvents(run, batch, console);
    }
    std::ostringstream errors;
    finishSearchRun(run, console, errors);
    EXPECT_EQ(errors.str(), foundLine(matchesOf(events).size())) << "the count, and no report of a missing line";
    return SearchOutput{console.str(), readFile("Spreads.txt"), readFile("Spreads.csv")};
}

// Memory running out in an engine's start, through the host's seam: a constraint solve that
// cannot get its memory falls to the fast walk, a fast walk that cannot start to the plain walk,
// each giving the same events. (The plain walk is the reference itself, so only its start is
// checked.)
void expectTheFallbacksInTheirOrder(const SearchCriteria& criteria, const std::vector<WalkEvent>& expected)
{
    EngineHost host = processHost();
    host.startingEngine = [](EngineKind kind) {
        if (kind != EngineKind::fastWalk) {
            throw std::bad_alloc();
        }
    };
    EngineRun run = startEngine(criteria, EngineKind::ivPairs, host);
    ASSERT_TRUE(std::holds_alternative<FastWalkHandle>(run)) << "no fast walk after the solve ran out of memory";
    EXPECT_TRUE(sameEvents(expected, engineEvents(std::move(run)))) << "the fast walk in the solve's place";
    host.startingEngine = [](EngineKind) { throw std::bad_alloc(); };
    for (const EngineKind kind : {EngineKind::ivPairs, EngineKind::fastWalk}) {
        EXPECT_TRUE(std::holds_alternative<PlainWalk>(startEngine(criteria, kind, host)))
            << "no plain walk after the fast walk ran out of memory, from engine " << int(kind);
    }
}

class WholeCycle : public ::testing::TestWithParam<AgreementCriteria> {};

} // namespace

TEST_P(WholeCycle, EveryEngineAndTheProgramAgreeWithThePlainWalk)
{
    const SearchCriteria& criteria = GetParam().criteria;
    const std::vector<WalkEvent> expected = plainReference(criteria);
    const std::size_t matches = matchesOf(expected).size();
    ASSERT_GT(matches, 0u);

    for (const WindowKernel* kernel : supportedKernels()) {
        // The portable kernel takes ten times as long; two whole cycles of it suffice, the kernel
        // suite holds it against the filters on segments of every kind of criteria.
        const std::string name = GetParam().name;
        if (kernel == &portableWindowKernel() && name != "ShinyOnly" && name != "HiddenPowerAndNature") {
            continue;
        }
        FastWalkOptions options;
        options.kernel = kernel;
        EXPECT_TRUE(sameEvents(expected, fastWalkEvents(criteria, options))) << "fast walk, " << kernel->name;
    }
    // Slots far too small for a block, so the merge scans every block again in pieces; and no
    // worker threads, the merge scanning each block itself.
    FastWalkOptions rescanned;
    rescanned.slotPassCapacity = 256;
    rescanned.ringSlots = 3;
    EXPECT_TRUE(sameEvents(expected, fastWalkEvents(criteria, rescanned))) << "fast walk, blocks scanned again";
    FastWalkOptions alone;
    alone.threads = 0;
    EXPECT_TRUE(sameEvents(expected, fastWalkEvents(criteria, alone))) << "fast walk without workers";

    const WindowTest test = compileWindowTest(criteria);
    for (const ConstraintAxis axis : {ConstraintAxis::ivPair, ConstraintAxis::pidPair}) {
        const std::optional<std::uint64_t> pairs = pairsToSolve(test, axis);
        if (!pairs || *pairs > (1u << 24)) {
            continue;  // far beyond what the chooser would solve
        }
        const EngineKind kind = axis == ConstraintAxis::ivPair ? EngineKind::ivPairs : EngineKind::pidPairs;
        EXPECT_TRUE(sameEvents(expected, engineEvents(criteria, kind))) << "constraint engine, axis " << int(axis);
    }
    EXPECT_TRUE(sameEvents(expected, engineEvents(criteria, chooseEngine(criteria, processHost())))) << "the chosen engine";
    if (std::string(GetParam().name) == "ExactIvs") {
        expectTheFallbacksInTheirOrder(criteria, expected);
    }

    // The real program, with the engine it chooses, against what the run makes of the reference.
    // (The dialogue cannot express a delay bound of 0: it takes the default for it.)
    ASSERT_NE(criteria.minDelay, 0);
    ASSERT_NE(criteria.maxDelay, 0);
    const SearchOutput reference = runOf(criteria, expected);
    ASSERT_EQ(reference.console, std::string(64, '.') + "Done!\n");

    ScopedWorkDir dir;
    const ProgramRun program = runProgram(answersFor(criteria));
    EXPECT_EQ(program.exitStatus, 0);
    EXPECT_EQ(program.output, bannerLine() + promptsFor(criteria) + formatCriteriaLine(criteria) + "\n" +
                                  reference.console + "Input the desired nature.\n");
    EXPECT_EQ(readFile("Spreads.txt"), reference.text);
    EXPECT_EQ(readFile("Spreads.csv"), reference.csv);
    EXPECT_EQ(program.errors, foundLine(matchesOf(expected).size())) << "the count line alone";
    if (std::string(GetParam().name) == "ExactIvs") {
        EXPECT_NE(reference.text.find("\r\nPID: 091ae395 (MILD, ability 1) 24/9/6/4/23/4 (Seed: 3410025a Method 1: 32, "
                                      "J (synch): None, J (no synch): 27, K (synch): 29, K (no synch): 31) HP FIRE 52\r\n"),
                  std::string::npos);
        EXPECT_NE(reference.csv.find("3410025a,32,0,27,29,31,MILD,1,24,9,6,4,23,4,FIRE,52\r\n"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Criteria, WholeCycle, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<AgreementCriteria>& param) { return std::string(param.param.name); });

// Every examined window matches: counted in memory, never written.
TEST(WholeCycleOpen, TheFastWalkMatchesEveryExaminedWindow)
{
    const EventCounts counts = countEvents(openCriteria(), EngineKind::fastWalk);
    EXPECT_EQ(counts.matches, std::uint64_t{examinedWindowCount});
    EXPECT_EQ(counts.dots, 64u);
}
