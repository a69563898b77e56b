// The real program against hostile standard streams: odd bytes and line ends, a huge answer,
// standard input closed or a folder, standard output closed, full or a broken pipe. The program
// never dies, never reports anything, and ends with status 0 when its input runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/answer_reader.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const std::string banner = bannerLine();

// A search without a single candidate seed: delays strictly between 600 and 601.
const std::string summaryOfNothing = "Found 0 result(s)!          \r\n";

std::vector<std::string> folderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Every input here ends before a pass is complete, so no search runs: the prompts written show
// how each answer was read.
TEST(BadInput, OddBytesAndLineEndsAreReadAsDefined)
{
    const std::vector<DialogueCase> cases = {
        {"CR alone ends no line: the whole input is the nature answer",
         "ADAMANT\rY\r1\r2\r50\rICE\r1\r31\r31\r31\r31\r31\r31\r600\r601\r", askNature + askShiny, std::nullopt},
        {"a lone CR inside the yes/no answer makes it no", "x\ny\r1\r2\r\n", askNature + askShiny + askMinimum, std::nullopt},
        {"CR LF ends a line", "x\r\ny\r\n\r\n", askNature + askShiny + askTrainerId + askSecretId, std::nullopt},
        {"NUL is an ordinary byte: y NUL is no, 50 NUL x is 50", "\0\ny\0\n50\0x\n"s,
         askNature + askShiny + askMinimum + askType, std::nullopt},
        {"NUL before a number stops it", "adamant\0\n\0y\n\00050\n"s, askNature + askShiny + askMinimum + askExact, std::nullopt},
        {"bytes above 127 are neither blanks nor letters", "\xe1\xe9\n\xd9\n\xa0" "50\n",
         askNature + askShiny + askMinimum + askExact, std::nullopt},
        {"a byte above 127 ends a number", "ADAMANT\xff\nY\xcc\x81\n5\xb0" "0\n", askNature + askShiny + askMinimum + askExact, std::nullopt},
        {"the last line without a line feed is an answer: yes", "adamant\ny", askNature + askShiny + askTrainerId, std::nullopt},
        {"the last line without a line feed is an answer: 50", "adamant\nn\n50", askNature + askShiny + askMinimum + askType, std::nullopt},
        {"an empty last line is an answer", "adamant\nn\n\n", askNature + askShiny + askMinimum + askExact, std::nullopt},
    };
    ScopedWorkDir dir;
    expectDialogueRuns(cases);
    EXPECT_FALSE(fs::exists("Spreads.txt"));
    EXPECT_FALSE(fs::exists("Spreads.csv"));
}

namespace {

// A stream buffer that hands out its bytes in the reads it is given, each read's bytes in a get
// area of their own, as a pipe hands out what each write put in.
struct ReadsOf : std::streambuf {
    explicit ReadsOf(std::vector<std::string> pieces) : reads(std::move(pieces)) {}
    int_type underflow() override
    {
        if (next == reads.size()) {
            return traits_type::eof();
        }
        std::string& piece = reads[next++];
        setg(piece.data(), piece.data(), piece.data() + piece.size());
        return traits_type::to_int_type(piece[0]);
    }
    std::vector<std::string> reads;
    std::size_t next = 0;
};

} // namespace

// A CR at the end of one read and the LF at the start of the next: still one line end; a CR
// whose next read starts with anything else stays in the answer.
TEST(BadInput, ALineEndSplitAcrossTwoReads)
{
    ReadsOf input({"x\r", "\ny\r", "z\r", "\n"});
    AnswerSource source{&input};
    EXPECT_EQ(readAnswer(source).head, "x");
    EXPECT_EQ(input.next, 2u) << "the LF was not in a read of its own";
    EXPECT_EQ(readAnswer(source).head, "y\rz");
    EXPECT_EQ(readAnswer(source).length, 0u);
    EXPECT_TRUE(source.endOfInput);
}

// A file buffer whose read fails throws from inside the reader; that must end the input, not the
// program, and the buffer must not be read again.
TEST(BadInput, AFailedReadEndsTheInput)
{
    ScopedWorkDir dir;
    fs::create_directory("folder");
    std::filebuf folder;
    ASSERT_NE(folder.open("folder", std::ios::in | std::ios::binary), nullptr);
    AnswerSource source{&folder};
    EXPECT_EQ(readNumber(source).value, 0);
    EXPECT_TRUE(source.endOfInput);
    EXPECT_FALSE(readYesNo(source).value);
    EXPECT_TRUE(source.endOfInput);
}

TEST(BadInput, AHundredMegabyteAnswerInBoundedMemory)
{
    ScopedWorkDir dir;
    {
        // The Hidden Power answer: 50 MB of blanks, 50 MB of zeros, then 50.
        std::ofstream in("answers.in", std::ios::binary);
        in << "\nn\n";
        const std::string blanks(1u << 20, ' ');
        const std::string zeros(1u << 20, '0');
        for (int i = 0; i < 50; ++i) {
            in << blanks;
        }
        for (int i = 0; i < 50; ++i) {
            in << zeros;
        }
        in << "50\n";
    }
    ASSERT_GT(fs::file_size("answers.in"), 100u << 20);
    const ProgramOutcome run = runProgramWith(ProgramSetup{});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, banner + askNature + askShiny + askMinimum + askType);
    // Far below the line's size: the answer is never held whole.
    EXPECT_LT(run.peakRssKib, 64 * 1024);
}

TEST(BadInput, StandardStreamsThatFail)
{
    struct Case {
        const char* what;
        ProgramInput input;
        ProgramOutput output;
        std::string expected;  // the output the test can see
    };
    const Case cases[] = {
        {"standard input closed", ProgramInput::closed, ProgramOutput::file, banner + askNature},
        {"standard input a folder", ProgramInput::directory, ProgramOutput::file, banner + askNature},
        {"standard output closed", ProgramInput::file, ProgramOutput::closed, ""},
        {"standard input and output closed", ProgramInput::closed, ProgramOutput::closed, ""},
        {"standard output /dev/full", ProgramInput::file, ProgramOutput::devFull, ""},
        {"standard output a pipe without reader", ProgramInput::file, ProgramOutput::brokenPipe, ""},
    };
    ScopedWorkDir dir;
    // A pass cut short after its trainer ID: the program writes several prompts, then ends.
    writeFile("answers.in", "adamant\ny\n12345\n");
    for (const Case& c : cases) {
        ProgramSetup setup;
        setup.input = c.input;
        setup.output = c.output;
        const ProgramOutcome run = runProgramWith(setup);
        EXPECT_EQ(run.termSignal, 0) << c.what;  // SIGPIPE would show here
        EXPECT_EQ(run.exitStatus, 0) << c.what;
        EXPECT_EQ(run.output, c.expected) << c.what;
        // No stray file: nothing took the place of a closed stream.
        EXPECT_EQ(folderEntries("."), std::vector<std::string>{"answers.in"}) << c.what;
    }
}

// One whole pass of odd answers, read to its criteria line and searched: CR LF line ends, NUL
// bytes, bytes above 127, blanks the number rule skips, the last line without a line feed.
TEST(BadInput, OddAnswersThroughAWholePass)
{
    ScopedWorkDir dir;
    const std::string answers = "timid\r\n"                // TIMID
                                "Y\r\n"                    // shiny
                                "\t 12345\0abc\r\n"s       // trainer ID 12345
                                "+7\xff\n"                 // secret ID 7
                                "\r70\r\r\n"               // 70: the first CR is skipped, the second ends it
                                "dark\r\n"                 // DARK
                                "1\n"                      // exact
                                "31\0\n"s                  // HP 31
                                "\xa0" "31\n"              // Attack 0: not a blank
                                "0031\r\r\n"               // Defense 31
                                "32\n"                     // Special Attack 32 becomes 0
                                "-0\n"                     // Special Defense 0
                                "\x80\n"                   // Speed 0
                                "600\r\n"                  // minimum delay
                                "601";                     // maximum delay, no line feed
    const ProgramRun run = runProgram(answers);
    const std::string criteria = "Search for: Shiny (TID: 12345 SID: 7) TIMID 31/0/31/0/0/0 HP DARK 70";
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, banner + askNature + askShiny + askTrainerId + askSecretId + askMinimum + askType + askExact +
                              askIvsAndDelays + criteria + "\nDone!\n" + askNature);
    EXPECT_EQ(readFile("Spreads.txt"), criteria + "\r\n" + summaryOfNothing);
    EXPECT_EQ(readFile("Spreads.csv"), "");
}

// Whole searches with standard output gone: closed before the start, /dev/full, and a pipe that
// its reader closes after the first search, so the second pass's prompts, its dots and "Done!"
// meet a broken pipe. The three run at once, each in its own folder.
TEST(BadInput, SearchesWithStandardOutputGone)
{
    const std::string pass = "\n\n\n\n\n\n\n\n\n\n600\n601\n";
    const std::string criteria = "Search for: 0/0/0/0/0/0";
    const std::string secondPass = "bold\nn\n\nn\n1\n\n\n\n\n\n600\n601\n";
    const std::string secondCriteria = "Search for: BOLD 1/0/0/0/0/0";

    struct Run {
        const char* what;
        ProgramOutput output;
        std::unique_ptr<ScopedWorkDir> dir;
        StartedProgram program;
        ProgramOutcome outcome;
        std::string lastCriteria;
    };
    Run runs[] = {{"closed", ProgramOutput::closed, nullptr, {}, {}, criteria},
                  {"/dev/full", ProgramOutput::devFull, nullptr, {}, {}, criteria},
                  {"pipe closed between passes", ProgramOutput::pipe, nullptr, {}, {}, secondCriteria}};
    for (Run& run : runs) {
        run.dir = std::make_unique<ScopedWorkDir>();
        ProgramSetup setup;
        setup.input = ProgramInput::pipe;
        setup.output = run.output;
        run.program = startProgram(setup);
        feedInput(run.program, pass);
    }
    Run& piped = runs[2];
    const std::string firstPassSeen = readOutputUntil(piped.program, "Done!\n" + askNature);
    closeOutput(piped.program);
    feedInput(piped.program, secondPass);
    for (Run& run : runs) {
        run.outcome = finishProgram(run.program);
    }
    for (const Run& run : runs) {
        EXPECT_EQ(run.outcome.termSignal, 0) << run.what;
        EXPECT_EQ(run.outcome.exitStatus, 0) << run.what;
        // The files are whole, and no console output went into them.
        EXPECT_EQ(readFile(run.dir->path / "Spreads.txt"), run.lastCriteria + "\r\n" + summaryOfNothing) << run.what;
        EXPECT_EQ(readFile(run.dir->path / "Spreads.csv"), "") << run.what;
        EXPECT_EQ(folderEntries(run.dir->path), (std::vector<std::string>{"Spreads.csv", "Spreads.txt"})) << run.what;
    }
    EXPECT_EQ(firstPassSeen, banner + askNature + askShiny + askMinimum + askExact + askIvsAndDelays + criteria +
                                 "\nDone!\n" + askNature);
}
