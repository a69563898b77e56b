// The search run, written once over its two result targets.
#include "search/search_run.h"

#include "engines/engine_drain.h"
#include "results/incomplete_report.h"
#include "core/method_frames.h"
#include "search/run_reports.h"

namespace {

// The two targets under one set of names.
void beginResults(ResultFiles& files, const SearchCriteria& criteria) { beginResultFiles(files, criteria); }
void beginResults(ResultBuffers& buffers, const SearchCriteria& criteria) { beginResultBuffers(buffers, criteria); }

// The text line before the CSV line: a failure in the middle of a run leaves Spreads.txt with at
// most one line more than Spreads.csv.
void appendResults(ResultFiles& files, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                   const MethodFrames& frames)
{
    writeTextResult(files, pid, ivs, seed, frames);
    writeCsvResult(files, pid, ivs, seed, frames);
}

void finishResults(ResultFiles& files, std::uint32_t matchCount) { finishResultFiles(files, matchCount); }
void finishResults(ResultBuffers& buffers, std::uint32_t matchCount) { finishResultBuffers(buffers, matchCount); }

bool resultsComplete(const ResultFiles& files) { return resultFilesComplete(files); }
bool resultsComplete(const ResultBuffers&) { return true; }

std::string incompleteReport(const ResultFiles& files, std::uint32_t matchCount)
{
    return incompleteFilesReport(files, matchCount);
}
std::string incompleteReport(const ResultBuffers&, std::uint32_t) { return {}; }

} // namespace

template <typename Results>
void beginSearchRun(SearchRun<Results>& run, const SearchCriteria& criteria)
{
    beginResults(run.results, criteria);
}

template <typename Results>
MethodFrames takeMatch(SearchRun<Results>& run, const SpreadMatch& match)
{
    MethodFrames frames;
    findMethodFrames(match.pid, match.frame, match.pidLowState, frames);
    appendResults(run.results, match.pid, match.ivs, match.seed, frames);
    ++run.matchCount;
    return frames;
}

template <typename Results>
SearchOutcome finishSearchRun(SearchRun<Results>& run, std::ostream& console, std::ostream& errors)
{
    writeConsole(console, "Done!\n");
    finishResults(run.results, run.matchCount);
    reportFoundResults(errors, run.matchCount);
    const bool complete = resultsComplete(run.results);
    if (!complete) {
        writeConsole(errors, incompleteReport(run.results, run.matchCount) + '\n');
    }
    return SearchOutcome{run.matchCount, complete};
}

template void beginSearchRun(SearchRun<ResultFiles>&, const SearchCriteria&);
template void beginSearchRun(SearchRun<ResultBuffers>&, const SearchCriteria&);
template MethodFrames takeMatch(SearchRun<ResultFiles>&, const SpreadMatch&);
template MethodFrames takeMatch(SearchRun<ResultBuffers>&, const SpreadMatch&);
template SearchOutcome finishSearchRun(SearchRun<ResultFiles>&, std::ostream&, std::ostream&);
template SearchOutcome finishSearchRun(SearchRun<ResultBuffers>&, std::ostream&, std::ostream&);

SearchOutcome searchSpreadsWith(const SearchCriteria& criteria, std::ostream& console, std::ostream& errors,
                                std::optional<EngineKind> kind, const EngineHost& host)
{
    // Compiled once: the size estimate weighs the same window test as the chooser and the engine.
    const CompiledCriteria compiled = compileCriteria(criteria);
    reportBigSearch(errors, compiled);
    // The files are emptied before the engine starts, as before any walk.
    SearchRun<ResultFiles> run;
    beginSearchRun(run, criteria);
    reportRefusedFiles(errors, run.results);
    {
        EngineRun engine = startEngine(compiled, kind, host);
        drainEngine(engine, [&](const EventBatch& batch) { takeEvents(run, batch, console); });
    }  // the engine's threads and memory go before the summary is written
    return finishSearchRun(run, console, errors);
}

SearchOutcome searchSpreads(const SearchCriteria& criteria, std::ostream& console, std::ostream& errors,
                            const EngineOverrides& overrides)
{
    return searchSpreadsWith(criteria, console, errors, overrides.engine, overrides.host);
}
