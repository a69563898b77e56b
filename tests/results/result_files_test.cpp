// The two result files: their lines, the summary over the placeholder, and what a run leaves
// behind when a file cannot be opened or written.
#include <gtest/gtest.h>

#include <filesystem>

#include "results/incomplete_report.h"
#include "results/result_buffers.h"
#include "results/result_files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The example match: PID 091ae395, seed 3410025a, frame 32.
constexpr std::uint32_t examplePid = 0x091AE395u;
constexpr std::uint32_t exampleSeed = 0x3410025Au;
const IvSet exampleIvs{24, 9, 6, 4, 4, 23};  // record order: Speed 4 fourth
const MethodFrames exampleFrames{32, 0, 27, 29, 31};

const std::string exampleText =
    "PID: 091ae395 (MILD, ability 1) 24/9/6/4/23/4 (Seed: 3410025a Method 1: 32, J (synch): None, "
    "J (no synch): 27, K (synch): 29, K (no synch): 31) HP FIRE 52";
const std::string exampleCsv = "3410025a,32,0,27,29,31,MILD,1,24,9,6,4,23,4,FIRE,52";

SearchCriteria someCriteria()
{
    SearchCriteria c;
    c.targetIvs = IvSet{24, 9, 6, 4, 4, 23};
    c.exactIvs = true;
    return c;
}
const std::string criteriaLine = "Search for: 24/9/6/4/23/4";

// One run of the four steps with `matches` copies of the example match.
ResultFiles runSteps(int matches)
{
    ResultFiles files;
    beginResultFiles(files, someCriteria());
    for (int i = 0; i < matches; ++i) {
        writeTextResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
        writeCsvResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
    }
    finishResultFiles(files, static_cast<std::uint32_t>(matches));
    return files;
}

const std::string placeholderLines = criteriaLine + "\r\nSearch in progress...       \r\n";

std::string padded(const std::string& text) { return text + std::string(28 - text.size(), ' '); }

} // namespace

TEST(ResultLines, TextAndCsvOfTheExampleMatch)
{
    EXPECT_EQ(std::string(textResultLine(examplePid, exampleIvs, exampleSeed, exampleFrames).line()), exampleText);
    EXPECT_EQ(std::string(csvResultLine(examplePid, exampleIvs, exampleSeed, exampleFrames).line()), exampleCsv);
    // Zero frames: "None" in the text, 0 in the CSV; Method 1 is always a number.
    const MethodFrames none{1, 0, 0, 0, 0};
    EXPECT_EQ(std::string(textResultLine(0xABCDEF01u, IvSet{}, 0x0000000Fu, none).line()),
              "PID: abcdef01 (LONELY, ability 1) 0/0/0/0/0/0 (Seed: 0000000f Method 1: 1, J (synch): None, "
                        "J (no synch): None, K (synch): None, K (no synch): None) HP FIGHTING 30");
    EXPECT_EQ(std::string(csvResultLine(0xABCDEF01u, IvSet{}, 0x0000000Fu, none).line()), "0000000f,1,0,0,0,0,LONELY,1,0,0,0,0,0,0,FIGHTING,30");
}

TEST(ResultFiles, WholeRunByteForByte)
{
    struct Case { int matches; std::string summary; };
    for (const Case& c : {Case{0, "Found 0 result(s)!"}, Case{1, "Found 1 result(s)!"}, Case{3, "Found 3 result(s)!"}}) {
        ScopedWorkDir dir;
        const ResultFiles files = runSteps(c.matches);
        std::string text = criteriaLine + "\r\n" + padded(c.summary) + "\r\n";
        std::string csv;
        for (int i = 0; i < c.matches; ++i) {
            text += exampleText + "\r\n";
            csv += exampleCsv + "\r\n";
        }
        EXPECT_EQ(readFile(textResultsName), text) << c.matches;
        EXPECT_EQ(readFile(csvResultsName), csv) << c.matches;
        EXPECT_TRUE(resultFilesComplete(files)) << c.matches;
        EXPECT_EQ(incompleteFilesReport(files, static_cast<std::uint32_t>(c.matches)), "") << c.matches;
    }
    EXPECT_EQ(summaryLine(4294967295u).line(), "Found 4294967295 result(s)! ");
    ScopedWorkDir dir;
    ResultFiles files;
    beginResultFiles(files, someCriteria());
    finishResultFiles(files, 4294967295u);
    EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\nFound 4294967295 result(s)! \r\n");
}

// The buffers the browser edition writes in place of the files: the same bytes as the files for
// the same matches (two different ones, so that a line out of order shows), and a fresh start.
TEST(ResultBuffers, TheFilesBytesForTheSameMatches)
{
    const MethodFrames none{1, 0, 0, 0, 0};
    for (const int matches : {0, 1, 5}) {
        ScopedWorkDir dir;
        ResultFiles files;
        ResultBuffers buffers;
        beginResultFiles(files, someCriteria());
        beginResultBuffers(buffers, someCriteria());
        for (int i = 0; i < matches; ++i) {
            const bool odd = i % 2 != 0;
            const std::uint32_t pid = odd ? 0xABCDEF01u : examplePid;
            const IvSet ivs = odd ? IvSet{} : exampleIvs;
            const std::uint32_t seed = odd ? 0x0000000Fu : exampleSeed;
            const MethodFrames& frames = odd ? none : exampleFrames;
            writeTextResult(files, pid, ivs, seed, frames);
            writeCsvResult(files, pid, ivs, seed, frames);
            appendResults(buffers, pid, ivs, seed, frames);
        }
        finishResultFiles(files, static_cast<std::uint32_t>(matches));
        finishResultBuffers(buffers, static_cast<std::uint32_t>(matches));
        EXPECT_EQ(buffers.text, readFile(textResultsName)) << matches;
        EXPECT_EQ(buffers.csv, readFile(csvResultsName)) << matches;
    }
    ResultBuffers again;
    appendResults(again, examplePid, exampleIvs, exampleSeed, exampleFrames);
    beginResultBuffers(again, someCriteria());
    finishResultBuffers(again, 0);
    EXPECT_EQ(again.text, criteriaLine + "\r\n" + padded("Found 0 result(s)!") + "\r\n");
    EXPECT_EQ(again.csv, "");
}

TEST(ResultFiles, EveryRunStartsAfresh)
{
    ScopedWorkDir dir;
    runSteps(3);
    runSteps(0);
    EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\n" + padded("Found 0 result(s)!") + "\r\n");
    EXPECT_EQ(fs::file_size(csvResultsName), 0u);
}

TEST(ResultFiles, AFileThatCannotBeWrittenLeavesTheOtherWholeAndIsReported)
{
    // Something in a file's place from the start. The other file is written whole, the summary
    // included when it is Spreads.txt, and the report names the file, the system's reason and
    // what the file lacks.
    const std::string wholeText = criteriaLine + "\r\n" + padded("Found 2 result(s)!") + "\r\n" + exampleText + "\r\n" +
                                  exampleText + "\r\n";
    const std::string wholeCsv = exampleCsv + "\r\n" + exampleCsv + "\r\n";
    struct Case {
        const char* what;
        const char* name;     // the file that cannot be written
        bool directory;       // a directory in its place, else a link to /dev/full
        std::string report;
    };
    const Case cases[] = {
        {"a directory as Spreads.txt", textResultsName, true,
         "Spreads.txt is incomplete (Is a directory): it lacks 2 of the search's 2 result(s) and its summary line."},
        {"a directory as Spreads.csv", csvResultsName, true,
         "Spreads.csv is incomplete (Is a directory): it lacks 2 of the search's 2 result(s)."},
        {"/dev/full as Spreads.txt", textResultsName, false,
         "Spreads.txt is incomplete (No space left on device): it lacks 2 of the search's 2 result(s) and its summary "
         "line."},
        {"/dev/full as Spreads.csv", csvResultsName, false,
         "Spreads.csv is incomplete (No space left on device): it lacks 2 of the search's 2 result(s)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir dir;
        const bool text = std::string_view(c.name) == textResultsName;
        if (c.directory) {
            fs::create_directory(c.name);
        } else {
            fs::create_symlink("/dev/full", c.name);
        }
        // The other file holds an earlier search's lines, which the run empties.
        writeFile(text ? csvResultsName : textResultsName, "old\r\n");
        const ResultFiles files = runSteps(2);
        if (c.directory) {
            EXPECT_TRUE(fs::is_directory(c.name));
            EXPECT_TRUE(fs::is_empty(c.name));
        } else {
            EXPECT_TRUE(fs::is_symlink(c.name));
        }
        EXPECT_EQ(readFile(text ? csvResultsName : textResultsName), text ? wholeCsv : wholeText);
        EXPECT_FALSE(resultFilesComplete(files));
        EXPECT_EQ(incompleteFilesReport(files, 2), c.report);
    }
}

TEST(ResultFiles, TextFileRemovedOrCutShortBeforeTheEnd)
{
    // Another program removed the file or shortened it past the placeholder: the summary is
    // dropped rather than written past its end, which would leave a hole of NUL bytes, and the
    // summary's open does not create the file.
    const std::string report = "Spreads.txt is incomplete (another program removed or changed it during the search): "
                               "it may lack any of the search's 1 result(s), and it lacks its summary line.";
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "cut short");
        ScopedWorkDir dir;
        ResultFiles files;
        beginResultFiles(files, someCriteria());
        writeTextResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
        writeCsvResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
        if (removed) {
            fs::remove(textResultsName);
        } else {
            writeFile(textResultsName, "x\r\n");
        }
        finishResultFiles(files, 1);
        if (removed) {
            EXPECT_FALSE(fs::exists(textResultsName));
        } else {
            EXPECT_EQ(readFile(textResultsName), "x\r\n");
        }
        EXPECT_EQ(readFile(csvResultsName), exampleCsv + "\r\n");
        EXPECT_FALSE(resultFilesComplete(files));
        EXPECT_EQ(incompleteFilesReport(files, 1), report);
    }
}

TEST(ResultFiles, AFailureLastsForTheRestOfTheRunInItsFileOnly)
{
    ScopedWorkDir dir;
    ResultFiles files;
    beginResultFiles(files, someCriteria());
    writeTextResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
    // The CSV file cannot be opened for this match: from here on nothing more goes to it, even
    // once the obstacle is gone, while the text file goes on.
    fs::remove(csvResultsName);
    fs::create_directory(csvResultsName);
    writeCsvResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
    fs::remove(csvResultsName);
    writeTextResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
    writeCsvResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
    finishResultFiles(files, 2);
    EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\n" + padded("Found 2 result(s)!") + "\r\n" + exampleText +
                                             "\r\n" + exampleText + "\r\n");
    EXPECT_FALSE(fs::exists(csvResultsName));  // a failed file is not opened again, so not made again
    EXPECT_EQ(incompleteFilesReport(files, 2),
              "Spreads.csv is incomplete (Is a directory): it lacks 2 of the search's 2 result(s).");
}

TEST(ResultFiles, FileDeletedOrReplacedBetweenTwoLines)
{
    // Each line goes to whatever file has the name at that moment: a deleted file is made anew,
    // a file put in its place is appended to. The summary goes only over the placeholder, so a
    // new text file is left as it is, whole lines only, and the run reports it.
    struct Case { const char* name; bool replaced; };
    for (const Case& c : {Case{textResultsName, false}, Case{textResultsName, true}, Case{csvResultsName, false},
                          Case{csvResultsName, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.replaced ? " replaced" : " deleted"));
        ScopedWorkDir dir;
        ResultFiles files;
        beginResultFiles(files, someCriteria());
        writeTextResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
        writeCsvResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
        const std::string other = "another program's file\r\n";
        if (c.replaced) {
            writeFile("other", other);
            fs::rename("other", c.name);
        } else {
            fs::remove(c.name);
        }
        writeTextResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
        writeCsvResult(files, examplePid, exampleIvs, exampleSeed, exampleFrames);
        const bool textTouched = std::string_view(c.name) == textResultsName;
        const std::string start = c.replaced ? other : "";
        EXPECT_EQ(readFile(textResultsName),
                  textTouched ? start + exampleText + "\r\n" : placeholderLines + exampleText + "\r\n" + exampleText + "\r\n");
        EXPECT_EQ(readFile(csvResultsName), textTouched ? exampleCsv + "\r\n" + exampleCsv + "\r\n" : start + exampleCsv + "\r\n");
        finishResultFiles(files, 2);
        if (textTouched) {
            // The placeholder's offset falls inside the new file's result line (deleted) or
            // another program's line (replaced); both stay whole.
            EXPECT_EQ(readFile(textResultsName), start + exampleText + "\r\n");
            const Lines lines = splitLines(readFile(textResultsName));
            EXPECT_EQ(lines.rest, "");
            for (const std::string& line : lines.whole) {
                EXPECT_EQ(line.find("Found"), std::string::npos) << line;
            }
            EXPECT_EQ(incompleteFilesReport(files, 2),
                      "Spreads.txt is incomplete (another program removed or changed it during the search): it may "
                      "lack any of the search's 2 result(s), and it lacks its summary line.");
        } else {
            EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\n" + padded("Found 2 result(s)!") + "\r\n" +
                                                     exampleText + "\r\n" + exampleText + "\r\n");
        }
    }
}
