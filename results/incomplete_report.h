// The player's one line about a search whose result files lack something: which file, the
// system's reason, and how many of the search's matches the file lacks.
#pragma once

#include <cstdint>
#include <string>

#include "results/result_files.h"

// Empty when resultFilesComplete; else one sentence per incomplete file, Spreads.txt first,
// joined by a blank, without a line end. For example:
//   Spreads.csv is incomplete (Is a directory): it lacks 316 of the search's 316 result(s).
std::string incompleteFilesReport(const ResultFiles& files, std::uint32_t matchCount);
