// The searches players run, each timed three ways in one run: the engine the chooser picks
// (in process, events drained, no files) against the plain walk on the same criteria; the fast
// walk with each kernel forced, against the same plain walk; and the whole program (spawned in a
// temporary folder, one dialogue pass on standard input, both files written).
//
// Counters: "timesFasterThanPlain" is the plain walk's time over this one; "matches" the match
// count; for the process, "linesSeconds" is what writing the result lines costs in process (the
// search with files less the engine alone) and "processMinusLines" the rest of the program's
// time. Run: `nice -n 0 ./build/bench/workload_bench` on a quiet machine; a row alone with
// `--benchmark_filter=/a/` (rows a to g).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engines/engine.h"
#include "search/search_run.h"
#include "support/answers.h"
#include "support/engine_events.h"
#include "support/workloads.h"

#if __has_include(<spawn.h>)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#define TARVEX_BENCH_SPAWN 1
#endif

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uint64_t drain(EngineRun run) { return matchCount(std::move(run)); }

std::map<std::string, double>& plainSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}
std::map<std::string, double>& engineSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

void reportAgainstPlain(benchmark::State& state, const Workload* w, double seconds)
{
    const auto plain = plainSeconds().find(w->row);
    if (plain != plainSeconds().end()) {
        state.counters["timesFasterThanPlain"] = plain->second / seconds;
    }
}

void plainWalk(benchmark::State& state, const Workload* w)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        state.counters["matches"] = static_cast<double>(drain(startEngine(w->criteria, EngineKind::plainWalk)));
        seconds = secondsSince(start);
    }
    plainSeconds()[w->row] = seconds;
}

const char* engineName(EngineKind kind)
{
    switch (kind) {
    case EngineKind::plainWalk: return "plain walk";
    case EngineKind::fastWalk: return "fast walk";
    case EngineKind::ivPairs: return "IV pairs";
    case EngineKind::pidPairs: return "PID pairs";
    }
    return "?";
}

void chosenEngine(benchmark::State& state, const Workload* w)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        state.counters["matches"] = static_cast<double>(drain(startEngine(w->criteria, std::nullopt, processHost())));
        total += secondsSince(start);
    }
    const double seconds = total / static_cast<double>(state.iterations());
    engineSeconds()[w->row] = seconds;
    state.SetLabel(engineName(chooseEngine(w->criteria, processHost())));
    reportAgainstPlain(state, w, seconds);
}

void fastWalk(benchmark::State& state, const Workload* w, const WindowKernel* kernel)
{
    if (!kernel->supported()) {
        state.SkipWithError("kernel not supported here");
        return;
    }
    FastWalkOptions options;
    options.kernel = kernel;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t matches = drain(EngineRun{startFastWalk(compileCriteria(w->criteria), options)});
        state.counters["matches"] = static_cast<double>(matches);
        total += secondsSince(start);
    }
    reportAgainstPlain(state, w, total / static_cast<double>(state.iterations()));
}

// A folder of this run's own, so that two runs of the benchmark never share or wipe one.
struct ScratchDir {
    ScratchDir()
        : path(std::filesystem::temp_directory_path() /
               ("tarvex-workload-bench-" + std::to_string(std::random_device{}()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Runs the program in `dir` with answers.in as standard input; true when it exited with 0.
bool runProgramIn(const std::filesystem::path& dir)
{
#ifdef TARVEX_BENCH_SPAWN
    // No shell in between: the figure is the program's own start, search and exit.
    const std::string input = (dir / "answers.in").string();
    const std::string output = (dir / "console.out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    char program[] = TARVEX_BINARY;
    char* argv[] = {program, nullptr};
    char* envp[] = {nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    const std::string command = "cd '" + dir.string() + "' && '" TARVEX_BINARY "' < answers.in > console.out";
    return std::system(command.c_str()) == 0;
#endif
}

void wholeProcess(benchmark::State& state, const Workload* w)
{
    const ScratchDir dir;
    std::ofstream(dir.path / "answers.in") << answersFor(w->criteria);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!runProgramIn(dir.path)) {
            state.SkipWithError("tarvex failed");
            return;
        }
        total += secondsSince(start);
    }
    const double seconds = total / static_cast<double>(state.iterations());
    // The same search in process with files: what is left over the engine alone is the lines.
    const auto current = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    std::ostringstream console;
    const auto start = std::chrono::steady_clock::now();
    searchSpreads(w->criteria, console, console);
    const double withFiles = secondsSince(start);
    std::filesystem::current_path(current);
    const auto engine = engineSeconds().find(w->row);
    const double lines = engine != engineSeconds().end() ? std::max(0.0, withFiles - engine->second) : 0.0;
    state.counters["linesSeconds"] = lines;
    state.counters["processMinusLines"] = seconds - lines;
}

void registerAll()
{
    for (const Workload& w : workloads()) {
        const std::string row = std::string("/") + w.row + "/";
        benchmark::RegisterBenchmark(("plainWalk" + row).c_str(), plainWalk, &w)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        benchmark::RegisterBenchmark(("chosenEngine" + row).c_str(), chosenEngine, &w)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        for (const WindowKernel& kernel : windowKernels()) {
            benchmark::RegisterBenchmark(("fastWalk" + row + kernel.name).c_str(), fastWalk, &w, &kernel)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kernel.ivOnlyNanoseconds > 1.0 ? 1 : 3);
        }
        benchmark::RegisterBenchmark(("process" + row).c_str(), wholeProcess, &w)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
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
