// Full searches with the plain walk and the fast walk (each kernel forced) for named criteria
// sets, in one run, with the fast walk's speed-up over the plain walk of the same run; and the
// whole program answering one dialogue pass.
//
// The engine figures drain the engine's events and count them (no files); "process" is the
// tarvex binary from start to exit, files included. cpuSecondsAllThreads is processor time of
// all threads (children for "process"). Run with `nice -n 0` on a quiet machine; peak memory is
// measured apart, with /usr/bin/time -v on the program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "core/engine.h"
#include "core/fast_walk.h"

namespace {

struct NamedCriteria {
    const char* name;
    SearchCriteria criteria;
    const char* answers;  // the same criteria as dialogue answers
};

SearchCriteria make(IvSet targets, bool exact, std::int32_t nature, bool shiny)
{
    SearchCriteria c;
    c.targetIvs = targets;
    c.exactIvs = exact;
    c.nature = nature;
    c.shiny = shiny;
    c.trainerId = 12345;
    c.secretId = 54321;
    return c;
}

const NamedCriteria criteriaSets[] = {
    // At least 31 everywhere but Attack, Modest, default delays: a handful of matches.
    {"atLeast31Modest", make(IvSet{31, 0, 31, 31, 31, 31}, false, 15, false),
     nullptr},
    {"exactIvs", make(IvSet{7, 27, 3, 28, 26, 11}, true, -1, false), nullptr},
    // Shiny for 12345/54321, at least 20 everywhere, Modest: tens of matches from about 10^7
    // windows that pass the IV test (the chooser walks the cycle for these).
    {"shinyAtLeast20Modest", make(IvSet{20, 20, 20, 20, 20, 20}, false, 15, true),
     "MODEST\ny\n12345\n54321\n0\nn\n20\n20\n20\n20\n20\n20\n595\n735\n"},
    // Special Attack and Special Defense 31, shiny, Modest: tens of matches from about 4 * 10^6
    // windows that pass the IV test (walked by the chooser too).
    {"specialsShinyModest", make(IvSet{0, 0, 0, 0, 31, 31}, false, 15, true),
     "MODEST\ny\n12345\n54321\n0\nn\n0\n0\n0\n31\n31\n0\n595\n735\n"},
    // About 2 * 10^4 matches from about 5 * 10^5 windows that pass the IV test.
    {"loose", make(IvSet{25, 25, 25, 25, 25, 25}, false, 0, false), nullptr},
};

std::map<std::string, double>& plainSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

std::uint64_t drain(EngineRun& run, const SearchCriteria& criteria)
{
    const auto batch = std::make_unique<EventBatch>();
    std::uint64_t events = 0;
    while (!run.finished) {
        batch->count = 0;
        nextEvents(run, criteria, *batch);
        events += batch->count;
    }
    stopEngine(run);
    return events;
}

std::uint64_t drainFast(const SearchCriteria& criteria, IvKernelKind kernel)
{
    FastWalkOptions options = defaultFastWalkOptions();
    options.kernel = kernel;
    FastWalkHandle run = startFastWalkWith(criteria, options);
    const auto batch = std::make_unique<EventBatch>();
    std::uint64_t events = 0;
    for (bool finished = false; !finished;) {
        batch->count = 0;
        finished = nextFastWalkEvents(*run, criteria, *batch);
        events += batch->count;
    }
    return events;
}

// Processor time of every thread of this process: on a busy machine it shows the work that wall
// times hide.
double cpuSecondsPerIteration(std::clock_t start, const benchmark::State& state)
{
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
}

void plainWalk(benchmark::State& state, const NamedCriteria* set)
{
    std::uint64_t events = 0;
    double total = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        EngineRun run = startEngine(set->criteria, EngineKind::plainWalk);
        events = drain(run, set->criteria);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    plainSeconds()[set->name] = total / static_cast<double>(state.iterations());
    state.counters["events"] = static_cast<double>(events);
    state.counters["cpuSecondsAllThreads"] = cpuSecondsPerIteration(cpuStart, state);
}

void fastWalk(benchmark::State& state, const NamedCriteria* set, IvKernelKind kernel)
{
    if (!ivKernelSupported(kernel)) {
        state.SkipWithError("kernel not supported here");
        return;
    }
    std::uint64_t events = 0;
    double total = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        events = drainFast(set->criteria, kernel);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["cpuSecondsAllThreads"] = cpuSecondsPerIteration(cpuStart, state);
    const auto plain = plainSeconds().find(set->name);
    if (plain != plainSeconds().end()) {
        state.counters["timesFasterThanPlain"] = plain->second / (total / static_cast<double>(state.iterations()));
    }
}

// The program from start to exit: one search and end of input.
void wholeProcess(benchmark::State& state, const NamedCriteria* set)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarvex-search-bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "answers.in") << set->answers;
    const std::string command = "cd '" + dir.string() + "' && '" TARVEX_BINARY "' < answers.in > console.out";
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tarvex failed");
            break;
        }
    }
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
    state.counters["cpuSecondsAllThreads"] = cpu / static_cast<double>(state.iterations());
    std::filesystem::remove_all(dir);
}

void registerAll()
{
    for (const NamedCriteria& set : criteriaSets) {
        const std::string name = set.name;
        benchmark::RegisterBenchmark(("plainWalk/" + name).c_str(), plainWalk, &set)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        for (const IvKernelKind kernel : {IvKernelKind::avx512, IvKernelKind::avx2, IvKernelKind::scalar}) {
            benchmark::RegisterBenchmark(("fastWalk/" + name + "/" + ivKernelName(kernel)).c_str(), fastWalk, &set,
                                         kernel)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kernel == IvKernelKind::scalar ? 1 : 5);
        }
        if (set.answers != nullptr) {
            benchmark::RegisterBenchmark(("process/" + name).c_str(), wholeProcess, &set)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
