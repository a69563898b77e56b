// Result files that cannot be written whole: a file-size limit on the result files' writes, and
// the real program under a file-size limit, with a directory in a file's place, and with another
// program's hand on a file between its first and last result line. Each file keeps whole lines only and the placeholder as line 2, the other
// file goes on, and the search says what is missing.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/resource.h>

#include "engines/engine.h"
#include "results/criteria_line.h"
#include "results/incomplete_report.h"
#include "core/method_frames.h"
#include "results/result_files.h"
#include "support/test_support.h"

namespace {

// A file-size limit on this process for the life of the object; writes past it fail (EFBIG)
// after writing what fits, instead of raising SIGXFSZ.
struct ScopedFileSizeLimit {
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};

// Whole lines of `file` must be the first lines of `expected`, with nothing after them.
void expectWholeLinesOf(const std::string& file, const std::vector<std::string>& expected, const char* what)
{
    const Lines lines = splitLines(file);
    EXPECT_EQ(lines.rest, "") << what;
    ASSERT_LE(lines.whole.size(), expected.size()) << what;
    for (std::size_t i = 0; i < lines.whole.size(); ++i) {
        EXPECT_EQ(lines.whole[i], expected[i]) << what << " line " << i;
    }
}

// The first lines of `lines`, each with its CR LF, that fit in `limit` bytes together.
std::string wholeLinesWithin(const std::vector<std::string>& lines, std::size_t limit)
{
    std::string content;
    for (const std::string& line : lines) {
        if (content.size() + line.size() + 2 > limit) {
            break;
        }
        content += line + "\r\n";
    }
    return content;
}

std::string lacksText(std::size_t missing, std::size_t matches)
{
    return "Spreads.txt is incomplete (File too large): it lacks " + std::to_string(missing) + " of the search's " +
           std::to_string(matches) + " result(s) and its summary line.";
}

std::string lacksCsv(std::size_t missing, std::size_t matches)
{
    return "Spreads.csv is incomplete (File too large): it lacks " + std::to_string(missing) + " of the search's " +
           std::to_string(matches) + " result(s).";
}

// A run without a fault, in a folder of its own: what every faulty run is held against. Its
// criteria ask for every IV at least `least`.
struct NormalRun {
    SearchCriteria criteria;
    std::string answers;
    ProgramRun run;
    std::string text;
    std::string csv;
};

NormalRun normalRunWithIvsAtLeast(std::uint16_t least)
{
    NormalRun normal;
    normal.criteria.targetIvs = IvSet{least, least, least, least, least, least};
    normal.answers = answersFor(normal.criteria);
    ScopedWorkDir dir;
    normal.run = runProgram(normal.answers);
    normal.text = readFile(textResultsName);
    normal.csv = readFile(csvResultsName);
    return normal;
}

} // namespace

TEST(WriteFaults, AFileSizeLimitLeavesOnlyWholeLines)
{
    SearchCriteria criteria;
    criteria.exactIvs = true;
    criteria.targetIvs = IvSet{31, 31, 31, 31, 31, 31};
    constexpr std::uint32_t pid = 0x091AE395u;
    const IvSet ivs{24, 9, 6, 4, 4, 23};
    const MethodFrames frames{32, 0, 27, 29, 31};
    std::vector<std::string> text = {formatCriteriaLine(criteria), "Search in progress...       "};
    std::vector<std::string> csv;
    for (int i = 0; i < 8; ++i) {
        text.push_back(std::string(textResultLine(pid, ivs, 0x3410025Au + static_cast<std::uint32_t>(i), frames).line()));
        csv.push_back(std::string(csvResultLine(pid, ivs, 0x3410025Au + static_cast<std::uint32_t>(i), frames).line()));
    }
    // Limits inside the criteria line, inside the placeholder, inside the first and later text
    // lines; the CSV file's eight lines fit in the last two. Each file fails on its own and keeps
    // the whole lines that fit.
    for (const rlim_t limit : {rlim_t{10}, rlim_t{40}, rlim_t{300}, rlim_t{700}, rlim_t{1000}}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        ScopedWorkDir dir;
        ResultFiles files;
        {
            const ScopedFileSizeLimit limited(limit);
            beginResultFiles(files, criteria);
            for (int i = 0; i < 8; ++i) {
                const std::uint32_t seed = 0x3410025Au + static_cast<std::uint32_t>(i);
                writeTextResult(files, pid, ivs, seed, frames);
                writeCsvResult(files, pid, ivs, seed, frames);
            }
            finishResultFiles(files, 8);
        }
        const std::string textFile = readFile(textResultsName);
        const Lines textLines = splitLines(textFile);
        // Line 2 is the placeholder whenever it is there: the run failed before its summary.
        if (textLines.whole.size() >= 2) {
            EXPECT_EQ(textLines.whole[1].size(), summaryWidth);
            EXPECT_FALSE(textLines.whole[1].starts_with("Found"));
        }
        expectWholeLinesOf(textFile, text, "Spreads.txt");
        const std::string csvFile = readFile(csvResultsName);
        expectWholeLinesOf(csvFile, csv, "Spreads.csv");
        EXPECT_EQ(textFile, wholeLinesWithin(text, limit));
        EXPECT_EQ(csvFile, wholeLinesWithin(csv, limit));
        EXPECT_LE(textFile.size(), limit);
        EXPECT_LE(csvFile.size(), limit);
        const std::size_t textResults = textLines.whole.size() < 2 ? 0 : textLines.whole.size() - 2;
        const std::size_t csvResults = splitLines(csvFile).whole.size();
        std::string report = lacksText(8 - textResults, 8);
        if (csvResults < 8) {
            report += ' ';
            report += lacksCsv(8 - csvResults, 8);
        }
        EXPECT_EQ(incompleteFilesReport(files, 8), report);
    }
}

// The real program with a result file it cannot write whole: the console shows what a normal
// run shows, byte for byte; on standard error, after the count line, one line says which file
// lacks what and why, and a file refused at the start is said before the walk; the exit status
// at the end of the input is 3. The other file is written whole.
TEST(WriteFaults, TheProgramReportsAFileItCouldNotWrite)
{
    const NormalRun normal = normalRunWithIvsAtLeast(28);  // some 16 000 matches, in a fraction of a second
    ASSERT_EQ(normal.run.exitStatus, 0);
    ASSERT_TRUE(normal.run.output.ends_with("Done!\nInput the desired nature.\n"));
    // The normal run's lines are the engine's matches.
    std::vector<std::string> text = {formatCriteriaLine(normal.criteria), ""};
    std::vector<std::string> csv;
    const SearchCriteria& criteria = normal.criteria;
    for (const SpreadMatch& m : matchesOf(engineEvents(criteria, chooseEngine(criteria, processHost())))) {
        MethodFrames frames;
        findMethodFrames(m.pid, m.frame, m.pidLowState, frames);
        text.push_back(std::string(textResultLine(m.pid, m.ivs, m.seed, frames).line()));
        csv.push_back(std::string(csvResultLine(m.pid, m.ivs, m.seed, frames).line()));
    }
    const std::size_t matches = csv.size();
    ASSERT_GT(matches, 10000u);
    text[1] = std::string(summaryLine(static_cast<std::uint32_t>(matches)).line());
    ASSERT_EQ(splitLines(normal.text).whole, text);
    ASSERT_EQ(splitLines(normal.csv).whole, csv);
    const std::string found = foundLine(matches);
    ASSERT_EQ(normal.run.errors, found);

    enum class Fault { fileSizeLimit, csvDirectory };
    for (const Fault fault : {Fault::fileSizeLimit, Fault::csvDirectory}) {
        SCOPED_TRACE(fault == Fault::fileSizeLimit ? "ulimit -f 4" : "Spreads.csv a directory");
        ScopedWorkDir dir;
        ProgramRun run;
        switch (fault) {
        case Fault::fileSizeLimit:
            run = runProgram(normal.answers, "ulimit -f 4;");  // 4 blocks: 2 or 4 KiB
            break;
        case Fault::csvDirectory:
            std::filesystem::create_directory(csvResultsName);
            run = runProgram(normal.answers);
            break;
        }
        EXPECT_EQ(run.exitStatus, 3);
        EXPECT_EQ(run.output, normal.run.output);
        // The count line, then one line saying what is missing, after any line from the start.
        const std::size_t foundAt = run.errors.find(found);
        ASSERT_NE(foundAt, std::string::npos) << run.errors;
        const std::string early = run.errors.substr(0, foundAt);
        const std::string last = run.errors.substr(foundAt + found.size());
        ASSERT_TRUE(last.ends_with("\n"));
        EXPECT_EQ(last.find('\n'), last.size() - 1) << "one line: " << last;
        const std::string report = last.substr(0, last.size() - 1);
        const std::string textFile = readFile(textResultsName);
        const Lines textLines = splitLines(textFile);
        switch (fault) {
        case Fault::fileSizeLimit: {
            ASSERT_GE(textLines.whole.size(), 3u);
            EXPECT_FALSE(textLines.whole[1].starts_with("Found"));
            text[1] = textLines.whole[1];
            expectWholeLinesOf(textFile, text, "Spreads.txt");
            const std::string csvFile = readFile(csvResultsName);
            expectWholeLinesOf(csvFile, csv, "Spreads.csv");
            EXPECT_LE(textFile.size(), 4096u);
            EXPECT_LE(csvFile.size(), 4096u);
            std::string both = lacksText(matches - (textLines.whole.size() - 2), matches);
            both += ' ';
            both += lacksCsv(matches - splitLines(csvFile).whole.size(), matches);
            EXPECT_EQ(report, both);
            EXPECT_EQ(early, "") << "the files opened";
            break;
        }
        case Fault::csvDirectory:
            EXPECT_EQ(textFile, normal.text);
            EXPECT_TRUE(std::filesystem::is_directory(csvResultsName));
            EXPECT_EQ(report, "Spreads.csv is incomplete (Is a directory): it lacks " + std::to_string(matches) +
                                  " of the search's " + std::to_string(matches) + " result(s).");
            EXPECT_EQ(early, "Spreads.csv cannot be written here (Is a directory). The search goes on and writes "
                             "Spreads.txt alone; Ctrl-C stops it.\n");
            break;
        }
    }
}

namespace {

std::string joinLines(const std::vector<std::string>& lines, std::size_t from = 0)
{
    std::string content;
    for (std::size_t i = from; i < lines.size(); ++i) {
        content += lines[i] + "\r\n";
    }
    return content;
}

// `content` with an X in place of its byte at `offset`.
std::string overwritten(std::string content, std::size_t offset)
{
    content[offset] = 'X';
    return content;
}

} // namespace

// Another program that replaces, deletes, cuts, adds to, rewrites or overwrites a byte of a result
// file during a search, as a spreadsheet saving over Spreads.csv does: the real program, through
// the result files' write seam, right after the file got its first result line. The search goes on, the
// file left as the other program made it and the later lines added to it; the other file is
// whole; standard error names the changed file; the exit status is 3.
TEST(WriteFaults, TheProgramReportsAFileAnotherProgramChanged)
{
    const NormalRun normal = normalRunWithIvsAtLeast(30);  // some hundred matches, at once
    ASSERT_EQ(normal.run.exitStatus, 0);
    const Lines textLines = splitLines(normal.text);
    const Lines csvLines = splitLines(normal.csv);
    const std::size_t matches = csvLines.whole.size();
    ASSERT_GT(matches, 10u);
    ASSERT_EQ(textLines.whole.size(), matches + 2);
    const std::string header = textLines.whole[0] + "\r\nSearch in progress...       \r\n";
    const std::string all = std::to_string(matches);
    const std::string textChanged = "Spreads.txt is incomplete (another program removed or changed it during the search): "
                                    "it may lack any of the search's " + all + " result(s), and it lacks its summary line.";
    const std::string csvChanged = "Spreads.csv is incomplete (another program removed or changed it during the search): "
                                   "it may lack any of the search's " + all + " result(s).";
    const std::string firstCsvLine = csvLines.whole[0] + "\r\n";
    const std::string laterCsvLines = joinLines(csvLines.whole, 1);

    struct Case {
        const char* fault;
        std::string text;  // what each file must hold at the end
        std::string csv;
        std::string report;  // the line on standard error, empty for none
    };
    const Case cases[] = {
        {"none", normal.text, normal.csv, ""},
        {"csv-replaced", normal.text, "another program's file\r\n" + laterCsvLines, csvChanged},
        {"csv-deleted", normal.text, laterCsvLines, csvChanged},
        {"csv-truncated", normal.text, laterCsvLines, csvChanged},
        {"csv-appended", normal.text, firstCsvLine + "another program's line\r\n" + laterCsvLines, csvChanged},
        // The same file, of the size the search made it: only its bytes tell.
        {"csv-overwritten", normal.text, overwritten(normal.csv, 0), csvChanged},
        // The placeholder is still line 2 of these, yet none is the file the search wrote.
        {"text-rewritten", header + joinLines(textLines.whole, 3), normal.csv, textChanged},
        {"text-replaced", header + joinLines(textLines.whole, 2), normal.csv, textChanged},
        {"text-overwritten", overwritten(header + joinLines(textLines.whole, 2), header.size()), normal.csv, textChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ScopedWorkDir dir;
        const ProgramRun run = runProgram(normal.answers, "", fileFaultsProgram(c.fault));
        EXPECT_EQ(run.output, normal.run.output);
        EXPECT_EQ(readFile(textResultsName), c.text);
        EXPECT_EQ(readFile(csvResultsName), c.csv);
        // The count line, then the report; the file was there at the start.
        EXPECT_EQ(run.errors, foundLine(matches) + (c.report.empty() ? "" : c.report + "\n"));
        EXPECT_EQ(run.exitStatus, c.report.empty() ? 0 : 3);
    }
}
