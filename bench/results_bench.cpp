// What one match costs the run after the engine found it: its Method J/K frames, and writing its
// two result lines (open, write and close of each file), against a bare loop that makes the same
// system calls for the same two lines and does nothing else; and what reading both lines back at
// the end of the search costs it. Then a seed's own spreads for its first 10,000 frames, as
// tarvex-time --spreads 10000 and the page list them, with and without filters, by Method 1 and
// the J and K draws, against the plain walk of that seed (the generator stepped and each window
// decoded, nothing kept).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engines/plain_walk.h"
#include "core/method_frames.h"
#include "results/result_files.h"
#include "results/seed_spreads.h"
#include "support/engine_events.h"

namespace {

// Real matches: the first matches of an open walk with default delays (frames of a few thousand).
const std::vector<SpreadMatch>& realMatches()
{
    static const std::vector<SpreadMatch> matches = [] {
        std::vector<SpreadMatch> found;
        EngineRun walk{startPlainWalk(SearchCriteria{})};
        drainEngine(walk, [&](const EventBatch& batch) {
            for (std::uint32_t i = 0; i < batch.count; ++i) {
                if (batch.events[i].kind == WalkEventKind::match) found.push_back(batch.events[i].match);
            }
            return found.size() < 100000;
        });
        return found;
    }();
    return matches;
}

// An empty folder as the working directory for one benchmark; removed afterwards.
struct BenchFolder {
    explicit BenchFolder(const char* name)
        : previous(std::filesystem::current_path()), path(std::filesystem::temp_directory_path() / name)
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~BenchFolder()
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::filesystem::path previous;
    std::filesystem::path path;
};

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
    const BenchFolder folder("tarvex-results-bench");
    ResultFiles files;
    beginResultFiles(files, SearchCriteria{});
    std::size_t i = 0;
    for (auto _ : state) {
        const SpreadMatch& m = matches[i++ % matches.size()];
        const MethodFrames frames{m.frame, 0, 0, 0, 0};
        writeTextResult(files, m.pid, m.ivs, m.seed, frames);
        writeCsvResult(files, m.pid, m.ivs, m.seed, frames);
    }
    finishResultFiles(files, static_cast<std::uint32_t>(i));
    if (!resultFilesComplete(files)) {
        state.SkipWithError("the result files are incomplete");
    }
}
BENCHMARK(writeLinesPerMatch);

// The end check's read-back of both files of a search with the first 20 000 of realMatches(), per
// match, to set beside writeLinesPerMatch: what the check adds to the search for each match it
// wrote. The files are written once; each iteration reads both back whole, as finishResultFiles
// does.
void readBackPerMatch(benchmark::State& state)
{
    const std::vector<SpreadMatch>& all = realMatches();
    const std::size_t matches = std::min<std::size_t>(all.size(), 20000);
    const BenchFolder folder("tarvex-results-bench-read-back");
    ResultFiles files;
    beginResultFiles(files, SearchCriteria{});
    for (std::size_t i = 0; i < matches; ++i) {
        const SpreadMatch& m = all[i];
        const MethodFrames frames{m.frame, 0, 0, 0, 0};
        writeTextResult(files, m.pid, m.ivs, m.seed, frames);
        writeCsvResult(files, m.pid, m.ivs, m.seed, frames);
    }
    const std::pair<FailureLatchingDescriptor*, const char*> both[] = {{&files.text, textResultsName},
                                                                      {&files.csv, csvResultsName}};
    for (auto _ : state) {
        for (const auto& [file, name] : both) {
            openLatched(*file, name, OpenMode::readExisting);
            if (!holdsJustTheAppendedBytes(*file)) {
                state.SkipWithError("the read-back found other bytes");
            }
            closeLatched(*file);
        }
    }
    state.counters["secondsPerMatch"] =
        benchmark::Counter(static_cast<double>(matches),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(readBackPerMatch)->Unit(benchmark::kMillisecond);

// Appends one line with the bare calls: open (appending, created if missing), one write, close.
void appendBare(const char* name, const std::string& line)
{
#if defined(_WIN32)
    int descriptor = -1;
    if (_sopen_s(&descriptor, name, _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                 _S_IREAD | _S_IWRITE) != 0) {
        return;
    }
    benchmark::DoNotOptimize(_write(descriptor, line.data(), static_cast<unsigned>(line.size())));
    _close(descriptor);
#else
    const int descriptor = open(name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return;
    }
    benchmark::DoNotOptimize(write(descriptor, line.data(), line.size()));
    close(descriptor);
#endif
}

// The floor for writeLinesPerMatch: the same two lines of each match, formatted beforehand,
// through the same system calls and nothing else.
void bareOpenWriteClosePerMatch(benchmark::State& state)
{
    const std::vector<SpreadMatch>& matches = realMatches();
    std::vector<std::string> textLines;
    std::vector<std::string> csvLines;
    for (const SpreadMatch& m : matches) {
        const MethodFrames frames{m.frame, 0, 0, 0, 0};
        textLines.push_back(std::string(textResultLine(m.pid, m.ivs, m.seed, frames).line()) + "\r\n");
        csvLines.push_back(std::string(csvResultLine(m.pid, m.ivs, m.seed, frames).line()) + "\r\n");
    }
    const BenchFolder folder("tarvex-results-bench-bare");
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t at = i++ % matches.size();
        appendBare(textResultsName, textLines[at]);
        appendBare(csvResultsName, csvLines[at]);
    }
}
BENCHMARK(bareOpenWriteClosePerMatch);

constexpr std::uint32_t spreadSeed = 0x8705028Bu;

// Baseline: the plain walk of the seed's frames 1..10,000, each window decoded into a checksum.
void seedPlainWalk(benchmark::State& state)
{
    for (auto _ : state) {
        std::uint32_t stateOfCall = spreadSeed;
        std::uint32_t sum = 0;
        for (std::uint32_t frame = 1; frame <= maxSeedSpreadFrames; ++frame) {
            stateOfCall = lcgNext(stateOfCall);
            const FrameSpread spread = methodOneSpread(stateOfCall, frame);
            sum += spread.pid() ^ spread.window.third ^ spread.window.fourth;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(seedPlainWalk)->Unit(benchmark::kMicrosecond);

// The listing: 0 Method 1, 1 Method J without synch, 2 Method K with a TIMID lead; filtered
// (TIMID with Speed 20 or more) or not.
void seedSpreadsListing(benchmark::State& state)
{
    SeedSpreadsRequest request{spreadSeed, SpreadMethod::methodOne, withoutSynch, maxSeedSpreadFrames, std::nullopt};
    if (state.range(0) == 1) {
        request.method = SpreadMethod::methodJ;
    } else if (state.range(0) == 2) {
        request.method = SpreadMethod::methodK;
        request.synchNature = 10;
    }
    if (state.range(1) != 0) {
        SearchCriteria timid;
        timid.nature = 10;
        timid.targetIvs.speed = 20;
        request.filter = timid;
    }
    for (auto _ : state) {
        const std::vector<FrameSpread> rows = seedSpreads(request);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(seedSpreadsListing)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The CSV of 10,000 Method 1 rows with the shiny column, as tarvex-time --csv writes it.
void seedSpreadsCsv(benchmark::State& state)
{
    const std::vector<FrameSpread> rows =
        seedSpreads({spreadSeed, SpreadMethod::methodOne, withoutSynch, maxSeedSpreadFrames, std::nullopt});
    for (auto _ : state) {
        std::string csv(methodOneSpreadsCsvHeader);
        csv.reserve(rows.size() * 72);
        for (const FrameSpread& row : rows) {
            appendSeedSpreadCsv(csv, spreadSeed, SpreadMethod::methodOne, row, TrainerIds{12345, 54321});
        }
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(seedSpreadsCsv)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
