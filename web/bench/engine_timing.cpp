// The engines on the workload rows a to g of bench/workload_bench.cpp, on one thread: built
// natively and into WebAssembly (run under Node), so that web/bench/web_bench.js can quote the one
// against the other from runs on the same machine. Prints one line per row and engine:
//   row <r> <engine> <milliseconds> <matches>
// The engines: the one the chooser picks (with the fast walk on no worker threads, as in the
// browser), and the fast walk with each kernel this build runs. Google Benchmark does not build
// under Emscripten, so this one times with the steady clock, best of `repeats` runs.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "engines/engine.h"
#include "kernels/window_kernel.h"
#include "web/web_search.h"

namespace {

struct Row {
    const char* name;
    const char* answers;  // one dialogue pass
};

// The rows of bench/workload_bench.cpp, as the answers a player types.
const Row rows[] = {
    {"a", "bold\ny\n0\n0\n\nn\n\n\n\n\n\n\n\n\n"},
    {"b", "\ny\n4321\n8765\n50\n\nn\n15\n15\n15\n15\n15\n15\n\n\n"},
    {"c", "timid\nn\n70\nfire\nn\n\n\n\n\n\n\n\n\n"},
    {"d", "\nn\n65\nice\nn\n20\n\n20\n20\n20\n20\n\n\n"},
    {"e", "jolly\nn\n\nn\n25\n25\n25\n25\n25\n25\n\n\n"},
    {"f", "\nn\n\ny\n31\n31\n31\n31\n31\n31\n\n\n"},
    {"g", "modest\ny\n1\n1\n\nn\n\n\n\n\n\n\n1\n4095\n"},
};

std::uint64_t drain(EngineRun run)
{
    EventBatch batch;
    std::uint64_t matches = 0;
    for (bool finished = false; !finished;) {
        batch.count = 0;
        finished = nextEvents(run, batch);
        for (std::uint32_t i = 0; i < batch.count; ++i) {
            matches += batch.events[i].kind == WalkEventKind::match;
        }
    }
    return matches;
}

// The fastest of `repeats` runs, in milliseconds.
template <typename Start>
double bestOf(int repeats, Start start, std::uint64_t& matches)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        matches = drain(start());
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    return best;
}

const char* kindName(EngineKind kind)
{
    switch (kind) {
    case EngineKind::plainWalk: return "plain-walk";
    case EngineKind::fastWalk: return "fast-walk";
    case EngineKind::ivPairs: return "iv-pairs";
    case EngineKind::pidPairs: return "pid-pairs";
    }
    return "?";
}

} // namespace

// Arguments: the rows to run (default all), "--repeats N" (default 3), "--kernel NAME" for the
// fast walk with that kernel alone, "--no-kernels" for the chosen engines alone.
int main(int argc, char** argv)
{
    int repeats = 3;
    bool kernels = true;
    std::string onlyKernel;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
            repeats = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--kernel") == 0 && i + 1 < argc) {
            onlyKernel = argv[++i];
        } else if (std::strcmp(argv[i], "--no-kernels") == 0) {
            kernels = false;
        } else {
            only += argv[i];
        }
    }
    for (const Row& row : rows) {
        if (!only.empty() && only.find(row.name) == std::string::npos) {
            continue;
        }
        WebSearch search;
        if (!readWebAnswers(search, row.answers)) {
            std::printf("row %s: the answers do not make a pass\n", row.name);
            return 1;
        }
        const SearchCriteria criteria = search.criteria;
        std::uint64_t matches = 0;
        // No workers: the merge scans every block, as in the browser.
        const EngineHost single{0, &bestWindowKernel()};
        const EngineKind kind = chooseEngine(criteria, single);
        const double chosen = bestOf(repeats, [&] { return startEngine(criteria, kind, single); }, matches);
        std::printf("row %s chosen:%s %.1f %llu\n", row.name, kindName(kind), chosen,
                    static_cast<unsigned long long>(matches));
        std::fflush(stdout);
        for (const WindowKernel& kernel : windowKernels()) {
            if (!kernels || !kernel.supported() || (!onlyKernel.empty() && onlyKernel != kernel.name)) {
                continue;
            }
            const EngineHost host{0, &kernel};
            const double walk =
                bestOf(repeats, [&] { return startEngine(criteria, EngineKind::fastWalk, host); }, matches);
            std::printf("row %s fast-walk:%s %.1f %llu\n", row.name, kernel.name, walk,
                        static_cast<unsigned long long>(matches));
            std::fflush(stdout);
        }
    }
    return 0;
}
