// One search run: an engine's dots and matches, each match's Method J/K frames and its lines in
// the result files, "Done!", the summary line, and the report of what the files lack. It ties an
// engine to the console and the files. The console program's run writes the files themselves
// (ResultFiles); the page's writes the same bytes into buffers (ResultBuffers) and keeps a
// record of each match besides (web/web_search.h). Both are this one run.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "core/tarvex.h"
#include "engines/engine.h"
#include "engines/engine_overrides.h"
#include "engines/walk_events.h"
#include "results/result_buffers.h"
#include "results/result_files.h"
#include "results/console_write.h"

struct SearchOutcome {
    std::uint32_t matchCount = 0;
    bool filesComplete = true;  // both files hold every match, and Spreads.txt its summary
};

// Searches the whole cycle with the engine the chooser picks on the overrides' host, or the
// engine the overrides name (the program reads them from its environment, console/program.cpp).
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

// The run's own state, from the empty files to the summary, over its result target: ResultFiles
// or ResultBuffers. A run is beginSearchRun, then takeEvents for each batch of events in walk
// order (an engine's, through drainEngine), then finishSearchRun. The functions below are
// defined for those two targets (search_run.cpp).
template <typename Results>
struct SearchRun {
    Results results;
    std::uint32_t matchCount = 0;
    std::uint32_t dots = 0;
};

// The run's start: empties both files and writes the header of Spreads.txt.
template <typename Results>
void beginSearchRun(SearchRun<Results>& run, const SearchCriteria& criteria);

// The per-match step: the match's J/K frames, its line in each file, one more in the count.
// Returns the frames.
template <typename Results>
MethodFrames takeMatch(SearchRun<Results>& run, const SpreadMatch& match);

// The run's end: "Done!" on the console, the summary over the placeholder line, the count line
// on `errors`, and the report there if a file is incomplete (buffers never are: an allocation
// that fails ends the search instead).
template <typename Results>
SearchOutcome finishSearchRun(SearchRun<Results>& run, std::ostream& console, std::ostream& errors);

// What the console program keeps of a match beyond its lines: nothing.
struct KeepNothing {
    void operator()(const SpreadMatch&, const MethodFrames&) const {}
};

// A dot on the console for each dot; for each match takeMatch, then keep(match, frames).
template <typename Results, typename Keep = KeepNothing>
void takeEvents(SearchRun<Results>& run, const EventBatch& batch, std::ostream& console, Keep&& keep = Keep{})
{
    for (std::uint32_t i = 0; i < batch.count; ++i) {
        const WalkEvent& event = batch.events[i];
        if (event.kind == WalkEventKind::dot) {
            ++run.dots;
            writeConsole(console, ".");
            continue;
        }
        keep(event.match, takeMatch(run, event.match));
    }
}
