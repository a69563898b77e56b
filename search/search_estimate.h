// What a search is expected to write, told before it starts: the console says it on standard
// error and the page in its warning, from these same figures.
#pragma once

#include <string>

#include "engines/compiled_criteria.h"

// A search is big past either limit: about a million results, or about a gigabyte in the two
// files together.
inline constexpr double bigSearchMatches = 1e6;
inline constexpr double bigSearchBytes = 1e9;

struct SearchEstimate {
    double matches = 0;    // expectedMatchCount (engines/engine.h); 0 without a candidate seed
    double textBytes = 0;  // Spreads.txt's result lines, at the average line (results/result_files.h)
    double csvBytes = 0;   // Spreads.csv's
    bool big = false;      // past bigSearchMatches or bigSearchBytes
};

SearchEstimate estimateSearch(const CompiledCriteria& compiled);

// The console's line before a big search, without a line end; the count is rounded and grouped
// by commas, a size is in MB, or in GB from 1 GB on, with one decimal:
//   This search is expected to give about 4,294,967 results: Spreads.txt about 717.3 MB and
//   Spreads.csv about 274.9 MB. Ctrl-C stops it.
std::string bigSearchLine(const SearchEstimate& estimate);
