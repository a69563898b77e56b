// Writing the two result files line by line, each through its own failure-latching descriptor,
// and checking them at the end.
#include "results/result_files.h"

#include <cerrno>
#include <string_view>

namespace {

// Each line costs one open, one write and one close of its file, and nothing else unless the
// write fails part-way. Returns whether the line reached the file whole.
bool appendLine(FailureLatchingDescriptor& file, const char* name, std::string_view line)
{
    openLatched(file, name, OpenMode::append);
    writeLatched(file, line);
    closeLatched(file);
    return !file.failed;
}

// Whether the name still stands for the file the search emptied, holding just the bytes it
// wrote: first by its identity and size, which needs no open, then by its bytes, read back. The
// file stays open on the descriptor (with `mode`) when it got that far.
bool holdsWhatTheSearchWrote(FailureLatchingDescriptor& file, const char* name, OpenMode mode)
{
    const FileIdentity now = identifyFileNamed(name);
    if (!sameFile(now, file.emptied) || static_cast<std::uint64_t>(now.size) != file.appended.length) {
        return false;
    }
    openLatched(file, name, mode);
    return holdsJustTheAppendedBytes(file);
}

} // namespace

void beginResultFiles(ResultFiles& files, const SearchCriteria& criteria)
{
    // Everything that allocates comes before the open, so that nothing can throw between the
    // truncation and the lines that follow it.
    const TextFileHeader header = textFileHeader(criteria);
    openLatched(files.text, textResultsName, OpenMode::truncate);
    writeLatched(files.text, header.criteriaLine);
    // The file was emptied by this open, so the criteria line ends where the placeholder starts.
    if (!files.text.failed) {
        files.placeholderPosition = static_cast<std::int64_t>(header.placeholderPosition());
    }
    writeLatched(files.text, header.placeholderLine);
    closeLatched(files.text);

    openLatched(files.csv, csvResultsName, OpenMode::truncate);
    closeLatched(files.csv);
}

void writeTextResult(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                     const MethodFrames& frames)
{
    if (appendLine(files.text, textResultsName, textResultLine(pid, ivs, seed, frames).withLineEnd())) {
        ++files.textLines;
    }
}

void writeCsvResult(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                    const MethodFrames& frames)
{
    if (appendLine(files.csv, csvResultsName, csvResultLine(pid, ivs, seed, frames).withLineEnd())) {
        ++files.csvLines;
    }
}

void finishResultFiles(ResultFiles& files, std::uint32_t matchCount)
{
    if (!files.csv.failed) {
        files.csvChangedByAnotherProgram = !holdsWhatTheSearchWrote(files.csv, csvResultsName, OpenMode::readExisting);
        closeLatched(files.csv);
    }
    FailureLatchingDescriptor& text = files.text;
    if (text.failed) {
        return;
    }
    if (holdsWhatTheSearchWrote(text, textResultsName, OpenMode::updateExisting)) {
        overwriteLatched(text, files.placeholderPosition, summaryLine(matchCount).line());
    } else {
        // The open for update creates nothing: a missing file was removed since the check.
        files.textChangedByAnotherProgram = !text.failed || text.failure.error == ENOENT;
    }
    closeLatched(text);
}

bool resultFilesComplete(const ResultFiles& files)
{
    return !files.text.failed && !files.csv.failed && !files.textChangedByAnotherProgram &&
           !files.csvChangedByAnotherProgram;
}
