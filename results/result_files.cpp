// Laying out the two result files and writing them line by line through the results stream.
#include "results/result_files.h"

#include <charconv>
#include <cstdint>
#include <filesystem>

#include "core/criteria_line.h"
#include "core/names.h"
#include "core/spread.h"

namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view placeholderLine = "Search in progress...       ";
static_assert(placeholderLine.size() == summaryWidth);

void appendHex8(std::string& out, std::uint32_t value)
{
    static constexpr char digits[] = "0123456789abcdef";
    for (int shift = 28; shift >= 0; shift -= 4) {
        out += digits[(value >> shift) & 0xFu];
    }
}

void appendDecimal(std::string& out, std::uint32_t value)
{
    char buffer[10];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendFrameOrNone(std::string& out, std::uint32_t frame)
{
    if (frame == 0) {
        out += "None";
    } else {
        appendDecimal(out, frame);
    }
}

// Display order: HP, Attack, Defense, Special Attack, Special Defense, Speed.
void appendIvs(std::string& out, const IvSet& ivs, char separator)
{
    const std::uint16_t shown[] = {ivs.hp, ivs.attack, ivs.defense, ivs.specialAttack, ivs.specialDefense, ivs.speed};
    for (std::size_t i = 0; i < 6; ++i) {
        if (i != 0) {
            out += separator;
        }
        appendDecimal(out, shown[i]);
    }
}

constexpr std::uintmax_t unknownSize = UINTMAX_MAX;

// The size of a regular file; 0 for a missing one, which an append creates empty; unknownSize
// for anything else (a device, a folder) or when it cannot be told.
std::uintmax_t regularFileSize(const char* name)
{
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(name, error).type();
    if (type == std::filesystem::file_type::not_found) {
        return 0;
    }
    if (type != std::filesystem::file_type::regular) {
        return unknownSize;
    }
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    return error ? unknownSize : size;
}

// A write that fails part-way (a full disk, a file-size limit) can leave the first bytes of its
// line in the file. The failed line is lost as a whole: the file is cut back to `wholeSize`, the
// end of its last whole line. Called once the file is closed, when nothing buffered can follow.
void dropTornLine(const char* name, std::uintmax_t wholeSize)
{
    const std::uintmax_t size = regularFileSize(name);
    if (wholeSize != unknownSize && size != unknownSize && size > wholeSize) {
        std::error_code ignored;
        std::filesystem::resize_file(name, wholeSize, ignored);
    }
}

void appendLine(ResultsStream& stream, const char* name, const std::string& line)
{
    const std::uintmax_t wholeSize = stream.failed ? unknownSize : regularFileSize(name);
    openResults(stream, name, OpenMode::append);
    const bool writing = !stream.failed;
    writeResults(stream, line);
    writeResults(stream, lineEnd);
    flushResults(stream);
    closeResults(stream);
    if (writing && stream.failed) {
        dropTornLine(name, wholeSize);
    }
}

} // namespace

std::string formatTextResult(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames)
{
    std::string line;
    line.reserve(160);
    line += "PID: ";
    appendHex8(line, pid);
    line += " (";
    line += natureNames[natureIndex(pid)];
    line += ", ability ";
    appendDecimal(line, abilityBit(pid));
    line += ") ";
    appendIvs(line, ivs, '/');
    line += " (Seed: ";
    appendHex8(line, seed);
    line += " Method 1: ";
    appendDecimal(line, frames.methodOne);
    line += ", J (synch): ";
    appendFrameOrNone(line, frames.jSynch);
    line += ", J (no synch): ";
    appendFrameOrNone(line, frames.jNoSynch);
    line += ", K (synch): ";
    appendFrameOrNone(line, frames.kSynch);
    line += ", K (no synch): ";
    appendFrameOrNone(line, frames.kNoSynch);
    line += ") HP ";
    line += hiddenPowerTypeNames[hiddenPowerType(ivs)];
    line += ' ';
    appendDecimal(line, hiddenPowerPower(ivs));
    return line;
}

std::string formatCsvResult(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames)
{
    std::string line;
    line.reserve(96);
    appendHex8(line, seed);
    for (const std::uint32_t frame : {frames.methodOne, frames.jSynch, frames.jNoSynch, frames.kSynch, frames.kNoSynch}) {
        line += ',';
        appendDecimal(line, frame);
    }
    line += ',';
    line += natureNames[natureIndex(pid)];
    line += ',';
    appendDecimal(line, abilityBit(pid));
    line += ',';
    appendIvs(line, ivs, ',');
    line += ',';
    line += hiddenPowerTypeNames[hiddenPowerType(ivs)];
    line += ',';
    appendDecimal(line, hiddenPowerPower(ivs));
    return line;
}

std::string formatSummary(std::uint32_t matchCount)
{
    std::string text = "Found ";
    appendDecimal(text, matchCount);
    text += " result(s)!";
    return text;
}

std::int64_t beginResultFiles(ResultsStream& stream, const SearchCriteria& criteria)
{
    openResults(stream, textResultsName, OpenMode::truncate);
    const bool writing = !stream.failed;
    writeResults(stream, formatCriteriaLine(criteria));
    writeResults(stream, lineEnd);
    flushResults(stream);
    const std::int64_t placeholderPosition = resultsPosition(stream);
    writeResults(stream, placeholderLine);
    writeResults(stream, lineEnd);
    flushResults(stream);
    closeResults(stream);
    if (writing && stream.failed) {
        // Emptied by this run's open: only whole lines of this run stay.
        dropTornLine(textResultsName, placeholderPosition == invalidPosition ? 0 : static_cast<std::uintmax_t>(placeholderPosition));
    }

    openResults(stream, csvResultsName, OpenMode::truncate);
    closeResults(stream);
    return placeholderPosition;
}

void writeTextResult(ResultsStream& stream, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                     const MethodFrames& frames)
{
    appendLine(stream, textResultsName, formatTextResult(pid, ivs, seed, frames));
}

void writeCsvResult(ResultsStream& stream, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                    const MethodFrames& frames)
{
    appendLine(stream, csvResultsName, formatCsvResult(pid, ivs, seed, frames));
}

void finishResultFiles(ResultsStream& stream, std::int64_t placeholderPosition, std::uint32_t matchCount)
{
    openResults(stream, textResultsName, OpenMode::updateExisting);
    // A file that no longer reaches past its placeholder line was replaced or cut short by
    // another program: writing there would leave a hole of NUL bytes, so the summary is dropped.
    const std::int64_t end = resultsPosition(stream);
    if (end < placeholderPosition + static_cast<std::int64_t>(summaryWidth)) {
        stream.failed = true;
    }
    seekResults(stream, placeholderPosition);
    writeResults(stream, formatSummary(matchCount));
    // The fill stops at 28 characters from the placeholder, and at once on a failed stream,
    // which has no position.
    for (std::int64_t at = resultsPosition(stream);
         !stream.failed && at < placeholderPosition + static_cast<std::int64_t>(summaryWidth);
         at = resultsPosition(stream)) {
        writeResults(stream, " ");
    }
    flushResults(stream);
}
