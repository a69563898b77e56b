// The search run: ties an engine's event stream to the console and the result files.
#include "core/search.h"

#include <memory>

#include "console/console_output.h"
#include "results/method_frames.h"
#include "results/result_files.h"

std::uint32_t searchSpreads(const SearchCriteria& criteria, std::ostream& console)
{
    return searchSpreadsWith(criteria, console, chooseEngine(criteria));
}

std::uint32_t searchSpreadsWith(const SearchCriteria& criteria, std::ostream& console, EngineKind kind)
{
    ResultsStream stream;
    // The position is held through the whole walk and handed to finishResultFiles along with the
    // final match count.
    const std::int64_t placeholderPosition = beginResultFiles(stream, criteria);
    std::uint32_t matchCount = 0;
    // 32 KiB of events: kept off the stack.
    const auto batch = std::make_unique<EventBatch>();
    EngineRun run = startEngine(criteria, kind);
    while (!run.finished) {
        // Each batch's events are handled in full before the batch is emptied for the next
        // nextEvents call.
        batch->count = 0;
        nextEvents(run, criteria, *batch);
        for (std::uint32_t i = 0; i < batch->count; ++i) {
            const WalkEvent& event = batch->events[i];
            if (event.kind == WalkEventKind::dot) {
                writeConsole(console, ".");
                continue;
            }
            const SpreadMatch& match = event.match;
            MethodFrames frames;
            // The Method J/K frames are worked out here, one match at a time, from the state whose
            // output is the PID's low half.
            findMethodFrames(match.pid, match.frame, match.pidLowState, frames);
            writeTextResult(stream, match.pid, match.ivs, match.seed, frames);
            writeCsvResult(stream, match.pid, match.ivs, match.seed, frames);
            // This one count feeds both the summary line and the return value.
            ++matchCount;
        }
    }
    // The engine is stopped only after run.finished is seen, so "Done!" and the summary come after
    // the last match.
    stopEngine(run);
    writeConsole(console, "Done!\n");
    finishResultFiles(stream, placeholderPosition, matchCount);
    closeResults(stream);
    return matchCount;
}
