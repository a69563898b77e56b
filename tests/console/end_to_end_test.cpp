// The real program driven through standard input in a fresh folder: its console output and both
// result files byte for byte. Whole searches against the reference walk are in cycle/.
#include <gtest/gtest.h>

#include <cstdlib>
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

// -h, --help and --version as the only argument print their text and end; with anything else,
// or beside anything else, the program says that each argument is ignored and runs its dialogue
// as it always has.
TEST(EndToEnd, HelpAndVersionAsTheOnlyArgument)
{
    struct Case {
        const char* arguments;
        std::string output;
        std::string errors;
    };
    const std::string dialogue = banner + "Input the desired nature.\n";
    const std::string ignored = "tarvex takes its answers on standard input; ";
    const Case cases[] = {
        {"--help", helpText, ""},
        {"-h", helpText, ""},
        {"--version", versionText, ""},
        {"--help --version", dialogue, ignored + "'--help' is ignored\n" + ignored + "'--version' is ignored\n"},
        {"--version x", dialogue, ignored + "'--version' is ignored\n" + ignored + "'x' is ignored\n"},
        {"--HELP", dialogue, ignored + "'--HELP' is ignored\n"},
        {"timid", dialogue, ignored + "'timid' is ignored\n"},
        {"answers.txt", dialogue, ignored + "'answers.txt' is ignored\n"},
    };
    ScopedWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = runProgram("", "", tarvexCommand(c.arguments));
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.errors, c.errors);
    }
    // A control byte in an argument is shown, as in the lines about answers, on one line.
    EXPECT_EQ(ignoredArgumentLine("a\tb"), ignored + "'a\\x09b' is ignored");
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

// A search past about a gigabyte asks first when a player sits at a terminal: through the main
// loop's seam (no is the search skipped, files untouched, and the next pass), and through the
// real program on a pseudo-terminal. From a pipe nothing is asked (every other test here).
TEST(EndToEnd, ABigSearchAsksFirstAtATerminal)
{
    ScopedWorkDir dir;
    writeFile("Spreads.txt", "kept");
    const std::string openPass(12, '\n');
    for (const std::string& answer : {std::string("n\n"), std::string("maybe\n"), std::string()}) {
        std::stringbuf input(openPass + answer);
        AnswerSource source{&input};
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_TRUE(runMainLoop(source, out, errors, EngineOverrides{}, true));
        const std::string question = errors.str().substr(0, errors.str().find('\n'));
        EXPECT_TRUE(question.starts_with("This search writes about ") && question.ends_with(" GB. Go on? (Y/N)")) << question;
        EXPECT_EQ(errors.str(), question + "\n" + skippedSearchLine + "\n");
        // The next pass, or at the end of the input nothing more.
        const std::string next = answer.empty() ? "Search for: 0/0/0/0/0/0\n" : "Search for: 0/0/0/0/0/0\n" + askNature;
        EXPECT_TRUE(out.str().ends_with(next)) << answer << ":" << out.str();
        EXPECT_EQ(readFile("Spreads.txt"), "kept");
        EXPECT_FALSE(fs::exists("Spreads.csv"));
    }
    EXPECT_EQ(confirmationQuestion(717.3e9), "This search writes about 717.3 GB. Go on? (Y/N)");
    // The real program, its standard input a terminal that script(1) opens.
    if (std::system("command -v script >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no script(1) for a pseudo-terminal";
    }
    const ProgramRun run = runProgram(openPass + "n\n", "", "script -qec " + tarvexCommand() + " /dev/null");
    EXPECT_NE(run.output.find("Go on? (Y/N)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(skippedSearchLine), std::string::npos) << run.output;
    EXPECT_EQ(readFile("Spreads.txt"), "kept");
}
