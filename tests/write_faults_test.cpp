// Result files that cannot be written whole: a file-size limit on the result files' writes and
// on the real program. The files keep whole lines only, the placeholder as line 2, and the same
// matches line for line (the text file at most one ahead).
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "engines/engine.h"
#include "results/criteria_line.h"
#include "results/method_frames.h"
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

} // namespace

TEST(WriteFaults, AFileSizeLimitLeavesOnlyWholeLines)
{
    SearchCriteria criteria;
    criteria.exactIvs = true;
    criteria.targetIvs = IvSet{31, 31, 31, 31, 31, 31};
    constexpr std::uint32_t pid = 0x091AE395u;
    const IvSet ivs{24, 9, 6, 4, 4, 23};
    const MethodFrames frames{32, 0, 27, 29, 31};
    std::vector<std::string> text = {formatCriteriaLine(criteria), ""};
    std::vector<std::string> csv;
    for (int i = 0; i < 8; ++i) {
        text.push_back(formatTextResult(pid, ivs, 0x3410025Au + static_cast<std::uint32_t>(i), frames));
        csv.push_back(formatCsvResult(pid, ivs, 0x3410025Au + static_cast<std::uint32_t>(i), frames));
    }
    // Limits inside the criteria line, inside the placeholder, inside the first and later text lines.
    for (const rlim_t limit : {rlim_t{10}, rlim_t{40}, rlim_t{300}, rlim_t{700}, rlim_t{1000}}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        ScopedWorkDir dir;
        {
            const ScopedFileSizeLimit limited(limit);
            ResultsStream stream;
            const std::int64_t placeholderPosition = beginResultFiles(stream, criteria);
            for (int i = 0; i < 8; ++i) {
                const std::uint32_t seed = 0x3410025Au + static_cast<std::uint32_t>(i);
                writeTextResult(stream, pid, ivs, seed, frames);
                writeCsvResult(stream, pid, ivs, seed, frames);
            }
            finishResultFiles(stream, placeholderPosition, 8);
            closeResults(stream);
        }
        const std::string textFile = readFile(textResultsName);
        const Lines textLines = splitLines(textFile);
        // Line 2 is the placeholder whenever it is there: the run failed before its summary.
        if (textLines.whole.size() >= 2) {
            text[1] = textLines.whole[1];
            EXPECT_EQ(text[1].size(), summaryWidth);
            EXPECT_FALSE(text[1].starts_with("Found"));
        }
        expectWholeLinesOf(textFile, text, "Spreads.txt");
        const std::string csvFile = readFile(csvResultsName);
        expectWholeLinesOf(csvFile, csv, "Spreads.csv");
        const std::size_t textResults = textLines.whole.size() < 2 ? 0 : textLines.whole.size() - 2;
        const std::size_t csvResults = splitLines(csvFile).whole.size();
        EXPECT_TRUE(textResults == csvResults || textResults == csvResults + 1) << textResults << " " << csvResults;
        EXPECT_LE(textFile.size(), limit);
        EXPECT_LE(csvFile.size(), limit);
    }
}

// The same on the real program, which must also survive the signal a file-size limit raises.
TEST(WriteFaults, TheProgramUnderAFileSizeLimit)
{
    SearchCriteria criteria;  // every IV at least 30: a few hundred matches
    criteria.targetIvs = IvSet{30, 30, 30, 30, 30, 30};
    const std::vector<WalkEvent> events = engineEvents(criteria, chooseEngine(criteria, processHost()));
    std::vector<std::string> text = {formatCriteriaLine(criteria), ""};
    std::vector<std::string> csv;
    for (const SpreadMatch& m : matchesOf(events)) {
        MethodFrames frames;
        findMethodFrames(m.pid, m.frame, m.pidLowState, frames);
        text.push_back(formatTextResult(m.pid, m.ivs, m.seed, frames));
        csv.push_back(formatCsvResult(m.pid, m.ivs, m.seed, frames));
    }
    ASSERT_GT(csv.size(), 100u);

    ScopedWorkDir dir;
    const ProgramRun run = runProgram(answersFor(criteria), "ulimit -f 4;");  // 4 blocks: 2 or 4 KiB
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.output.ends_with("Done!\nInput the desired nature.\n"));
    const std::string textFile = readFile(textResultsName);
    const Lines textLines = splitLines(textFile);
    ASSERT_GE(textLines.whole.size(), 3u);
    text[1] = textLines.whole[1];
    EXPECT_FALSE(text[1].starts_with("Found"));
    expectWholeLinesOf(textFile, text, "Spreads.txt");
    expectWholeLinesOf(readFile(csvResultsName), csv, "Spreads.csv");
    EXPECT_LE(textFile.size(), 4096u);
}
