// The whole program for narrow criteria, which the chooser hands to the constraint engine,
// against the fast walk on the same criteria in the same run.
//
// "process" starts the tarvex binary with one dialogue pass from a file as its standard input
// (spawned directly where POSIX spawn exists, through the shell elsewhere) and waits for it to
// exit: search, both files, end of input; its figure is the median of many runs, and
// "process/startOnly" (no answers) is the floor under it. "engine" is the constraint engine
// alone (events drained, no files); "search" is the in-process search with it, files included.
// "fastWalk" is the in-process search with the fast walk and reports "processTimesFaster": its
// median over the process median of the same criteria, measured just before.
// Run with `nice -n 0` on a quiet machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/search.h"

#if __has_include(<spawn.h>)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#define TARVEX_BENCH_SPAWN 1
#endif

namespace {

struct NamedCriteria {
    const char* name;
    SearchCriteria criteria;
    const char* answers;  // the same criteria as dialogue answers
};

SearchCriteria make(IvSet targets, bool exact, std::int32_t nature)
{
    SearchCriteria c;
    c.targetIvs = targets;
    c.exactIvs = exact;
    c.nature = nature;
    return c;
}

const NamedCriteria criteriaSets[] = {
    // Answers list the IVs as HP, Attack, Defense, Special Attack, Special Defense, Speed.
    {"exactIvs", make(IvSet{24, 9, 6, 4, 4, 23}, true, -1), "any\nn\n0\ny\n24\n9\n6\n4\n23\n4\n595\n735\n"},
    {"atLeast31Modest", make(IvSet{31, 0, 31, 31, 31, 31}, false, 15), "MODEST\nn\n0\nn\n31\n0\n31\n31\n31\n31\n595\n735\n"},
};

// No answers: the program starts, prints the banner and the first prompt, and exits. The floor
// under every process figure.
const NamedCriteria startOnly{"startOnly", SearchCriteria{}, ""};

std::map<std::string, double>& processMedianSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct ScratchDir {
    explicit ScratchDir(const char* name) : path(std::filesystem::temp_directory_path() / name)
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

void wholeProcess(benchmark::State& state, const NamedCriteria* set)
{
    const ScratchDir dir("tarvex-constraint-bench");
    std::ofstream(dir.path / "answers.in") << set->answers;
    constexpr int runs = 101;
    std::vector<double> seconds;
    for (auto _ : state) {
        seconds.clear();
        for (int i = 0; i < runs; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (!runProgramIn(dir.path)) {
                state.SkipWithError("tarvex failed");
                return;
            }
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    processMedianSeconds()[set->name] = median(seconds);
    state.counters["medianMs"] = median(seconds) * 1e3;
    state.counters["minMs"] = *std::min_element(seconds.begin(), seconds.end()) * 1e3;
}

// The same search in process with a given engine, files included: the median of the runs.
std::vector<double> timeSearches(benchmark::State& state, const NamedCriteria* set, EngineKind kind)
{
    const ScratchDir dir("tarvex-constraint-bench-search");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    std::vector<double> seconds;
    for (auto _ : state) {
        std::ostringstream console;
        const auto start = std::chrono::steady_clock::now();
        searchSpreadsWith(set->criteria, console, kind);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::current_path(previous);
    state.counters["medianMs"] = median(seconds) * 1e3;
    return seconds;
}

// The constraint engine alone: solving and handing out the events, no files.
void constraintEngine(benchmark::State& state, const NamedCriteria* set)
{
    const auto batch = std::make_unique<EventBatch>();
    std::uint64_t events = 0;
    for (auto _ : state) {
        EngineRun run = startEngine(set->criteria, EngineKind::constraintSolve);
        events = 0;
        while (!run.finished) {
            batch->count = 0;
            nextEvents(run, set->criteria, *batch);
            events += batch->count;
        }
        stopEngine(run);
    }
    state.counters["events"] = static_cast<double>(events);
}

void constraintSearch(benchmark::State& state, const NamedCriteria* set)
{
    timeSearches(state, set, EngineKind::constraintSolve);
}

void fastWalk(benchmark::State& state, const NamedCriteria* set)
{
    const std::vector<double> seconds = timeSearches(state, set, EngineKind::fastWalk);
    const auto process = processMedianSeconds().find(set->name);
    if (process != processMedianSeconds().end()) {
        state.counters["processTimesFaster"] = median(seconds) / process->second;
    }
}

void registerAll()
{
    benchmark::RegisterBenchmark("process/startOnly", wholeProcess, &startOnly)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    for (const NamedCriteria& set : criteriaSets) {
        const std::string name = set.name;
        benchmark::RegisterBenchmark(("process/" + name).c_str(), wholeProcess, &set)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        benchmark::RegisterBenchmark(("engine/" + name).c_str(), constraintEngine, &set)
            ->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark(("search/" + name).c_str(), constraintSearch, &set)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(41);
        benchmark::RegisterBenchmark(("fastWalk/" + name).c_str(), fastWalk, &set)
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
