// The real program driven through standard input in a fresh folder, searching the whole cycle:
// console output and both result files compared byte for byte with the reference walk's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/criteria_line.h"
#include "core/search.h"
#include "support/test_support.h"

namespace {

const std::string banner = "Tarvex version 1.2 - by Zintho\n";

struct Reference {
    std::string console;
    std::string text;
    std::string csv;
    std::uint32_t matches = 0;
};

// What the reference walk makes of the criteria, run in-process in a folder of its own.
Reference referenceRun(const SearchCriteria& criteria)
{
    ScopedWorkDir dir;
    std::ostringstream console;
    Reference reference;
    reference.matches = searchSpreadsWith(criteria, console, EngineKind::plainWalk);
    reference.console = console.str();
    reference.text = readFile("Spreads.txt");
    reference.csv = readFile("Spreads.csv");
    return reference;
}

} // namespace

TEST(EndToEndFull, SearchesMatchTheReferenceWalkByteForByte)
{
    SearchCriteria exact;  // holds the example match: PID 091ae395, seed 3410025a, frame 32
    exact.exactIvs = true;
    exact.targetIvs = IvSet{24, 9, 6, 4, 4, 23};

    SearchCriteria shiny;
    shiny.shiny = true;
    shiny.trainerId = 12345;
    shiny.secretId = 54321;
    shiny.nature = 3;
    shiny.minHiddenPower = 50;
    shiny.hiddenPowerTypeIndex = -1;
    shiny.targetIvs = IvSet{20, 20, 0, 0, 0, 0};

    for (const SearchCriteria& criteria : {exact, shiny}) {
        const Reference reference = referenceRun(criteria);
        ScopedWorkDir dir;
        const ProgramRun run = runProgram(answersFor(criteria));
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.output, banner + promptsFor(criteria) + formatCriteriaLine(criteria) + "\n" + reference.console +
                                  "Input the desired nature.\n");
        EXPECT_EQ(reference.console, std::string(64, '.') + "Done!\n");
        EXPECT_EQ(readFile("Spreads.txt"), reference.text);
        EXPECT_EQ(readFile("Spreads.csv"), reference.csv);
        EXPECT_GT(reference.matches, 0u);
        EXPECT_LT(reference.matches, 2000u);
        if (&criteria == &exact) {
            EXPECT_NE(reference.text.find("\r\nPID: 091ae395 (MILD, ability 1) 24/9/6/4/23/4 (Seed: 3410025a Method 1: 32, "
                                          "J (synch): None, J (no synch): 27, K (synch): 29, K (no synch): 31) HP FIRE 52\r\n"),
                      std::string::npos);
            EXPECT_NE(reference.csv.find("3410025a,32,0,27,29,31,MILD,1,24,9,6,4,23,4,FIRE,52\r\n"), std::string::npos);
        }
    }
}
