// Laying out the two result files and writing them line by line, each through its own
// failure-latching descriptor.
#include "results/result_files.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "results/criteria_line.h"
#include "core/hex.h"
#include "core/names.h"
#include "core/spread.h"

namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view placeholderLine = "Search in progress...       ";
static_assert(placeholderLine.size() == summaryWidth);

constexpr std::size_t longestName(const auto& table)
{
    std::size_t longest = 0;
    for (const std::string_view name : table) {
        longest = name.size() > longest ? name.size() : longest;
    }
    return longest;
}

// The literal pieces of the text result line, in their order.
constexpr std::string_view pidLabel = "PID: ";
constexpr std::string_view natureOpen = " (";
constexpr std::string_view abilityLabel = ", ability ";
constexpr std::string_view natureClose = ") ";
constexpr std::string_view seedLabel = " (Seed: ";
constexpr std::string_view methodOneLabel = " Method 1: ";
constexpr std::string_view jSynchLabel = ", J (synch): ";
constexpr std::string_view jNoSynchLabel = ", J (no synch): ";
constexpr std::string_view kSynchLabel = ", K (synch): ";
constexpr std::string_view kNoSynchLabel = ", K (no synch): ";
constexpr std::string_view hiddenPowerLabel = ") HP ";

constexpr std::size_t maxDecimalDigits = 10;  // of any unsigned 32-bit number
constexpr std::size_t lineCapacity = 320;

// The longest text line: its literals, 5 IV separators and a blank, two hex8 fields, two names,
// 13 numbers (ability, 6 IVs, 5 frames, power) and the line end. The CSV line is shorter: 15
// commas in place of the literals.
static_assert(pidLabel.size() + natureOpen.size() + abilityLabel.size() + natureClose.size() + seedLabel.size() +
                      methodOneLabel.size() + jSynchLabel.size() + jNoSynchLabel.size() + kSynchLabel.size() +
                      kNoSynchLabel.size() + hiddenPowerLabel.size() + 6 + 2 * hex8Digits + longestName(natureNames) +
                      longestName(hiddenPowerTypeNames) + 13 * maxDecimalDigits + lineEnd.size() <=
              lineCapacity);

// One result line, built on the stack with its line end so that it goes out in one write.
struct LineBuffer {
    char text[lineCapacity];
    std::size_t size = 0;

    std::string_view line() const { return {text, size - lineEnd.size()}; }
    std::string_view withLineEnd() const { return {text, size}; }
};

void put(LineBuffer& out, std::string_view piece)
{
    std::memcpy(out.text + out.size, piece.data(), piece.size());
    out.size += piece.size();
}

void put(LineBuffer& out, char c) { out.text[out.size++] = c; }

void putHex8(LineBuffer& out, std::uint32_t value)
{
    writeHex8(value, out.text + out.size);
    out.size += hex8Digits;
}

void putDecimal(LineBuffer& out, std::uint32_t value)
{
    const auto result = std::to_chars(out.text + out.size, out.text + lineCapacity, value);
    out.size = static_cast<std::size_t>(result.ptr - out.text);
}

void putFrameOrNone(LineBuffer& out, std::uint32_t frame)
{
    if (frame == 0) {
        put(out, "None");
    } else {
        putDecimal(out, frame);
    }
}

// Display order: HP, Attack, Defense, Special Attack, Special Defense, Speed.
void putIvs(LineBuffer& out, const IvSet& ivs, char separator)
{
    const std::uint16_t shown[] = {ivs.hp, ivs.attack, ivs.defense, ivs.specialAttack, ivs.specialDefense, ivs.speed};
    for (std::size_t i = 0; i < 6; ++i) {
        if (i != 0) {
            put(out, separator);
        }
        putDecimal(out, shown[i]);
    }
}

LineBuffer textLine(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames)
{
    LineBuffer out;
    put(out, pidLabel);
    putHex8(out, pid);
    put(out, natureOpen);
    put(out, natureNames[natureIndex(pid)]);
    put(out, abilityLabel);
    putDecimal(out, abilityBit(pid));
    put(out, natureClose);
    putIvs(out, ivs, '/');
    put(out, seedLabel);
    putHex8(out, seed);
    put(out, methodOneLabel);
    putDecimal(out, frames.methodOne);
    put(out, jSynchLabel);
    putFrameOrNone(out, frames.jSynch);
    put(out, jNoSynchLabel);
    putFrameOrNone(out, frames.jNoSynch);
    put(out, kSynchLabel);
    putFrameOrNone(out, frames.kSynch);
    put(out, kNoSynchLabel);
    putFrameOrNone(out, frames.kNoSynch);
    put(out, hiddenPowerLabel);
    put(out, hiddenPowerTypeNames[hiddenPowerType(ivs)]);
    put(out, ' ');
    putDecimal(out, hiddenPowerPower(ivs));
    put(out, lineEnd);
    return out;
}

LineBuffer csvLine(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames)
{
    LineBuffer out;
    putHex8(out, seed);
    for (const std::uint32_t frame : {frames.methodOne, frames.jSynch, frames.jNoSynch, frames.kSynch, frames.kNoSynch}) {
        put(out, ',');
        putDecimal(out, frame);
    }
    put(out, ',');
    put(out, natureNames[natureIndex(pid)]);
    put(out, ',');
    putDecimal(out, abilityBit(pid));
    put(out, ',');
    putIvs(out, ivs, ',');
    put(out, ',');
    put(out, hiddenPowerTypeNames[hiddenPowerType(ivs)]);
    put(out, ',');
    putDecimal(out, hiddenPowerPower(ivs));
    put(out, lineEnd);
    return out;
}

// Each line costs one open, one write and one close of its file, and nothing else unless the
// write fails part-way. Returns whether the line reached the file whole.
bool appendLine(FailureLatchingDescriptor& file, const char* name, std::string_view line, std::int64_t& bytes)
{
    openLatched(file, name, OpenMode::append);
    writeLatched(file, line);
    closeLatched(file);
    if (file.failed) {
        return false;
    }
    bytes += static_cast<std::int64_t>(line.size());
    return true;
}

// The file that a truncating open has just emptied, while it is still open.
FileIdentity emptiedFile(const FailureLatchingDescriptor& file)
{
    return file.failed ? FileIdentity{file.failure.error} : identifyOpenFile(file.file.value);
}

// Whether the name still stands for the file the search emptied, with just the bytes it wrote.
bool unchanged(const char* name, const FileIdentity& emptied, std::int64_t bytes)
{
    const FileIdentity now = identifyFileNamed(name);
    return sameFile(now, emptied) && now.size == bytes;
}

} // namespace

std::string formatTextResult(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames)
{
    return std::string(textLine(pid, ivs, seed, frames).line());
}

std::string formatCsvResult(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames)
{
    return std::string(csvLine(pid, ivs, seed, frames).line());
}

std::string formatFoundCount(std::uint32_t matchCount)
{
    char digits[maxDecimalDigits];
    const auto result = std::to_chars(digits, digits + sizeof digits, matchCount);
    std::string text = "Found ";
    text.append(digits, result.ptr);
    text += " result(s)";
    return text;
}

std::string formatSummary(std::uint32_t matchCount) { return formatFoundCount(matchCount) + '!'; }

ResultsWriteCall resultFilesWriteSeam = nullptr;

void beginResultFiles(ResultFiles& files, const SearchCriteria& criteria)
{
    if (resultFilesWriteSeam != nullptr) {
        files.text.writeCall = resultFilesWriteSeam;
        files.csv.writeCall = resultFilesWriteSeam;
    }
    // Everything that allocates comes before the open, so that nothing can throw between the
    // truncation and the lines that follow it.
    const std::string criteriaLine = formatCriteriaLine(criteria) + std::string(lineEnd);
    const std::string placeholder = std::string(placeholderLine) + std::string(lineEnd);
    openLatched(files.text, textResultsName, OpenMode::truncate);
    files.textIdentity = emptiedFile(files.text);
    writeLatched(files.text, criteriaLine);
    // The file was emptied by this open, so the criteria line ends where the placeholder starts.
    if (!files.text.failed) {
        files.placeholderPosition = static_cast<std::int64_t>(criteriaLine.size());
    }
    writeLatched(files.text, placeholder);
    closeLatched(files.text);
    if (!files.text.failed) {
        files.textBytes = static_cast<std::int64_t>(criteriaLine.size() + placeholder.size());
    }

    openLatched(files.csv, csvResultsName, OpenMode::truncate);
    files.csvIdentity = emptiedFile(files.csv);
    closeLatched(files.csv);
}

void writeTextResult(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                     const MethodFrames& frames)
{
    if (appendLine(files.text, textResultsName, textLine(pid, ivs, seed, frames).withLineEnd(), files.textBytes)) {
        ++files.textLines;
    }
}

void writeCsvResult(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                    const MethodFrames& frames)
{
    if (appendLine(files.csv, csvResultsName, csvLine(pid, ivs, seed, frames).withLineEnd(), files.csvBytes)) {
        ++files.csvLines;
    }
}

void finishResultFiles(ResultFiles& files, std::uint32_t matchCount)
{
    if (!files.csv.failed) {
        files.csvChangedByAnotherProgram = !unchanged(csvResultsName, files.csvIdentity, files.csvBytes);
    }
    FailureLatchingDescriptor& text = files.text;
    if (text.failed) {
        return;
    }
    if (!unchanged(textResultsName, files.textIdentity, files.textBytes)) {
        files.textChangedByAnotherProgram = true;
        return;
    }
    std::string summary = formatSummary(matchCount);
    summary.resize(summaryWidth, ' ');
    openLatched(text, textResultsName, OpenMode::updateExisting);
    if (text.failed) {
        // The open for update creates nothing: a missing file was removed since the check.
        files.textChangedByAnotherProgram = text.failure.error == ENOENT;
        return;
    }
    // A file that another program rewrote in place may hold anything at the placeholder's
    // offset; the summary goes only over the placeholder itself.
    char found[summaryWidth];
    const std::size_t got = readLatched(text, files.placeholderPosition, found, sizeof found);
    if (!text.failed) {
        if (std::string_view(found, got) == placeholderLine) {
            overwriteLatched(text, files.placeholderPosition, summary);
        } else {
            files.textChangedByAnotherProgram = true;
        }
    }
    closeLatched(text);
}

void beginResultBuffers(ResultBuffers& buffers, const SearchCriteria& criteria)
{
    buffers.text = formatCriteriaLine(criteria);
    buffers.text += lineEnd;
    buffers.placeholderPosition = buffers.text.size();
    buffers.text += placeholderLine;
    buffers.text += lineEnd;
    buffers.csv.clear();
}

void appendResults(ResultBuffers& buffers, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                   const MethodFrames& frames)
{
    buffers.text += textLine(pid, ivs, seed, frames).withLineEnd();
    buffers.csv += csvLine(pid, ivs, seed, frames).withLineEnd();
}

void finishResultBuffers(ResultBuffers& buffers, std::uint32_t matchCount)
{
    std::string summary = formatSummary(matchCount);
    summary.resize(summaryWidth, ' ');
    buffers.text.replace(buffers.placeholderPosition, summaryWidth, summary);
}

bool resultFilesComplete(const ResultFiles& files)
{
    return !files.text.failed && !files.csv.failed && !files.textChangedByAnotherProgram &&
           !files.csvChangedByAnotherProgram;
}
