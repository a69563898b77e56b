// The nearby seeds of a plan with both games' checks, as tarvex-time lists them and as the page
// redoes them while the player types: at the largest (+-100 delays, +-120 s, 100 checks) and at
// +-20 delays, +-60 s, 20 checks, which must take at most one 16 ms frame. Baselines in the same
// run: the rows alone (the clock rule and the carry, no checks), and the same checks with the
// standard library's std::mt19937 for the tosses instead of the lazily seeded twister. And
// tarvex-time's largest listing (--near 100,120 --checks 100, 16 MB) against its named baseline,
// the same listing with the two copies it used to make of its table (the table in a string of
// its own, copied into the report's, and the report copied into the listing's).
//
// The ID search of 2027 with the shiny wish for 3f6a3d8a, over delays 5000-10000 (30,744,576
// seeds; the smoke run takes 5000-5001): each ID kernel on one thread (idKernel/NAME) and on
// every usable processor (idSearch/NAME; run under taskset -c 0,1 for two cores), against the
// plain loop, seed by seed on one thread (idPlainLoop), in the same run.
//
// The secret IDs that trainer ID 25134 leaves over the years and delays a player may have
// started in (startedSecretIds: one ID search, its seeds grouped by secret ID), against the ID
// search of the same range with the same wish (startedIdSearchAlone), in the same run: 2027 with
// delays 5000-10000, and 2000-2099 with the default delays 300-20000 (the smoke run takes 2027,
// 5000-5001).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include "checks/game_checks.h"
#include "clock/id_search.h"
#include "clock/started_secret_ids.h"
#include "engines/threads.h"
#include "clock/nearby_seeds.h"
#include "time/moment_report.h"
#include "time/time_command.h"
#include "time/time_listing.h"

namespace {

const ClockTime planned{ClockDate{2027, 1, 21}, 5, 57, 57};
constexpr std::uint16_t plannedDelay = 624;

NearbyReach reachOf(const benchmark::State& state)
{
    return NearbyReach{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The table as tarvex-time --csv writes it: the rows, each with both games' checks.
void nearbyTable(benchmark::State& state)
{
    const CheckRequest checks{std::nullopt, static_cast<int>(state.range(2)), 0};
    for (auto _ : state) {
        const std::string csv = nearbyCsv(nearbySeeds(planned, plannedDelay, reachOf(state)), checks);
        benchmark::DoNotOptimize(csv.data());
    }
}

// Baseline: the rows alone.
void nearbyRowsAlone(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<NearbySeed> rows = nearbySeeds(planned, plannedDelay, reachOf(state));
        benchmark::DoNotOptimize(rows.data());
    }
}

// The rows and their checks without text, the tosses from `appendTosses`.
template <typename AppendTosses>
void rowsWithChecks(benchmark::State& state, AppendTosses appendTosses)
{
    const int count = static_cast<int>(state.range(2));
    std::string letters;
    for (auto _ : state) {
        for (const NearbySeed& row : nearbySeeds(planned, plannedDelay, reachOf(state))) {
            letters.clear();
            appendPhoneAnswers(letters, row.seed, 0, count);
            appendTosses(letters, row.seed, count);
            benchmark::DoNotOptimize(letters.data());
        }
    }
}

void nearbyChecks(benchmark::State& state) { rowsWithChecks(state, appendCoinTosses); }

// Baseline: the same with std::mt19937, which seeds and twists its whole state first.
void nearbyChecksByStandardTwister(benchmark::State& state)
{
    rowsWithChecks(state, [](std::string& letters, std::uint32_t seed, int count) {
        std::mt19937 twister(seed);
        for (int n = 0; n < count; ++n) {
            letters += (twister() & 1u) != 0 ? 'H' : 'T';
        }
    });
}

// What the page redoes at each letter typed: the fits of five phone answers among the rows.
void sawOfFiveLetters(benchmark::State& state)
{
    const SawChecks saw{GameKind::methodK, "PKEPP"};
    for (auto _ : state) {
        const SawFits fits = sawFits(nearbySeeds(planned, plannedDelay, reachOf(state)), saw, 0);
        benchmark::DoNotOptimize(fits.fits.data());
    }
}

// tarvex-time's largest listing: the command read, then listed as the program lists it.
const TimeCommand& largestTableCommand()
{
    static const TimeCommand command =
        *readTimeCommand({"--at", "2027-01-21", "05:57:57", "624", "--near", "100,120", "--checks", "100"}).value;
    return command;
}

void largestListing(benchmark::State& state)
{
    for (auto _ : state) {
        const TimeListing listing = listTimeCommand(largestTableCommand(), std::nullopt);
        benchmark::DoNotOptimize(listing.out.data());
    }
}

// Baseline: the same bytes as the listing used to make them, each part in a string of its own
// and copied into the one around it (text += nearbyReport(...), and in it += nearbyTable(...)).
void largestListingWithCopies(benchmark::State& state)
{
    const MomentCommand& command = std::get<MomentCommand>(largestTableCommand());
    const PlannedMoment& planned = command.moment.planned;
    for (auto _ : state) {
        const std::vector<NearbySeed> rows = nearbySeeds(planned.moment, planned.delay, *command.moment.near);
        std::string table;
        appendNearbyTable(table, rows, command.checks);
        std::string report(160, ' ');  // the report's two lines before the table
        report += table;
        std::string text;
        appendMomentLine(text, planned.moment, planned.delay);
        text += report;
        benchmark::DoNotOptimize(text.data());
    }
}

void tableSizes(benchmark::internal::Benchmark* b)
{
    b->Args({100, 120, 100})->Args({20, 60, 20})->Unit(benchmark::kMillisecond);
}

const IdWishes shinyWish{std::nullopt, std::nullopt, {0x3f6a3d8a}};

IdSearchRange idRangeOf(const benchmark::State& state)
{
    return IdSearchRange{2027, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// Seeds a second, for the ratios.
void countSeeds(benchmark::State& state, const IdSearchRange& range, std::size_t found)
{
    state.counters["seeds"] = benchmark::Counter(static_cast<double>(seedCount(range)), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["found"] = static_cast<double>(found);
}

void idPlainLoop(benchmark::State& state)
{
    std::size_t found = 0;
    for (auto _ : state) {
        found = searchIdsPlainly(idRangeOf(state), shinyWish).size();
    }
    countSeeds(state, idRangeOf(state), found);
}

void idKernelOnThreads(benchmark::State& state, const IdKernel* kernel, unsigned threads)
{
    if (!kernel->supported()) {
        state.SkipWithError("kernel not supported here");
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        found = searchIds(idRangeOf(state), shinyWish, *kernel, threads).size();
    }
    countSeeds(state, idRangeOf(state), found);
}

void idRanges(benchmark::internal::Benchmark* b)
{
    b->Args({5000, 10000})->Args({5000, 5001})->Unit(benchmark::kMillisecond)->UseRealTime();
}

SecretIdQuestion startedQuestionOf(const benchmark::State& state)
{
    const StartedGames started{YearSpan{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
                               static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
    return SecretIdQuestion{25134, {}, started};
}

void startedSecretIdsOfTrainerId(benchmark::State& state)
{
    const SecretIdQuestion question = startedQuestionOf(state);
    std::size_t found = 0;
    for (auto _ : state) {
        found = startedSecretIds(question).size();
    }
    countSeeds(state, startedSearchRange(question.started), found);
}

// Baseline: the ID search alone, of the same range with the same wish.
void startedIdSearchAlone(benchmark::State& state)
{
    const SecretIdQuestion question = startedQuestionOf(state);
    std::size_t found = 0;
    for (auto _ : state) {
        found = searchIds(startedSearchRange(question.started), startedWishes(question)).size();
    }
    countSeeds(state, startedSearchRange(question.started), found);
}

void startedRanges(benchmark::internal::Benchmark* b)
{
    b->Args({2027, 2027, 5000, 10000})->Args({2000, 2099, 300, 20000})->Args({2027, 2027, 5000, 5001});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(startedSecretIdsOfTrainerId)->Apply(startedRanges);
BENCHMARK(startedIdSearchAlone)->Apply(startedRanges);
BENCHMARK(idPlainLoop)->Apply(idRanges)->Iterations(1);
// Registered from the table, so that every kernel is timed, each by its name.
const bool idKernelsRegistered = [] {
    for (const IdKernel& kernel : idKernels()) {
        benchmark::RegisterBenchmark((std::string("idKernel/") + kernel.name).c_str(), idKernelOnThreads, &kernel, 1u)
            ->Apply(idRanges);
        benchmark::RegisterBenchmark((std::string("idSearch/") + kernel.name).c_str(), idKernelOnThreads, &kernel,
                                     workerThreads())
            ->Apply(idRanges);
    }
    return true;
}();

BENCHMARK(nearbyTable)->Apply(tableSizes);
BENCHMARK(nearbyChecks)->Apply(tableSizes);
BENCHMARK(nearbyChecksByStandardTwister)->Apply(tableSizes);
BENCHMARK(nearbyRowsAlone)->Apply(tableSizes);
BENCHMARK(sawOfFiveLetters)->Apply(tableSizes);

BENCHMARK(largestListing)->Unit(benchmark::kMillisecond);
BENCHMARK(largestListingWithCopies)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
