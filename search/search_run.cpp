// The search run: an engine's events, in walk order, to the console and the result files.
#include "search/search_run.h"

#include "results/incomplete_report.h"
#include "results/method_frames.h"
#include "results/result_files.h"
#include "search/console_write.h"
#include "search/run_reports.h"

void beginSearchRun(SearchRun& run, const SearchCriteria& criteria)
{
    beginResultFiles(run.files, criteria);
}

void takeEvents(SearchRun& run, const EventBatch& batch, std::ostream& console)
{
    for (std::uint32_t i = 0; i < batch.count; ++i) {
        const WalkEvent& event = batch.events[i];
        if (event.kind == WalkEventKind::dot) {
            writeConsole(console, ".");
            continue;
        }
        const SpreadMatch& match = event.match;
        MethodFrames frames;
        findMethodFrames(match.pid, match.frame, match.pidLowState, frames);
        writeTextResult(run.files, match.pid, match.ivs, match.seed, frames);
        writeCsvResult(run.files, match.pid, match.ivs, match.seed, frames);
        ++run.matchCount;
    }
}

SearchOutcome finishSearchRun(SearchRun& run, std::ostream& console, std::ostream& errors)
{
    writeConsole(console, "Done!\n");
    finishResultFiles(run.files, run.matchCount);
    reportFoundResults(errors, run.matchCount);
    const bool complete = resultFilesComplete(run.files);
    if (!complete) {
        writeConsole(errors, incompleteFilesReport(run.files, run.matchCount) + '\n');
    }
    return SearchOutcome{run.matchCount, complete};
}

namespace {

SearchOutcome drainIntoRun(SearchRun& run, EngineRun engine, std::ostream& console, std::ostream& errors)
{
    // On the stack: a search that has run out of memory still has its batch.
    EventBatch batch;
    for (bool finished = false; !finished;) {
        batch.count = 0;
        finished = nextEvents(engine, batch);
        takeEvents(run, batch, console);
    }
    engine = EngineRun{};  // the engine's threads and memory go before the summary is written
    return finishSearchRun(run, console, errors);
}

} // namespace

SearchOutcome searchSpreadsWith(const SearchCriteria& criteria, std::ostream& console, std::ostream& errors,
                                std::optional<EngineKind> kind, const EngineHost& host)
{
    reportBigSearch(errors, criteria);
    // The files are emptied before the engine starts, as before any walk.
    SearchRun run;
    beginSearchRun(run, criteria);
    reportRefusedFiles(errors, run.files);
    return drainIntoRun(run, startEngine(criteria, kind, host), console, errors);
}

SearchOutcome searchSpreads(const SearchCriteria& criteria, std::ostream& console, std::ostream& errors,
                            const EngineOverrides& overrides)
{
    return searchSpreadsWith(criteria, console, errors, overrides.engine, overrides.host);
}
