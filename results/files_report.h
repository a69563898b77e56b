// The player's lines about where a search's results went: the count and the two files at the
// end, and a file that the folder refused as the search emptied it. The lines about a file that
// lost lines later are incomplete_report's.
#pragma once

#include <cstdint>
#include <string>

#include "results/result_files.h"

// "Found N result(s): Spreads.txt and Spreads.csv in this folder", without a line end.
std::string foundResultsLine(std::uint32_t matchCount);

// Empty unless beginResultFiles failed a file; else one sentence per such file, Spreads.txt
// first, with the system's reason, then what the search does, without a line end. For example:
//   Spreads.csv cannot be written here (Is a directory). The search goes on and writes
//   Spreads.txt alone; Ctrl-C stops it.
std::string refusedFilesReport(const ResultFiles& files);
