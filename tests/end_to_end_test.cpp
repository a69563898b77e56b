// The real program driven through standard input in a fresh folder: console output and both
// result files compared byte for byte with what the reference walk produces.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/criteria_line.h"
#include "console/dialogue.h"
#include "search/search_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string banner = "Tarvex version 1.2 - by Zintho\n";

std::string promptsFor(const SearchCriteria& c)
{
    std::string text = "Input the desired nature.\nSearch for shiny spreads? (Y/N)\n";
    if (c.shiny) text += "Input your trainer ID number.\nInput your secret ID number.\n";
    text += "Input the minimum Hidden Power base damage. (between 30 and 70;\n values outside this range will be ignored)\n";
    if (c.minHiddenPower != 0) text += "Input the Hidden Power type.\n";
    text += "Search for exact IVs? (Y/N)\nInput HP IV.\nInput Attack IV.\nInput Defense IV.\n"
            "Input Special Attack IV.\nInput Special Defense IV.\nInput Speed IV.\n"
            "Input the minimum delay.\nInput the maximum delay.\n";
    return text;
}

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

TEST(EndToEnd, EndOfInputInTheMiddleOfAPassEndsTheProgram)
{
    ScopedWorkDir dir;
    const ProgramRun nothing = runProgram("");
    EXPECT_EQ(nothing.exitStatus, 0);
    EXPECT_EQ(nothing.output, banner + "Input the desired nature.\n");

    const ProgramRun partial = runProgram("adamant\ny\n12345");
    EXPECT_EQ(partial.exitStatus, 0);
    EXPECT_EQ(partial.output, banner + "Input the desired nature.\nSearch for shiny spreads? (Y/N)\n"
                                       "Input your trainer ID number.\nInput your secret ID number.\n");
    EXPECT_FALSE(fs::exists("Spreads.txt"));
    EXPECT_FALSE(fs::exists("Spreads.csv"));
}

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

TEST(EndToEndFull, TwoPassesTheSecondWithoutCandidates)
{
    SearchCriteria first;
    first.exactIvs = true;
    first.targetIvs = IvSet{31, 31, 31, 31, 31, 31};
    SearchCriteria none;
    none.minDelay = 600;
    none.maxDelay = 601;
    ScopedWorkDir dir;
    const ProgramRun run = runProgram(answersFor(first) + answersFor(none));
    EXPECT_EQ(run.exitStatus, 0);
    const std::string firstPass = promptsFor(first) + formatCriteriaLine(first) + "\n" + std::string(64, '.') + "Done!\n";
    EXPECT_EQ(run.output, banner + firstPass + promptsFor(none) + formatCriteriaLine(none) + "\nDone!\n" +
                              "Input the desired nature.\n");
    // The second run emptied both files and found nothing.
    EXPECT_EQ(readFile("Spreads.txt"), "Search for: 0/0/0/0/0/0\r\nFound 0 result(s)!          \r\n");
    EXPECT_EQ(fs::file_size("Spreads.csv"), 0u);
}
