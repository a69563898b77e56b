// The engines on the workload rows a to g (tests/support/workloads.h), on one thread: built
// natively and into WebAssembly (run under Node), so that bench/web/web_bench.js can quote the one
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
#include "support/answers.h"
#include "support/engine_events.h"
#include "support/workloads.h"
#include "web/web_search.h"

namespace {

// The fastest of `repeats` runs, in milliseconds.
template <typename Start>
double bestOf(int repeats, Start start, std::uint64_t& matches)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        matches = matchCount(start());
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
    for (const Workload& row : workloads()) {
        if (!only.empty() && only.find(row.row) == std::string::npos) {
            continue;
        }
        // Through the browser edition's own reading of the answers, as the page sends them.
        WebSearch search;
        if (!readWebAnswers(search, answersFor(row.criteria))) {
            std::printf("row %s: the answers do not make a pass\n", row.row);
            return 1;
        }
        const SearchCriteria criteria = search.compiled.criteria;
        std::uint64_t matches = 0;
        // No workers: the merge scans every block, as in the browser.
        const EngineHost single{0, &bestWindowKernel()};
        const EngineKind kind = chooseEngine(criteria, single);
        const double chosen = bestOf(repeats, [&] { return startEngine(criteria, kind, single); }, matches);
        std::printf("row %s chosen:%s %.1f %llu\n", row.row, kindName(kind), chosen,
                    static_cast<unsigned long long>(matches));
        std::fflush(stdout);
        for (const WindowKernel& kernel : windowKernels()) {
            if (!kernels || !kernel.supported() || (!onlyKernel.empty() && onlyKernel != kernel.name)) {
                continue;
            }
            const EngineHost host{0, &kernel};
            const double walk =
                bestOf(repeats, [&] { return startEngine(criteria, EngineKind::fastWalk, host); }, matches);
            std::printf("row %s fast-walk:%s %.1f %llu\n", row.row, kernel.name, walk,
                        static_cast<unsigned long long>(matches));
            std::fflush(stdout);
        }
    }
    return 0;
}
