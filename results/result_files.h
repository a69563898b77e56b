// Spreads.txt and Spreads.csv: emptied at the start of every search, one line per match, and the
// match count written over the placeholder line at the end (the bytes are result_lines.h's).
#pragma once

#include <cstdint>

#include "core/tarvex.h"
#include "results/failure_latching_descriptor.h"
#include "results/result_lines.h"

inline constexpr const char* textResultsName = "Spreads.txt";
inline constexpr const char* csvResultsName = "Spreads.csv";

// The average result line of each file with its CR LF, from real searches: only for telling the
// player beforehand how large a search's files would grow, never for laying a line out.
inline constexpr double averageTextLineBytes = 167;
inline constexpr double averageCsvLineBytes = 64;

// The two files of one search, each on a descriptor of its own: a file that fails is left alone
// for the rest of the search while the other goes on. What each file lacks is counted, for the
// report at the end; each descriptor keeps which file the search emptied and the checksum of the
// bytes it put in it since, so that the end can tell whether another program removed, replaced,
// cut, added to or overwrote it in the meantime.
struct ResultFiles {
    FailureLatchingDescriptor text;
    FailureLatchingDescriptor csv;
    std::int64_t placeholderPosition = invalidPosition;  // byte offset of line 2 of Spreads.txt
    std::uint32_t textLines = 0;  // result lines that reached Spreads.txt whole
    std::uint32_t csvLines = 0;   // and Spreads.csv
    // Found at the end: the file at the name was not the one the search emptied, or did not hold
    // just the bytes the search wrote to it.
    bool textChangedByAnotherProgram = false;
    bool csvChangedByAnotherProgram = false;
};

// Empties both files; Spreads.txt receives the criteria line and the placeholder line, each in a
// write of its own.
void beginResultFiles(ResultFiles& files, const SearchCriteria& criteria);

// Appends one line to Spreads.txt / Spreads.csv, to whatever file has that name at the moment
// (created if missing): one open, one write of the whole line with its CR LF, one close. A line
// that a failing write tears is cut off again, so the file keeps only whole lines.
void writeTextResult(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                     const MethodFrames& frames);
void writeCsvResult(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                    const MethodFrames& frames);

// Checks both files that did not fail: each name must still stand for the file the search emptied,
// holding just the bytes the search wrote. First its identity and size, then its bytes, read back
// whole and held against the checksum of what was written: a few system calls per file and a seek
// and a read per 64 KiB of it, none per line. A file that does not is marked changed by another
// program and left as it is; so is a Spreads.csv that cannot be opened or read for the check,
// since what it holds cannot be told, while a Spreads.txt that exists but cannot be opened or read
// fails with the system's reason. Then writes summaryLine over the placeholder line of an
// unchanged Spreads.txt, and closes it. Nothing is written to a Spreads.txt that has failed, since
// it lacks lines the count would promise.
void finishResultFiles(ResultFiles& files, std::uint32_t matchCount);

// True, after finishResultFiles, when both files hold a line for each match of the search and
// Spreads.txt its summary: neither failed and no other program changed either.
bool resultFilesComplete(const ResultFiles& files);
