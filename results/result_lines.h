// The bytes of the two result files, wherever they go (the files themselves, or the browser's
// buffers): the header of Spreads.txt, one line per match in each file, and the summary that
// takes the placeholder's place at the end. Every line ends with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tarvex.h"

inline constexpr std::string_view resultLineEnd = "\r\n";
inline constexpr std::size_t summaryWidth = 28;

// The first two lines of Spreads.txt, each with its line end: the criteria line, and the
// placeholder line ("Search in progress...", padded to summaryWidth) that the summary covers at
// the end. The placeholder starts where the criteria line ends.
struct TextFileHeader {
    std::string criteriaLine;
    std::string_view placeholderLine;

    std::size_t placeholderPosition() const { return criteriaLine.size(); }
};

TextFileHeader textFileHeader(const SearchCriteria& criteria);

// "Found N result(s)!", padded with blanks to summaryWidth: line 2 of a finished Spreads.txt,
// without a line end, since it goes over the placeholder and keeps the placeholder's.
struct SummaryLine {
    char text[summaryWidth];

    std::string_view line() const { return {text, summaryWidth}; }
};

SummaryLine summaryLine(std::uint32_t matchCount);

// The longest result line with its line end fits in this many bytes (checked where the lines are
// laid out).
inline constexpr std::size_t resultLineCapacity = 320;

// One result line with its line end, built without allocating, so that it goes out in one write.
struct ResultLine {
    char text[resultLineCapacity];
    std::size_t size = 0;

    std::string_view withLineEnd() const { return {text, size}; }
    std::string_view line() const { return {text, size - resultLineEnd.size()}; }
};

ResultLine textResultLine(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames);
ResultLine csvResultLine(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames);

// The summary's words without their "!": "Found N result(s)".
std::string formatFoundCount(std::uint32_t matchCount);
