// The constraint engine against the plain walk over the whole generator cycle: a search's
// console and files, and every event with many seeds and with few.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/engine.h"
#include "core/search.h"
#include "support/event_checks.h"
#include "support/test_support.h"

TEST(ConstraintSolveFull, ConsoleAndFilesMatchThePlainWalkByteForByte)
{
    SearchCriteria criteria;
    criteria.targetIvs = IvSet{31, 0, 31, 31, 31, 31};
    criteria.nature = 3;
    std::string files[2][3];
    const EngineKind kinds[2] = {EngineKind::plainWalk, EngineKind::constraintSolve};
    std::uint32_t counts[2] = {};
    for (int i = 0; i < 2; ++i) {
        ScopedWorkDir dir;
        std::ostringstream console;
        counts[i] = searchSpreadsWith(criteria, console, kinds[i]);
        files[i][0] = console.str();
        files[i][1] = readFile("Spreads.txt");
        files[i][2] = readFile("Spreads.csv");
    }
    EXPECT_EQ(counts[1], counts[0]);
    EXPECT_GT(counts[0], 0u);
    EXPECT_LT(counts[0], 100u);
    for (int part = 0; part < 3; ++part) {
        EXPECT_EQ(files[1][part], files[0][part]) << "part " << part;
    }
}

TEST(ConstraintSolveFull, EventsMatchThePlainWalkWithManySeedsAndWithFew)
{
    // All delays: a seed every few hundred states, attribution changes all the time. The two
    // highest delays only: few seeds, long frames.
    SearchCriteria many;
    many.minDelay = 0;
    many.maxDelay = 4095;
    many.targetIvs = IvSet{30, 30, 30, 30, 30, 30};
    many.minHiddenPower = 30;
    many.hiddenPowerTypeIndex = 0;
    SearchCriteria few;
    few.minDelay = 4093;
    few.maxDelay = 9000;
    few.targetIvs = IvSet{31, 31, 31, 0, 31, 31};
    for (const SearchCriteria& criteria : {many, few}) {
        const std::vector<WalkEvent> plain = collectEvents(criteria, EngineKind::plainWalk, 1u << 12);
        const std::vector<WalkEvent> solved = collectEvents(criteria, EngineKind::constraintSolve, 1u << 12);
        EXPECT_EQ(describeAll(solved), describeAll(plain));
        EXPECT_GT(matchesOf(plain).size(), 5u);
    }
}
