// What one match costs the run after the engine found it: its Method J/K frames, and writing its
// two result lines (open, write, flush and close of each file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "core/plain_walk.h"
#include "results/method_frames.h"
#include "results/result_files.h"

namespace {

// Real matches: the first matches of an open walk with default delays (frames of a few thousand).
const std::vector<SpreadMatch>& realMatches()
{
    static const std::vector<SpreadMatch> matches = [] {
        std::vector<SpreadMatch> found;
        PlainWalk walk = startPlainWalk(SearchCriteria{});
        EventBatch batch;
        while (found.size() < 100000 && !walk.finished) {
            batch.count = 0;
            runPlainWalk(walk, batch);
            for (std::uint32_t i = 0; i < batch.count; ++i) {
                if (batch.events[i].kind == WalkEventKind::match) found.push_back(batch.events[i].match);
            }
        }
        return found;
    }();
    return matches;
}

void findFramesPerMatch(benchmark::State& state)
{
    const std::vector<SpreadMatch>& matches = realMatches();
    std::size_t i = 0;
    for (auto _ : state) {
        const SpreadMatch& m = matches[i++ % matches.size()];
        MethodFrames frames;
        findMethodFrames(m.pid, m.frame, m.pidLowState, frames);
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(findFramesPerMatch);

void writeLinesPerMatch(benchmark::State& state)
{
    const std::vector<SpreadMatch>& matches = realMatches();
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvex-results-bench";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    ResultsStream stream;
    const std::int64_t placeholder = beginResultFiles(stream, SearchCriteria{});
    std::size_t i = 0;
    for (auto _ : state) {
        const SpreadMatch& m = matches[i++ % matches.size()];
        const MethodFrames frames{m.frame, 0, 0, 0, 0};
        writeTextResult(stream, m.pid, m.ivs, m.seed, frames);
        writeCsvResult(stream, m.pid, m.ivs, m.seed, frames);
    }
    finishResultFiles(stream, placeholder, static_cast<std::uint32_t>(i));
    closeResults(stream);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(writeLinesPerMatch);

} // namespace

BENCHMARK_MAIN();
