// Laying out the result files' lines: each built in a buffer on the stack, piece by piece.
#include "results/result_lines.h"

#include <charconv>
#include <cstring>

#include "results/criteria_line.h"
#include "core/names.h"
#include "core/number_text.h"
#include "core/spread.h"

namespace {

// Exactly summaryWidth bytes and the line end, as the assert checks, so the summary can later be
// written over it in place without moving any result line after it.
constexpr std::string_view placeholderLine = "Search in progress...       \r\n";
static_assert(placeholderLine.size() == summaryWidth + resultLineEnd.size());

// Runs at compile time over a name table, so the line bound below holds even for the table's
// longest entry.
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

// The longest text line: its literals, 5 IV separators and a blank, two hex8 fields, two names,
// 13 numbers (ability, 6 IVs, 5 frames, power) and the line end. The CSV line is shorter: 15
// commas in place of the literals.
static_assert(pidLabel.size() + natureOpen.size() + abilityLabel.size() + natureClose.size() + seedLabel.size() +
                      methodOneLabel.size() + jSynchLabel.size() + jNoSynchLabel.size() + kSynchLabel.size() +
                      kNoSynchLabel.size() + hiddenPowerLabel.size() + 6 + 2 * hex8Digits + longestName(natureNames) +
                      longestName(hiddenPowerTypeNames) + 13 * maxDecimalDigits + resultLineEnd.size() <=
              resultLineCapacity);

// None of the put helpers checks for room; the assert above bounds a whole line by
// resultLineCapacity, so each line must keep to the pieces that assert counts.
void put(ResultLine& out, std::string_view piece)
{
    std::memcpy(out.text + out.size, piece.data(), piece.size());
    out.size += piece.size();
}

void put(ResultLine& out, char c) { out.text[out.size++] = c; }

void putHex8(ResultLine& out, std::uint32_t value)
{
    writeHex8(value, out.text + out.size);
    out.size += hex8Digits;
}

void putDecimal(ResultLine& out, std::uint32_t value)
{
    // to_chars writes the shortest decimal form, and the size is taken back from where it stopped:
    // 1234 advances it by 4, 0 by 1.
    const auto result = std::to_chars(out.text + out.size, out.text + resultLineCapacity, value);
    out.size = static_cast<std::size_t>(result.ptr - out.text);
}

void putFrameOrNone(ResultLine& out, std::uint32_t frame)
{
    // A finder returns 0 when no J or K frame works; the text line shows that as "None", while the
    // CSV line keeps the 0.
    if (frame == 0) {
        put(out, "None");
    } else {
        putDecimal(out, frame);
    }
}

// Display order: HP, Attack, Defense, Special Attack, Special Defense, Speed.
void putIvs(ResultLine& out, const IvSet& ivs, char separator)
{
    const std::uint16_t shown[] = {ivs.hp, ivs.attack, ivs.defense, ivs.specialAttack, ivs.specialDefense, ivs.speed};
    for (std::size_t i = 0; i < 6; ++i) {
        // Separators go only between values, so six IVs get five of them: 31/0/31/31/31/31.
        if (i != 0) {
            put(out, separator);
        }
        putDecimal(out, shown[i]);
    }
}

// "Found N result(s)!" at `out`; returns its length, at most summaryWidth - 1.
// "Found N result(s)", and with `exclaimed` the summary's "!" after it.
std::size_t writeSummaryWords(std::uint32_t matchCount, char* out, bool exclaimed = true)
{
    constexpr std::string_view found = "Found ";
    constexpr std::string_view results = " result(s)!";
    static_assert(found.size() + maxDecimalDigits + results.size() < summaryWidth);
    std::memcpy(out, found.data(), found.size());
    // The ten digits of room after "Found " take any 32-bit count, and the assert above keeps even
    // that total below summaryWidth.
    char* end = std::to_chars(out + found.size(), out + found.size() + maxDecimalDigits, matchCount).ptr;
    // Dropping the "!" copies one byte fewer of the tail; with 316 matches the words are "Found
    // 316 result(s)!", 20 bytes, or 19 without it.
    const std::size_t tail = exclaimed ? results.size() : results.size() - 1;
    std::memcpy(end, results.data(), tail);
    return static_cast<std::size_t>(end + tail - out);
}

} // namespace

TextFileHeader textFileHeader(const SearchCriteria& criteria)
{
    // Only the criteria line needs its line end added; the placeholder literal already ends with
    // one.
    return TextFileHeader{formatCriteriaLine(criteria) + std::string(resultLineEnd), placeholderLine};
}

SummaryLine summaryLine(std::uint32_t matchCount)
{
    SummaryLine summary;
    const std::size_t words = writeSummaryWords(matchCount, summary.text);
    // Blanks fill the rest of summaryWidth, so the summary is as long as the placeholder it
    // replaces and leaves that line's end in place.
    std::memset(summary.text + words, ' ', summaryWidth - words);
    return summary;
}

std::string formatFoundCount(std::uint32_t matchCount)
{
    // summaryWidth bytes on the stack hold the words, since the assert in writeSummaryWords keeps
    // them shorter than that.
    char words[summaryWidth];
    return std::string(words, writeSummaryWords(matchCount, words, false));
}

ResultLine textResultLine(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames)
{
    ResultLine out;
    // Lays out "PID: " and 8 hex digits, the nature and ability in parentheses, the IVs joined by
    // "/", the seed and five frames in parentheses, then the Hidden Power type and power and the
    // line end.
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
    put(out, resultLineEnd);
    return out;
}

ResultLine csvResultLine(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames)
{
    ResultLine out;
    // Fields run seed, the five frames, nature, ability, six IVs, Hidden Power type and power,
    // with 15 commas between them, as the capacity assert above counts.
    putHex8(out, seed);
    for (const std::uint32_t frame :
         {frames.methodOne, frames.jSynch, frames.jNoSynch, frames.kSynch, frames.kNoSynch}) {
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
    put(out, resultLineEnd);
    return out;
}
