// One search run: the engine's dots and matches, each match's Method J/K frames, the two result
// files, "Done!", the summary line, and the report of what the files lack. It ties an engine to
// the console and the files.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "engines/engine.h"
#include "engines/engine_overrides.h"
#include "core/tarvex.h"
#include "engines/walk_events.h"
#include "results/result_files.h"

struct SearchOutcome {
    std::uint32_t matchCount = 0;
    bool filesComplete = true;  // both files hold every match, and Spreads.txt its summary
};

// Searches the whole cycle with the engine the chooser picks on the overrides' host, or the
// engine the overrides name (the program reads them from its environment, console/main.cpp).
// Writes the dots and "Done!" to `console` and the results to Spreads.txt and Spreads.csv in the
// working directory. On `errors` (run_reports.h): the size of a big search before it starts, a
// file the folder refused before the walk, and after "Done!" the count and where the files are,
// then, when a file lacks something, one line that says which, why and how much.
SearchOutcome searchSpreads(const SearchCriteria& criteria, std::ostream& console, std::ostream& errors,
                            const EngineOverrides& overrides = EngineOverrides{});

// The same with an engine of the caller's choice (without one, the chooser's) on that host,
// started after the files are emptied.
SearchOutcome searchSpreadsWith(const SearchCriteria& criteria, std::ostream& console, std::ostream& errors,
                                std::optional<EngineKind> kind, const EngineHost& host = processHost());

// The run's own state, from the empty files to the summary: a search is beginSearchRun, then
// takeEvents for each batch in walk order, then finishSearchRun.
struct SearchRun {
    ResultFiles files;
    std::uint32_t matchCount = 0;
};

// Empties both files and writes the header of Spreads.txt.
void beginSearchRun(SearchRun& run, const SearchCriteria& criteria);
// A dot on the console for each dot; for each match its J/K frames and one line in each file.
void takeEvents(SearchRun& run, const EventBatch& batch, std::ostream& console);
// "Done!" on the console, the summary over the placeholder line, the count line on `errors`, and
// the report there if a file is incomplete.
SearchOutcome finishSearchRun(SearchRun& run, std::ostream& console, std::ostream& errors);
