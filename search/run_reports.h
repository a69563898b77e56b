// The lines a search run writes on standard error, where the run starts and where it ends, one
// flushed line each (writeConsole: a failed write changes nothing else).
#pragma once

#include <cstdint>
#include <ostream>

#include "engines/compiled_criteria.h"
#include "results/result_files.h"

// Before the search: its size, when it is big (search_estimate.h); nothing otherwise.
void reportBigSearch(std::ostream& errors, const CompiledCriteria& compiled);

// Once the files are emptied, before the walk: a file the folder refused (files_report.h).
void reportRefusedFiles(std::ostream& errors, const ResultFiles& files);

// After "Done!": the count and where the files are, before any report of an incomplete file.
void reportFoundResults(std::ostream& errors, std::uint32_t matchCount);
