// What the real program tells the player on standard error, beside a standard output that stays
// byte for byte what it was: a line for each answer it set aside, the size of a big search
// before it, a folder that refuses the files before the walk, the count after "Done!"; and
// standard error closed or full changing nothing else. And the estimate of a search's size that
// the console and the page both give: its verdict, its words, and the average lines it counts
// against the lines a real search writes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>

#include "engines/seed_schedule.h"
#include "results/criteria_line.h"
#include "core/method_frames.h"
#include "results/result_files.h"
#include "search/search_estimate.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string banner = bannerLine();

} // namespace

// Answer files that end before their pass does, so no search runs, and passes without a
// candidate seed (delays 600 and 601), which end at once: the prompts as ever, and on standard
// error one line right after each answer set aside, none for an answer taken as typed or empty.
TEST(StandardError, ALineForEachAnswerSetAside)
{
    const std::string noCandidates = "600\n601\n";
    const std::vector<DialogueCase> cases = {
        {"valid answers, up to the last question", "adamant\ny\n12345\n54321\n70\nice\n0\n31\n+7\n007\n 12\n\n\n\n",
         askNature + askShiny + askTrainerId + askSecretId + askMinimum + askType + askExact + askIvsAndDelays, ""},
        {"N, n and 0 are no as typed; an empty answer is the default", "\nN\n\nn\n",
         askNature + askShiny + askMinimum + askExact + "Input HP IV.\n", ""},
        {"names that match no name", "Jolley\nn\n50\nwood\n",
         askNature + askShiny + askMinimum + askType + askExact,
         "'Jolley' is no nature: any nature\n'wood' is no Hidden Power type: any type\n"},
        {"a blank before a name", " jolly\n", askNature + askShiny,
         "' jolly' is no nature: any nature\n"},
        {"a yes that is no yes, and the question it shifts", "\nyes\n12345\n",
         askNature + askShiny + askMinimum + askExact,
         "'yes' is read as no: only Y, y or 1 mean yes\n"
         "'12345' is outside 30-70: no Hidden Power filter, so no type question\n"},
        {"IDs beyond 16 bits and below 0", "\ny\n99999\n-1\n", askNature + askShiny + askTrainerId + askSecretId + askMinimum,
         "'99999' is above 65535: trainer ID 0\n'-1' is below 0: secret ID 65535\n"},
        {"Hidden Power minimums: kept after the reader set characters aside, or outside the range",
         "\nn\n50x\n\nY \n", askNature + askShiny + askMinimum + askType + askExact + "Input HP IV.\n",
         "'50x' has characters after its number: Hidden Power minimum 50\n"
         "'Y ' is read as no: only Y, y or 1 mean yes\n"},
        {"IVs: too big for 16 bits, above 31, below 0, characters after, no number; the delays",
         "\nn\n29\nn\n99999999999999999999\n32\n-1\n5x\nabc\n\t31\n0\n",
         askNature + askShiny + askMinimum + askExact + askIvsAndDelays,
         "'29' is outside 30-70: no Hidden Power filter, so no type question\n"
         "'99999999999999999999' is above 65535: HP IV 0\n'32' is above 31: Attack IV 0\n"
         "'-1' is below 0: Defense IV 0\n'5x' has characters after its number: Special Attack IV 5\n"
         "'abc' is no number: Special Defense IV 0\n'0' is no delay: minimum delay 595, the default\n"},
        {"a long answer shows its first 40 bytes; control bytes are written out",
         std::string(100, 'x') + "\na\tb\x7f\n",
         askNature + askShiny + askMinimum, "'" + std::string(40, 'x') + "...' is no nature: any nature\n"
                                             "'a\\x09b\\x7f' is read as no: only Y, y or 1 mean yes\n"},
        {"a whole pass: its lines, then the count line", "bold \nn\n\nn\n\n\n\n\n\n\n" + noCandidates,
         askNature + askShiny + askMinimum + askExact + askIvsAndDelays + "Search for: 0/0/0/0/0/0\nDone!\n" + askNature,
         "'bold ' is no nature: any nature\n" + foundLine(0)},
        {"two passes, a delay set aside in the second", "\nn\n\nn\n\n\n\n\n\n\n" + noCandidates + "\nn\n\nn\n\n\n\n\n\n\n600\n601x\n",
         askNature + askShiny + askMinimum + askExact + askIvsAndDelays + "Search for: 0/0/0/0/0/0\nDone!\n" + askNature +
             askShiny + askMinimum + askExact + askIvsAndDelays + "Search for: 0/0/0/0/0/0\nDone!\n" + askNature,
         foundLine(0) + "'601x' has characters after its number: maximum delay 601\n" + foundLine(0)},
    };
    ScopedWorkDir dir;
    expectDialogueRuns(cases);
}

// A search of everything: the line with its size comes before the walk, and the program is
// stopped once it is there rather than left to write a terabyte.
TEST(StandardError, ABigSearchIsAnnouncedBeforeItsWalk)
{
    ScopedWorkDir dir;
    writeFile("answers.in", std::string(12, '\n'));
    ProgramSetup setup;
    setup.output = ProgramOutput::pipe;
    setup.captureErrors = true;
    StartedProgram started = startProgram(setup);
    const std::string criteria = "Search for: 0/0/0/0/0/0\n";
    ASSERT_NE(readOutputUntil(started, criteria).find(criteria), std::string::npos);
    const std::string line = "This search is expected to give about 4,294,967,292 results: Spreads.txt about 717.3 GB "
                             "and Spreads.csv about 274.9 GB. Ctrl-C stops it.\n";
    // Written right after the criteria line; a few seconds at most on a loaded machine.
    for (int tries = 0; tries < 400 && readFile("console.err").size() < line.size(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    kill(started.pid, SIGKILL);
    const ProgramOutcome outcome = finishProgram(started);
    EXPECT_EQ(outcome.termSignal, SIGKILL);
    EXPECT_EQ(outcome.errors, line);
    EXPECT_EQ(outcome.output.substr(0, banner.size() + promptsFor(SearchCriteria{}).size() + criteria.size()),
              banner + promptsFor(SearchCriteria{}) + criteria);
}

namespace {

// A folder of the working directory, mounted read-only over itself for the life of the object:
// even root cannot create a file in it.
struct ReadOnlyFolder {
    explicit ReadOnlyFolder(const fs::path& folder) : path(fs::absolute(folder))
    {
        fs::create_directory(path);
        mounted = run("mount --bind " + quoted() + " " + quoted());
        if (mounted && !run("mount -o remount,ro,bind " + quoted())) {
            unmount();
        }
        readOnly = mounted;
    }
    ~ReadOnlyFolder() { unmount(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    std::string quoted() const
    {
        std::string text(1, '\'');
        text += path.string();
        text += '\'';
        return text;
    }
    static bool run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }
    void unmount()
    {
        if (mounted) {
            mounted = !run("umount " + quoted());
        }
    }
    fs::path path;
    bool mounted = false;
    bool readOnly = false;
};

} // namespace

// A folder that takes neither file: a read-only folder, and one with folders in both files'
// places. The line before the walk names both files; the search runs to its end and says what
// each file lacks after the count; the exit status is 3. The console is that of a folder that
// takes them.
TEST(StandardError, AFolderThatRefusesTheFilesIsReportedBeforeTheWalk)
{
    SearchCriteria criteria;  // IVs at least 30 on all six: some hundred matches, at once
    criteria.targetIvs = IvSet{30, 30, 30, 30, 30, 30};
    const std::string answers = answersFor(criteria);
    ScopedWorkDir dir;
    const ProgramRun normal = runProgram(answers);
    ASSERT_EQ(normal.exitStatus, 0);
    const std::size_t matches = csvLineCount(readFile("Spreads.csv"));
    ASSERT_GT(matches, 10u);
    ASSERT_EQ(normal.errors, foundLine(matches));
    const std::string all = std::to_string(matches);
    const auto expected = [&](const std::string& reason) {
        return "Spreads.txt cannot be written here (" + reason + "). Spreads.csv cannot be written here (" + reason +
               "). The search goes on without them; Ctrl-C stops it.\n" + foundLine(matches) +
               "Spreads.txt is incomplete (" + reason + "): it lacks " + all + " of the search's " + all +
               " result(s) and its summary line. Spreads.csv is incomplete (" + reason + "): it lacks " + all +
               " of the search's " + all + " result(s).\n";
    };

    fs::create_directories("folders/Spreads.txt");
    fs::create_directories("folders/Spreads.csv");
    const ProgramRun folders = runProgram(answers, "", "env -C folders " + tarvexCommand());
    EXPECT_EQ(folders.exitStatus, 3);
    EXPECT_EQ(folders.output, normal.output);
    EXPECT_EQ(folders.errors, expected("Is a directory"));

    const ReadOnlyFolder readOnly("read-only");
    if (!readOnly.readOnly) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") {
            FAIL() << "a read-only folder needs mount --bind, as root with the right to mount";
        }
        GTEST_SKIP() << "a read-only folder needs mount --bind, as root with the right to mount";
    }
    const ProgramRun refused = runProgram(answers, "", "env -C read-only " + tarvexCommand());
    EXPECT_EQ(refused.exitStatus, 3);
    EXPECT_EQ(refused.output, normal.output);
    EXPECT_EQ(refused.errors, expected("Read-only file system"));
    EXPECT_TRUE(fs::is_empty(readOnly.path));
}

// Standard error closed or full: the lines are dropped, and standard output, both files and the
// exit status are what they are with standard error whole, for a pass with set-aside answers and
// a search whose Spreads.csv cannot be written (status 3), and for one that writes both (0).
TEST(StandardError, ClosedOrFullChangesNothingElse)
{
    SearchCriteria criteria;
    criteria.targetIvs = IvSet{30, 30, 30, 30, 30, 30};
    const std::string whole = answersFor(criteria);
    const std::string setAside = "jolley\nyes\n29\nn\n30\n30x\n30\n30\n30\n30\n0\n\n";
    for (const bool csvRefused : {false, true}) {
        SCOPED_TRACE(csvRefused ? "Spreads.csv a folder" : "both files written");
        const auto runIn = [&](const std::string& errors) {
            ScopedWorkDir dir;
            if (csvRefused) {
                fs::create_directory("Spreads.csv");
            }
            const ProgramRun run = runProgram(setAside + whole, errors);
            return std::tuple{run, readFile("Spreads.txt"), csvRefused ? std::string() : readFile("Spreads.csv")};
        };
        const auto [reference, text, csv] = runIn("");
        EXPECT_EQ(reference.exitStatus, csvRefused ? 3 : 0);
        EXPECT_NE(reference.errors.find("'jolley' is no nature"), std::string::npos) << reference.errors;
        for (const char* errors : {"exec 2>&-;", "exec 2>/dev/full;"}) {
            SCOPED_TRACE(errors);
            const auto [run, runText, runCsv] = runIn(errors);
            EXPECT_EQ(run.exitStatus, reference.exitStatus);
            EXPECT_EQ(run.output, reference.output);
            EXPECT_EQ(run.errors, "");
            EXPECT_EQ(runText, text);
            EXPECT_EQ(runCsv, csv);
        }
    }
}

TEST(SearchEstimate, BigPastAMillionResultsAndNothingWithoutASeed)
{
    struct Case {
        const char* what;
        SearchCriteria criteria;
        bool big;
    };
    SearchCriteria open;
    SearchCriteria noSeed;
    noSeed.minDelay = 600;
    noSeed.maxDelay = 601;
    SearchCriteria reversed;
    reversed.minDelay = 800;
    reversed.maxDelay = 700;
    SearchCriteria oneIv;  // HP at least 1: 31/32 of everything
    oneIv.targetIvs.hp = 1;
    SearchCriteria nature;  // one nature in 25 with HP at least 16: some 86 million
    nature.nature = 3;
    nature.targetIvs.hp = 16;
    SearchCriteria above;  // at least 25 in five IVs: (7/32)^5, some 2 151 000
    above.targetIvs = IvSet{25, 25, 25, 0, 25, 25};
    SearchCriteria below;  // at least 26 in five IVs: (6/32)^5, some 995 000, just under a million
    below.targetIvs = IvSet{26, 26, 26, 0, 26, 26};
    const Case cases[] = {
        {"open", open, true},
        {"no candidate seed", noSeed, false},
        {"a minimum above the maximum", reversed, false},
        {"one IV at least 1", oneIv, true},
        {"a nature", nature, true},
        {"five IVs at least 25", above, true},
        {"five IVs at least 26", below, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SearchEstimate estimate = estimateSearch(compileCriteria(c.criteria));
        EXPECT_EQ(estimate.big, c.big) << estimate.matches;
        EXPECT_EQ(estimate.big, estimate.matches > bigSearchMatches || estimate.textBytes + estimate.csvBytes > bigSearchBytes);
        EXPECT_DOUBLE_EQ(estimate.textBytes, estimate.matches * averageTextLineBytes);
        EXPECT_DOUBLE_EQ(estimate.csvBytes, estimate.matches * averageCsvLineBytes);
    }
    EXPECT_EQ(estimateSearch(compileCriteria(noSeed)).matches, 0.0);
    EXPECT_EQ(estimateSearch(compileCriteria(open)).matches, double{examinedWindowCount});
}

TEST(SearchEstimate, TheConsoleLine)
{
    struct Case {
        SearchEstimate estimate;
        const char* line;
    };
    const Case cases[] = {
        {{4294967292.0, 4294967292.0 * 167, 4294967292.0 * 64, true},
         "This search is expected to give about 4,294,967,292 results: Spreads.txt about 717.3 GB and Spreads.csv "
         "about 274.9 GB. Ctrl-C stops it."},
        {{1234567.5, 999.96e6, 1e9, true},
         "This search is expected to give about 1,234,568 results: Spreads.txt about 1000.0 MB and Spreads.csv "
         "about 1.0 GB. Ctrl-C stops it."},
        {{999.4, 12345, 10, false},
         "This search is expected to give about 999 results: Spreads.txt about 0.1 MB and Spreads.csv about 0.1 MB. "
         "Ctrl-C stops it."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bigSearchLine(c.estimate), c.line);
    }
}

// The averages that turn a count into sizes, against the lines of a real search: a change in the
// lines' layout that moves them far shows here.
TEST(SearchEstimate, TheAverageLinesAreThoseOfARealSearch)
{
    SearchCriteria criteria;
    criteria.targetIvs = IvSet{30, 30, 30, 30, 30, 30};
    double textBytes = 0;
    double csvBytes = 0;
    const std::vector<SpreadMatch> matches = matchesOf(engineEvents(criteria, chooseEngine(criteria, processHost())));
    ASSERT_GT(matches.size(), 100u);
    for (const SpreadMatch& m : matches) {
        MethodFrames frames;
        findMethodFrames(m.pid, m.frame, m.pidLowState, frames);
        textBytes += static_cast<double>(std::string(textResultLine(m.pid, m.ivs, m.seed, frames).line()).size() + 2);
        csvBytes += static_cast<double>(std::string(csvResultLine(m.pid, m.ivs, m.seed, frames).line()).size() + 2);
    }
    const double count = static_cast<double>(matches.size());
    EXPECT_NEAR(textBytes / count, averageTextLineBytes, averageTextLineBytes / 10);
    EXPECT_NEAR(csvBytes / count, averageCsvLineBytes, averageCsvLineBytes / 10);
}
