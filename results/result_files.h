// Spreads.txt and Spreads.csv: emptied at the start of every search, one line per match, and the
// match count written over the placeholder line at the end. Every line ends with CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "core/tarvex.h"
#include "results/results_stream.h"

inline constexpr const char* textResultsName = "Spreads.txt";
inline constexpr const char* csvResultsName = "Spreads.csv";
inline constexpr std::size_t summaryWidth = 28;

// Empties both files; Spreads.txt receives the criteria line and the placeholder line. Returns
// the byte offset of the placeholder line (invalidPosition if the stream had failed by then).
std::int64_t beginResultFiles(ResultsStream& stream, const SearchCriteria& criteria);

// Appends one line to Spreads.txt / Spreads.csv, to whatever file has that name at the moment
// (created if missing): one open, one write of the whole line with its CR LF, one close. A line
// that a failing write tears is cut off again, so the file keeps only whole lines.
void writeTextResult(ResultsStream& stream, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                     const MethodFrames& frames);
void writeCsvResult(ResultsStream& stream, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                    const MethodFrames& frames);

// Writes "Found N result(s)!" padded with blanks to 28 characters over the placeholder line.
// Leaves Spreads.txt open on the stream; the run closes it.
void finishResultFiles(ResultsStream& stream, std::int64_t placeholderPosition, std::uint32_t matchCount);

// The lines themselves, without their line ends.
std::string formatTextResult(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames);
std::string formatCsvResult(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames);
std::string formatSummary(std::uint32_t matchCount);
