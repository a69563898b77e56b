// The two result files laid out in memory, line for line the bytes the files get: for a host
// where no other program reads the files while they grow (the browser), so that a line costs no
// open, write and close. Nothing here can fail but an allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/tarvex.h"

struct ResultBuffers {
    std::string text;  // Spreads.txt
    std::string csv;   // Spreads.csv
    std::size_t placeholderPosition = 0;  // byte offset of line 2 of the text
};

// Empties both; the text receives the criteria line and the placeholder line.
void beginResultBuffers(ResultBuffers& buffers, const SearchCriteria& criteria);
// Appends one match's line, with its CR LF, to each.
void appendResults(ResultBuffers& buffers, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                   const MethodFrames& frames);
// Writes the summary over the placeholder line, as finishResultFiles does in Spreads.txt.
void finishResultBuffers(ResultBuffers& buffers, std::uint32_t matchCount);
