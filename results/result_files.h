// Spreads.txt and Spreads.csv: emptied at the start of every search, one line per match, and the
// match count written over the placeholder line at the end. Every line ends with CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "core/tarvex.h"
#include "results/failure_latching_descriptor.h"

inline constexpr const char* textResultsName = "Spreads.txt";
inline constexpr const char* csvResultsName = "Spreads.csv";
inline constexpr std::size_t summaryWidth = 28;

// The average result line of each file with its CR LF, from real searches: only for telling the
// player beforehand how large a search's files would grow, never for laying a line out.
inline constexpr double averageTextLineBytes = 167;
inline constexpr double averageCsvLineBytes = 64;

// The two files of one search, each on a descriptor of its own: a file that fails is left alone
// for the rest of the search while the other goes on. What each file lacks is counted, for the
// report at the end, and which file each name stood for when the search emptied it, and how many
// bytes the search put in it, so that the end can tell whether another program removed,
// replaced, cut or added to it in the meantime.
struct ResultFiles {
    FailureLatchingDescriptor text;
    FailureLatchingDescriptor csv;
    std::int64_t placeholderPosition = invalidPosition;  // byte offset of line 2 of Spreads.txt
    std::uint32_t textLines = 0;  // result lines that reached Spreads.txt whole
    std::uint32_t csvLines = 0;   // and Spreads.csv
    FileIdentity textIdentity;    // the file the search emptied, as it was then
    FileIdentity csvIdentity;
    std::int64_t textBytes = 0;   // the bytes of the lines that reached it whole
    std::int64_t csvBytes = 0;
    // Found at the end: the file at the name was not the one the search emptied, or not of the
    // size the search made it, or (Spreads.txt) line 2 was no longer the placeholder line.
    bool textChangedByAnotherProgram = false;
    bool csvChangedByAnotherProgram = false;
};

// A seam for test programs that must change a file under a running search at a chosen line: the
// write call that the result files of every later search use (null: the system's own). The
// program never sets it.
extern ResultsWriteCall resultFilesWriteSeam;

// Empties both files; Spreads.txt receives the criteria line and the placeholder line.
void beginResultFiles(ResultFiles& files, const SearchCriteria& criteria);

// Appends one line to Spreads.txt / Spreads.csv, to whatever file has that name at the moment
// (created if missing): one open, one write of the whole line with its CR LF, one close. A line
// that a failing write tears is cut off again, so the file keeps only whole lines.
void writeTextResult(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                     const MethodFrames& frames);
void writeCsvResult(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                    const MethodFrames& frames);

// Checks both files that did not fail: each name must still stand for the file the search
// emptied, holding just the bytes the search wrote; a file that does not is marked changed by
// another program and left as it is. Then writes "Found N result(s)!" padded with blanks to 28
// characters over the placeholder line of an unchanged Spreads.txt, and closes it. Only over the
// placeholder: the 28 bytes there are read first, and anything else in their place marks the
// file changed too. Nothing is written to a Spreads.txt that has failed, since it lacks lines the
// count would promise. A few system calls per search, none per line.
void finishResultFiles(ResultFiles& files, std::uint32_t matchCount);

// True, after finishResultFiles, when both files hold a line for each match of the search and
// Spreads.txt its summary: neither failed and no other program changed either.
bool resultFilesComplete(const ResultFiles& files);

// The same two files laid out in memory, line for line the bytes the files get: for a host where
// no other program reads the files while they grow (the browser), so that a line costs no open,
// write and close. Nothing here can fail but an allocation.
struct ResultBuffers {
    std::string text;
    std::string csv;
    std::size_t placeholderPosition = 0;  // byte offset of line 2 of the text
};

// Empties both; the text receives the criteria line and the placeholder line.
void beginResultBuffers(ResultBuffers& buffers, const SearchCriteria& criteria);
// Appends one match's line, with its CR LF, to each.
void appendResults(ResultBuffers& buffers, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                   const MethodFrames& frames);
// Writes the summary over the placeholder line, as finishResultFiles does in Spreads.txt.
void finishResultBuffers(ResultBuffers& buffers, std::uint32_t matchCount);

// The lines themselves, without their line ends.
std::string formatTextResult(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames);
std::string formatCsvResult(std::uint32_t pid, const IvSet& ivs, std::uint32_t seed, const MethodFrames& frames);
// "Found N result(s)!"; formatFoundCount is "Found N result(s)" alone.
std::string formatSummary(std::uint32_t matchCount);
std::string formatFoundCount(std::uint32_t matchCount);
