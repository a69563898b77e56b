// Laying out the two result files and writing them line by line through the results stream.
#include "results/result_files.h"

#include <charconv>

#include "console/criteria_line.h"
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

void appendLine(ResultsStream& stream, const char* name, const std::string& line)
{
    openResults(stream, name, OpenMode::append);
    writeResults(stream, line);
    writeResults(stream, lineEnd);
    flushResults(stream);
    closeResults(stream);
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
    writeResults(stream, formatCriteriaLine(criteria));
    writeResults(stream, lineEnd);
    flushResults(stream);
    const std::int64_t placeholderPosition = resultsPosition(stream);
    writeResults(stream, placeholderLine);
    writeResults(stream, lineEnd);
    flushResults(stream);
    closeResults(stream);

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
