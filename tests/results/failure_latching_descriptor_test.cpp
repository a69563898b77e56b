// The failure-latching descriptors' write calls made to come back short, fail or be interrupted
// at chosen bytes, through their write seam: the files must hold only whole lines, and lines that
// go through in pieces must come out as if written at once.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include <unistd.h>

#include "results/criteria_line.h"
#include "results/failure_latching_descriptor.h"
#include "results/incomplete_report.h"
#include "results/result_files.h"
#include "support/test_support.h"

namespace {

constexpr std::uint32_t pid = 0x091AE395u;
const IvSet ivs{24, 9, 6, 4, 4, 23};
const MethodFrames frames{32, 0, 27, 29, 31};
constexpr std::uint32_t seeds[] = {0x3410025Au, 0x0000ABCDu};

SearchCriteria someCriteria()
{
    SearchCriteria c;
    c.nature = 16;
    return c;
}

// One whole line as one write call of the run hands it over, in the order of the run.
struct Write {
    bool toText;
    std::string line;
};

std::vector<Write> writesOfARun()
{
    std::vector<Write> writes = {{true, formatCriteriaLine(someCriteria()) + "\r\n"},
                                 {true, "Search in progress...       \r\n"}};
    for (const std::uint32_t seed : seeds) {
        writes.push_back({true, std::string(textResultLine(pid, ivs, seed, frames).line()) + "\r\n"});
        writes.push_back({false, std::string(csvResultLine(pid, ivs, seed, frames).line()) + "\r\n"});
    }
    return writes;
}

// The write seam set to `writeCall` for the life of the object.
struct ScopedWriteSeam {
    explicit ScopedWriteSeam(ResultsWriteCall writeCall) { resultFilesWriteSeam = writeCall; }
    ~ScopedWriteSeam() { resultFilesWriteSeam = nullptr; }
    ScopedWriteSeam(const ScopedWriteSeam&) = delete;
    ScopedWriteSeam& operator=(const ScopedWriteSeam&) = delete;
};

ResultFiles runSteps(ResultsWriteCall writeCall)
{
    const ScopedWriteSeam seam(writeCall);
    ResultFiles files;
    beginResultFiles(files, someCriteria());
    for (const std::uint32_t seed : seeds) {
        writeTextResult(files, pid, ivs, seed, frames);
        writeCsvResult(files, pid, ivs, seed, frames);
    }
    finishResultFiles(files, 2);
    return files;
}

// The seams' state: one test at a time sets it up, so plain globals do.
std::size_t bytesLeft = 0;
unsigned calls = 0;

// A disk that fills up after `bytesLeft` bytes: the write that crosses the limit comes back short
// with what fits, and the next one fails.
std::ptrdiff_t fillingDisk(int descriptor, const char* data, std::size_t size)
{
    if (bytesLeft == 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t taken = size < bytesLeft ? size : bytesLeft;
    bytesLeft -= taken;
    return systemWrite(descriptor, data, taken);
}

std::ptrdiff_t interruptedEveryOtherCall(int descriptor, const char* data, std::size_t size)
{
    if (calls++ % 2 == 0) {
        errno = EINTR;
        return -1;
    }
    return systemWrite(descriptor, data, size);
}

std::ptrdiff_t oneByteACall(int descriptor, const char* data, std::size_t size)
{
    ++calls;
    return systemWrite(descriptor, data, size == 0 ? 0 : 1);
}

// Half of what is asked, with an interruption before every other piece.
std::ptrdiff_t halvesAndInterruptions(int descriptor, const char* data, std::size_t size)
{
    if (calls++ % 3 == 1) {
        errno = EINTR;
        return -1;
    }
    return systemWrite(descriptor, data, (size + 1) / 2);
}

} // namespace

TEST(FailureLatchingDescriptor, AWriteCutShortAtEveryByteLeavesOnlyWholeLines)
{
    const std::vector<Write> writes = writesOfARun();
    std::size_t total = 0;
    for (const Write& w : writes) {
        total += w.line.size();
    }
    // Every byte of every line as the last one that fits, up to room for all lines but not for
    // the summary, which then keeps the placeholder.
    for (std::size_t room = 0; room <= total; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        ScopedWorkDir dir;
        bytesLeft = room;
        const ResultFiles files = runSteps(fillingDisk);
        std::string text;
        std::string csv;
        std::uint32_t textResults = 0;
        std::uint32_t csvResults = 0;
        std::size_t used = 0;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            const Write& w = writes[i];
            if (used + w.line.size() > room) {
                break;
            }
            used += w.line.size();
            (w.toText ? text : csv) += w.line;
            (w.toText ? textResults : csvResults) += i >= 2 ? 1 : 0;
        }
        ASSERT_EQ(readFile(textResultsName), text);
        ASSERT_EQ(readFile(csvResultsName), csv);
        // The report counts what each file lacks; a file whose every line went in is not in it.
        std::string report = "Spreads.txt is incomplete (No space left on device): it lacks " +
                             std::to_string(2 - textResults) + " of the search's 2 result(s) and its summary line.";
        if (csvResults < 2) {
            report += " Spreads.csv is incomplete (No space left on device): it lacks " + std::to_string(2 - csvResults) +
                      " of the search's 2 result(s).";
        }
        ASSERT_EQ(incompleteFilesReport(files, 2), report);
    }
}

namespace {

int uncuttable = -1;  // a pipe's write end, which no seek or cut can act on

// Writes half of the first line it is given, then puts a pipe in the file's place, so that
// cutting the half line off again fails; the next call fails as a full disk does.
std::ptrdiff_t halfALineThenUncuttable(int descriptor, const char* data, std::size_t size)
{
    if (calls++ == 0) {
        const std::ptrdiff_t written = systemWrite(descriptor, data, size / 2);
        dup2(uncuttable, descriptor);
        return written;
    }
    errno = ENOSPC;
    return -1;
}

} // namespace

TEST(FailureLatchingDescriptor, ACutThatFailsIsPartOfTheReason)
{
    ScopedWorkDir dir;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    uncuttable = ends[1];
    calls = 0;
    const ScopedWriteSeam seam(halfALineThenUncuttable);
    FailureLatchingDescriptor latched;
    openLatched(latched, "lines", OpenMode::append);
    writeLatched(latched, "a whole line\r\n");
    closeLatched(latched);
    close(ends[0]);
    close(ends[1]);
    EXPECT_TRUE(latched.failed);
    EXPECT_EQ(readFile("lines"), "a whole");  // the torn line stays: it could not be cut
    EXPECT_EQ(describeFailure(latched.failure),
              "No space left on device; the part of a line written before the failure could not be cut off again "
              "(Illegal seek)");
}

TEST(FailureLatchingDescriptor, InterruptedAndShortWritesThatGoOnGiveTheWholeFiles)
{
    std::string text = formatCriteriaLine(someCriteria()) + "\r\nFound 2 result(s)!          \r\n";
    std::string csv;
    for (const std::uint32_t seed : seeds) {
        text += std::string(textResultLine(pid, ivs, seed, frames).line()) + "\r\n";
        csv += std::string(csvResultLine(pid, ivs, seed, frames).line()) + "\r\n";
    }
    struct Case { const char* name; ResultsWriteCall call; };
    for (const Case& c : {Case{"interrupted every other call", interruptedEveryOtherCall},
                          Case{"one byte a call", oneByteACall},
                          Case{"halves and interruptions", halvesAndInterruptions}}) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        calls = 0;
        runSteps(c.call);
        EXPECT_GT(calls, 0u) << "the seam was not used";
        EXPECT_EQ(readFile(textResultsName), text);
        EXPECT_EQ(readFile(csvResultsName), csv);
    }
}

// The read-back at the end of a search: a file of several read blocks holds just what the
// descriptor appended, until one byte is overwritten in place, in any block, or one is added.
TEST(FailureLatchingDescriptor, TheReadBackFindsAByteOverwrittenInPlaceInAnyBlock)
{
    ScopedWorkDir dir;
    FailureLatchingDescriptor latched;
    openLatched(latched, "lines", OpenMode::truncate);
    std::string content;
    for (int i = 0; content.size() < 200000; ++i) {
        const std::string line = std::string(textResultLine(pid, ivs, static_cast<std::uint32_t>(i), frames).line()) + "\r\n";
        openLatched(latched, "lines", OpenMode::append);
        writeLatched(latched, line);
        content += line;
    }
    closeLatched(latched);
    ASSERT_EQ(readFile("lines"), content);
    const auto readBack = [&] {
        openLatched(latched, "lines", OpenMode::readExisting);
        const bool holds = holdsJustTheAppendedBytes(latched);
        closeLatched(latched);
        return holds;
    };
    EXPECT_TRUE(readBack());
    // In the first block, across the first block's end, in the last block, and the last byte.
    for (const std::size_t at : {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, content.size() - 1}) {
        std::string changed = content;
        changed[at] = 'X';
        writeFile("lines", changed);
        EXPECT_FALSE(readBack()) << "byte " << at;
    }
    writeFile("lines", content + "\n");
    EXPECT_FALSE(readBack()) << "a byte added";
    writeFile("lines", content);
    EXPECT_TRUE(readBack()) << "the bytes put back";
    EXPECT_FALSE(latched.failed);
}
