// The two result files: their lines, the summary over the placeholder, and what a run leaves
// behind when a file cannot be opened or written.
#include <gtest/gtest.h>

#include <filesystem>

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
void runSteps(int matches)
{
    ResultsStream stream;
    const std::int64_t placeholder = beginResultFiles(stream, someCriteria());
    for (int i = 0; i < matches; ++i) {
        writeTextResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
        writeCsvResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
    }
    finishResultFiles(stream, placeholder, static_cast<std::uint32_t>(matches));
    closeResults(stream);
}

std::string padded(const std::string& text) { return text + std::string(28 - text.size(), ' '); }

} // namespace

TEST(ResultLines, TextAndCsvOfTheExampleMatch)
{
    EXPECT_EQ(formatTextResult(examplePid, exampleIvs, exampleSeed, exampleFrames), exampleText);
    EXPECT_EQ(formatCsvResult(examplePid, exampleIvs, exampleSeed, exampleFrames), exampleCsv);
    // Zero frames: "None" in the text, 0 in the CSV; Method 1 is always a number.
    const MethodFrames none{1, 0, 0, 0, 0};
    EXPECT_EQ(formatTextResult(0xABCDEF01u, IvSet{}, 0x0000000Fu, none),
              "PID: abcdef01 (LONELY, ability 1) 0/0/0/0/0/0 (Seed: 0000000f Method 1: 1, J (synch): None, "
                        "J (no synch): None, K (synch): None, K (no synch): None) HP FIGHTING 30");
    EXPECT_EQ(formatCsvResult(0xABCDEF01u, IvSet{}, 0x0000000Fu, none), "0000000f,1,0,0,0,0,LONELY,1,0,0,0,0,0,0,FIGHTING,30");
}

TEST(ResultFiles, WholeRunByteForByte)
{
    struct Case { int matches; std::string summary; };
    for (const Case& c : {Case{0, "Found 0 result(s)!"}, Case{1, "Found 1 result(s)!"}, Case{3, "Found 3 result(s)!"}}) {
        ScopedWorkDir dir;
        runSteps(c.matches);
        std::string text = criteriaLine + "\r\n" + padded(c.summary) + "\r\n";
        std::string csv;
        for (int i = 0; i < c.matches; ++i) {
            text += exampleText + "\r\n";
            csv += exampleCsv + "\r\n";
        }
        EXPECT_EQ(readFile(textResultsName), text) << c.matches;
        EXPECT_EQ(readFile(csvResultsName), csv) << c.matches;
    }
    EXPECT_EQ(formatSummary(4294967295u), "Found 4294967295 result(s)!");
    ScopedWorkDir dir;
    ResultsStream stream;
    const std::int64_t placeholder = beginResultFiles(stream, someCriteria());
    finishResultFiles(stream, placeholder, 4294967295u);
    closeResults(stream);
    EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\nFound 4294967295 result(s)! \r\n");
}

TEST(ResultFiles, EveryRunStartsAfresh)
{
    ScopedWorkDir dir;
    runSteps(3);
    runSteps(0);
    EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\n" + padded("Found 0 result(s)!") + "\r\n");
    EXPECT_EQ(fs::file_size(csvResultsName), 0u);
}

TEST(ResultFiles, DirectoryInPlaceOfTheTextFile)
{
    ScopedWorkDir dir;
    fs::create_directory(textResultsName);
    writeFile(csvResultsName, "old\r\n");
    runSteps(2);
    EXPECT_TRUE(fs::is_directory(textResultsName));
    EXPECT_TRUE(fs::is_empty(textResultsName));
    EXPECT_EQ(readFile(csvResultsName), "");  // emptied at the start, nothing written after
}

TEST(ResultFiles, DirectoryInPlaceOfTheCsvFile)
{
    ScopedWorkDir dir;
    fs::create_directory(csvResultsName);
    runSteps(2);
    // The failure comes after the text file's first two lines; nothing else follows.
    EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\nSearch in progress...       \r\n");
    EXPECT_TRUE(fs::is_directory(csvResultsName));
}

TEST(ResultFiles, FullDeviceAsTheTextFile)
{
    ScopedWorkDir dir;
    fs::create_symlink("/dev/full", textResultsName);
    writeFile(csvResultsName, "old\r\n");
    runSteps(2);
    EXPECT_TRUE(fs::is_symlink(textResultsName));
    EXPECT_EQ(readFile(csvResultsName), "");
}

TEST(ResultFiles, TextFileRemovedBeforeTheEnd)
{
    ScopedWorkDir dir;
    ResultsStream stream;
    const std::int64_t placeholder = beginResultFiles(stream, someCriteria());
    writeTextResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
    writeCsvResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
    fs::remove(textResultsName);
    finishResultFiles(stream, placeholder, 1);
    closeResults(stream);
    EXPECT_FALSE(fs::exists(textResultsName));  // the summary's open does not create the file
    EXPECT_EQ(readFile(csvResultsName), exampleCsv + "\r\n");
}

TEST(ResultFiles, TextFileCutShortBeforeTheEnd)
{
    // Another program shortened the file: the summary is dropped rather than written past its
    // end, which would leave a hole of NUL bytes.
    ScopedWorkDir dir;
    ResultsStream stream;
    const std::int64_t placeholder = beginResultFiles(stream, someCriteria());
    writeFile(textResultsName, "x\r\n");
    finishResultFiles(stream, placeholder, 0);
    closeResults(stream);
    EXPECT_EQ(readFile(textResultsName), "x\r\n");
}

TEST(ResultFiles, FailureLastsForTheRestOfTheRun)
{
    ScopedWorkDir dir;
    ResultsStream stream;
    const std::int64_t placeholder = beginResultFiles(stream, someCriteria());
    writeTextResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
    // The CSV file cannot be opened for this match: from here on nothing more is written, even
    // once the obstacle is gone.
    fs::remove(csvResultsName);
    fs::create_directory(csvResultsName);
    writeCsvResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
    fs::remove(csvResultsName);
    writeTextResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
    writeCsvResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
    finishResultFiles(stream, placeholder, 2);
    closeResults(stream);
    EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\nSearch in progress...       \r\n" + exampleText + "\r\n");
    EXPECT_EQ(readFile(csvResultsName), "");  // the append open still creates the file
}

TEST(ResultFiles, FileDeletedOrReplacedBetweenTwoLines)
{
    // Each line goes to whatever file has the name at that moment: a deleted file is made anew,
    // a file put in its place is appended to.
    struct Case { const char* name; bool replaced; };
    for (const Case& c : {Case{textResultsName, false}, Case{textResultsName, true}, Case{csvResultsName, false},
                          Case{csvResultsName, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.replaced ? " replaced" : " deleted"));
        ScopedWorkDir dir;
        ResultsStream stream;
        const std::int64_t placeholder = beginResultFiles(stream, someCriteria());
        writeTextResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
        writeCsvResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
        const std::string other = "another program's file\r\n";
        if (c.replaced) {
            writeFile("other", other);
            fs::rename("other", c.name);
        } else {
            fs::remove(c.name);
        }
        writeTextResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
        writeCsvResult(stream, examplePid, exampleIvs, exampleSeed, exampleFrames);
        const bool textTouched = std::string_view(c.name) == textResultsName;
        const std::string start = c.replaced ? other : "";
        EXPECT_EQ(readFile(textResultsName),
                  textTouched ? start + exampleText + "\r\n"
                              : criteriaLine + "\r\nSearch in progress...       \r\n" + exampleText + "\r\n" + exampleText + "\r\n");
        EXPECT_EQ(readFile(csvResultsName), textTouched ? exampleCsv + "\r\n" + exampleCsv + "\r\n" : start + exampleCsv + "\r\n");
        finishResultFiles(stream, placeholder, 2);
        closeResults(stream);
        if (!textTouched) {
            EXPECT_EQ(readFile(textResultsName), criteriaLine + "\r\n" + padded("Found 2 result(s)!") + "\r\n" +
                                                     exampleText + "\r\n" + exampleText + "\r\n");
        }
    }
}
