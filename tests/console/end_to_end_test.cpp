// The real program driven through standard input in a fresh folder: its console output and both
// result files byte for byte. Whole searches against the reference walk are in cycle/.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "results/criteria_line.h"
#include "console/main_loop.h"
#include "console/program.h"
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
    EXPECT_EQ(nothing.errors, "");

    const ProgramRun partial = runProgram("adamant\ny\n12345");
    EXPECT_EQ(partial.exitStatus, 0);
    EXPECT_EQ(partial.output, banner + "Input the desired nature.\nSearch for shiny spreads? (Y/N)\n"
                                       "Input your trainer ID number.\nInput your secret ID number.\n");
    EXPECT_EQ(partial.errors, "") << "every answer taken as typed";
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
    // On standard error only each search's count.
    const std::size_t firstMatches = matchesOf(engineEvents(first, chooseEngine(first, processHost()))).size();
    ASSERT_GT(firstMatches, 0u);
    EXPECT_EQ(run.errors, foundLine(firstMatches) + foundLine(0));
}

// --help and --version as the only argument print their text and end; with anything else, or
// beside anything else, the program runs its dialogue as it always has.
TEST(EndToEnd, HelpAndVersionAsTheOnlyArgument)
{
    struct Case {
        const char* arguments;
        std::string output;
    };
    const Case cases[] = {
        {"--help", helpText},
        {"--version", versionText},
        {"--help --version", banner + "Input the desired nature.\n"},
        {"--version x", banner + "Input the desired nature.\n"},
        {"-h", banner + "Input the desired nature.\n"},
        {"--HELP", banner + "Input the desired nature.\n"},
        {"answers.txt", banner + "Input the desired nature.\n"},
    };
    ScopedWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = runProgram("", "", tarvexCommand(c.arguments));
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.errors, "");
    }
    // The version the banner gives.
    const std::string version(versionText);
    ASSERT_TRUE(version.starts_with("tarvex ") && version.ends_with("\n"));
    EXPECT_EQ(bannerText, "Tarvex version " + version.substr(7, version.size() - 8) + " - by Zintho");
    EXPECT_FALSE(fs::exists("Spreads.txt"));
    // Readable in a terminal of 80 columns, as tarvex-time's help is.
    std::istringstream help{std::string(helpText)};
    for (std::string line; std::getline(help, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}
