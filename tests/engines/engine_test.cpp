// The chooser: the cheapest engine that stays within its bounds, on hosts given as fixed values
// so that the table holds on any machine, and the engine a search starts when none is named.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "engines/engine.h"
#include "kernels/window_kernel.h"
#include "support/criteria_with.h"

TEST(Chooser, PicksTheCheapestEngineThatStaysWithinBounds)
{
    struct Case { const char* name; SearchCriteria criteria; EngineKind expected; };
    const Case cases[] = {
        {"exact IVs", criteriaWith([](SearchCriteria& c) { c.exactIvs = true; }), EngineKind::ivPairs},
        {"at least 31/x/31/31/31/31 ADAMANT", criteriaWith([](SearchCriteria& c) { c.targetIvs = IvSet{31, 0, 31, 31, 31, 31}; c.nature = 3; }), EngineKind::ivPairs},
        {"JOLLY at least 25 on all six", criteriaWith([](SearchCriteria& c) { c.targetIvs = IvSet{25, 25, 25, 25, 25, 25}; c.nature = 13; }), EngineKind::ivPairs},
        {"Hidden Power ICE 65, IVs at least 20/x/20/20/20/20", criteriaWith([](SearchCriteria& c) { c.targetIvs = IvSet{20, 0, 20, 20, 20, 20}; c.minHiddenPower = 65; c.hiddenPowerTypeIndex = 13; }), EngineKind::ivPairs},
        {"shiny BOLD", criteriaWith([](SearchCriteria& c) { c.shiny = true; c.nature = 5; }), EngineKind::pidPairs},
        {"shiny only", criteriaWith([](SearchCriteria& c) { c.shiny = true; c.trainerId = 12345; c.secretId = 54321; }), EngineKind::pidPairs},
        {"shiny, Hidden Power 50, IVs at least 15", criteriaWith([](SearchCriteria& c) { c.shiny = true; c.trainerId = 4321; c.secretId = 8765; c.minHiddenPower = 50; c.targetIvs = IvSet{15, 15, 15, 15, 15, 15}; }), EngineKind::pidPairs},
        {"shiny MODEST, all delays", criteriaWith([](SearchCriteria& c) { c.shiny = true; c.trainerId = 1; c.secretId = 1; c.nature = 15; c.minDelay = 1; c.maxDelay = 4095; }), EngineKind::pidPairs},
        {"open criteria", criteriaWith([](SearchCriteria&) {}), EngineKind::fastWalk},
        {"a nature only", criteriaWith([](SearchCriteria& c) { c.nature = 7; }), EngineKind::fastWalk},
        {"at least 20 on all six", criteriaWith([](SearchCriteria& c) { c.targetIvs = IvSet{20, 20, 20, 20, 20, 20}; }), EngineKind::fastWalk},
        {"TIMID, Hidden Power FIRE 60", criteriaWith([](SearchCriteria& c) { c.nature = 10; c.minHiddenPower = 60; c.hiddenPowerTypeIndex = 8; }), EngineKind::fastWalk},
    };
    // Two workers with the AVX-512 kernel's costs: the chooser reads only the kernel's figures,
    // so the host need not have it.
    // startEngine, named no engine, starts the chooser's (the first engine it tries): shown on
    // the first case of each engine, since a solve costs more than a choice.
    static std::vector<EngineKind> tried;
    EngineHost twoWorkers{2, findWindowKernel("avx512")};
    twoWorkers.startingEngine = [](EngineKind kind) { tried.push_back(kind); };
    std::set<EngineKind> started;
    for (const Case& c : cases) {
        EXPECT_EQ(chooseEngine(c.criteria, twoWorkers), c.expected) << c.name;
        if (started.insert(c.expected).second) {
            tried.clear();
            startEngine(c.criteria, std::nullopt, twoWorkers);
            ASSERT_FALSE(tried.empty()) << c.name;
            EXPECT_EQ(tried.front(), c.expected) << c.name << ", started without a named engine";
        }
    }
    // Criteria near the balance tip with the host: a nature, Hidden Power 70 and IVs at least
    // 20 on Attack and Special Attack take the IV pairs on two workers and the walk on sixteen.
    SearchCriteria nearTheBalance;
    nearTheBalance.nature = 0;
    nearTheBalance.minHiddenPower = 70;
    nearTheBalance.targetIvs = IvSet{0, 20, 0, 0, 20, 0};
    EXPECT_EQ(chooseEngine(nearTheBalance, twoWorkers), EngineKind::ivPairs);
    EXPECT_EQ(chooseEngine(nearTheBalance, EngineHost{16, findWindowKernel("avx512")}), EngineKind::fastWalk);
    // Open criteria stay on the walk even on one thread with the portable kernel: its list
    // could not hold their matches.
    EXPECT_EQ(chooseEngine(SearchCriteria{}, EngineHost{0, &portableWindowKernel()}), EngineKind::fastWalk);
}
