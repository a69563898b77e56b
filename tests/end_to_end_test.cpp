// The real program driven through standard input in a fresh folder: its console output and both
// result files byte for byte. Whole searches against the reference walk are in cycle/.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "results/criteria_line.h"
#include "console/dialogue.h"
#include "search/search_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string banner = bannerLine();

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

TEST(EndToEnd, TwoPassesTheSecondWithoutCandidates)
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
