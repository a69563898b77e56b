// The costs the chooser weighs (engines/engine.cpp), measured: a window scanned by one thread
// with each kernel (the kernel table's figures, kernels/window_kernel.cpp), an output pair solved
// by the constraint engine with the lookup table and without it, and building the table
// (constraintCosts, engines/constraint_engine.h).
// Run: `./build/bench/engine_costs_bench`; the counters are nanoseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "engines/constraint_engine.h"
#include "engines/fast_walk.h"
#include "engines/state_recovery.h"
#include "support/engine_events.h"

namespace {

// The first lookup builds the table; a fresh process measures it before anything else runs, in
// elapsed time and in the process's CPU time (the figure to read on a busy machine).
struct TableBuild {
    double nanoseconds;
    double cpuNanoseconds;
};
const TableBuild tableBuild = [] {
    const std::clock_t cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(recoverStates(0x1234, 0x5678));
    const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return TableBuild{elapsed, static_cast<double>(std::clock() - cpuStart) * 1e9 / CLOCKS_PER_SEC};
}();

void lookupTable(benchmark::State& state)
{
    for (auto _ : state) {
    }
    state.counters["nanoseconds"] = tableBuild.nanoseconds;
    state.counters["cpuNanoseconds"] = tableBuild.cpuNanoseconds;
}

// Criteria that exercise every test of the kernels: IVs, a nature, shininess, Hidden Power; and
// criteria with IV targets only. Both match rarely, so the figures are the kernels', not the
// merge's.
SearchCriteria everyTest()
{
    SearchCriteria c;
    c.targetIvs = IvSet{10, 0, 10, 10, 0, 10};
    c.nature = 3;
    c.shiny = true;
    c.minHiddenPower = 40;
    return c;
}
SearchCriteria ivsOnly()
{
    SearchCriteria c;
    c.targetIvs = IvSet{28, 0, 28, 28, 0, 28};
    return c;
}

void windowScan(benchmark::State& state, const WindowKernel* kernel, bool allTests)
{
    if (!kernel->supported()) {
        state.SkipWithError("kernel not supported here");
        return;
    }
    FastWalkOptions options;
    options.kernel = kernel;
    options.threads = 0;  // the calling thread scans every block itself
    // A slow kernel scans a shorter stretch.
    options.walkCount = kernel->ivOnlyNanoseconds > 1.0 ? 1u << 26 : 1u << 29;
    const SearchCriteria criteria = allTests ? everyTest() : ivsOnly();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        EngineRun run{startFastWalk(compileCriteria(criteria), options)};
        drainEngine(run, [](const EventBatch&) {});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["nanosecondsPerWindow"] = seconds * 1e9 / static_cast<double>(options.walkCount) /
                                             static_cast<double>(state.iterations());
}

void pairSolve(benchmark::State& state, ConstraintAxis axis, PairRecovery recovery)
{
    SearchCriteria criteria;
    if (axis == ConstraintAxis::ivPair) {
        criteria.targetIvs = IvSet{25, 25, 25, 25, 25, 25};
        criteria.nature = 13;
    } else {
        criteria.shiny = true;
        criteria.nature = 5;
    }
    const double pairs = static_cast<double>(pairsToSolve(compileWindowTest(criteria), axis).value_or(0));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(startConstraintSolve(compileCriteria(criteria), axis, constraintMatchLimit, recovery));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pairs"] = pairs;
    state.counters["nanosecondsPerPair"] = seconds * 1e9 / pairs / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(lookupTable)->Iterations(1);
BENCHMARK_CAPTURE(pairSolve, ivPairs, ConstraintAxis::ivPair, PairRecovery::lookupTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pairSolve, pidPairs, ConstraintAxis::pidPair, PairRecovery::lookupTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pairSolve, ivPairsWithoutTable, ConstraintAxis::ivPair, PairRecovery::withoutTable)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pairSolve, pidPairsWithoutTable, ConstraintAxis::pidPair, PairRecovery::withoutTable)
    ->Unit(benchmark::kMillisecond);
// Every kernel of the table, with both kinds of criteria.
const bool windowScansRegistered = [] {
    for (const WindowKernel& kernel : windowKernels()) {
        for (const bool allTests : {true, false}) {
            const std::string name = std::string("windowScan/") + kernel.name + (allTests ? "AllTests" : "IvsOnly");
            benchmark::RegisterBenchmark(name.c_str(), windowScan, &kernel, allTests)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kernel.ivOnlyNanoseconds > 1.0 ? 1 : 2);
        }
    }
    return true;
}();

BENCHMARK_MAIN();
