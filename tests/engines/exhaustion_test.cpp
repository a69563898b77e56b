// Searches under an address-space limit: when threads or memory run out, the engines fall back
// (fewer workers, smaller slots, the plain walk) and hand out exactly the events of an unlimited
// run. The fast walk runs in a child process under setrlimit(RLIMIT_AS); the real program runs
// under `ulimit -v` and must write the same console output and files as without a limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <variant>

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include "engines/engine.h"
#include "engines/fast_walk.h"
#include "support/test_support.h"

namespace {

// AddressSanitizer reserves terabytes of address space for its shadow memory, so no limit on the
// address space can work under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

// ThreadSanitizer's own allocator dies rather than fail once a limit leaves it no room, so under
// it the children run unlimited and with the loosest limit only; the unlimited child's worker
// threads are what it is there to watch.
#if defined(__SANITIZE_THREAD__)
constexpr bool underThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool underThreadSanitizer = true;
#else
constexpr bool underThreadSanitizer = false;
#endif
#else
constexpr bool underThreadSanitizer = false;
#endif

// What a child reports of its run: the events' count and a hash of all of them, and the layout
// the fast walk ended up with.
struct ChildReport {
    std::uint64_t events = 0;
    std::uint64_t hash = 0;
    FastWalkLayout layout;
    bool threw = false;
    bool fellBackToThePlainWalk = false;
    bool ok = false;
    std::uint64_t peakBeyondStart = 0;  // the most address space it held beyond its start, in bytes
};

constexpr std::uint64_t hashStart = 1469598103934665603ull;

std::uint64_t hashEvents(const EventBatch& batch, std::uint64_t hash)
{
    const auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    for (std::uint32_t i = 0; i < batch.count; ++i) {
        const WalkEvent& e = batch.events[i];
        mix(static_cast<std::uint64_t>(e.kind));
        if (e.kind == WalkEventKind::match) {
            const SpreadMatch& m = e.match;
            mix(m.pid);
            mix(m.seed);
            mix(m.frame);
            mix(m.pidLowState);
            mix(std::uint64_t{m.ivs.hp} | std::uint64_t{m.ivs.attack} << 8 | std::uint64_t{m.ivs.defense} << 16 |
                std::uint64_t{m.ivs.speed} << 24 | std::uint64_t{m.ivs.specialAttack} << 32 |
                std::uint64_t{m.ivs.specialDefense} << 40);
        }
    }
    return hash;
}

// The address space this process uses now, in bytes.
std::uint64_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// A field of /proc/<pid>/status in KiB (VmPeak: the most address space the process has held;
// VmStk: the size its main stack has grown to).
std::uint64_t statusKib(const std::string& pid, const std::string& name)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string field;
    std::uint64_t kib = 0;
    while (status >> field) {
        if (field == name + ":") {
            status >> kib;
            break;
        }
    }
    return kib;
}

std::uint64_t peakAddressSpace() { return statusKib("self", "VmPeak") * 1024; }

// Runs the fast walk on `options`' segment in a child limited to `headroom` bytes of address
// space beyond what it holds when it starts.
ChildReport fastWalkUnderLimit(const SearchCriteria& criteria, const FastWalkOptions& options, std::uint64_t headroom)
{
    int ends[2];
    if (pipe(ends) != 0) {
        return {};
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        ChildReport report;
        report.hash = hashStart;
#if defined(__GLIBC__)
        // One malloc arena: glibc reserves 64 MiB of address space for each thread's own arena,
        // which would make the peak say nothing of what the walk needs.
        mallopt(M_ARENA_MAX, 1);
#endif
        const std::uint64_t start = addressSpaceInUse();
        const rlimit limit{start + headroom, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        try {
            EngineRun run{startFastWalk(compileCriteria(criteria), options)};
            report.layout = fastWalkLayout(*std::get<FastWalkHandle>(run));
            // Hashed batch by batch: the child allocates nothing of its own.
            drainEngine(run, [&](const EventBatch& batch) {
                report.events += batch.count;
                report.hash = hashEvents(batch, report.hash);
            });
        } catch (const std::bad_alloc&) {
            report.threw = true;
            // The engine seam must then fall back to the plain walk, which needs no memory.
            report.fellBackToThePlainWalk =
                std::holds_alternative<PlainWalk>(startEngine(criteria, EngineKind::fastWalk));
        }
        report.peakBeyondStart = peakAddressSpace() - std::min(peakAddressSpace(), start);
        report.ok = true;
        const ssize_t written = write(ends[1], &report, sizeof report);
        _exit(written == sizeof report ? 0 : 1);
    }
    close(ends[1]);
    ChildReport report;
    const ssize_t got = read(ends[0], &report, sizeof report);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != sizeof report || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report.ok = false;
    }
    return report;
}

} // namespace

TEST(Exhaustion, TheFastWalkGivesTheSameEventsWithTheThreadsAndMemoryItGets)
{
    if (underAddressSanitizer) {
        GTEST_SKIP() << "address-space limits do not work under AddressSanitizer";
    }
    SearchCriteria criteria;  // about a hundred thousand matches in the segment, several blocks
    criteria.targetIvs = IvSet{10, 10, 10, 0, 0, 0};
    FastWalkOptions options;
    options.walkCount = 1u << 23;
    options.blockWindows = 1u << 20;
    options.threads = 2;
    // The unlimited runs happen in children too: a parent that had run a walk would hand its
    // children cached thread stacks and freed buffers, which need no new address space. What
    // the full layout and the smallest one (no workers, one slot of the smallest size) take, as
    // each child measures its own peak, sets the limits: nothing here depends on the size of a
    // thread's stack or of the binary.
    const ChildReport unlimited = fastWalkUnderLimit(criteria, options, std::uint64_t{1} << 40);
    ASSERT_TRUE(unlimited.ok && !unlimited.threw);
    ASSERT_GT(unlimited.events, 10000u);
    ASSERT_EQ(unlimited.layout.workers, 2u);
    FastWalkOptions smallest = options;
    smallest.threads = 0;
    smallest.ringSlots = 1;
    smallest.slotPassCapacity = 256;
    const ChildReport least = fastWalkUnderLimit(criteria, smallest, std::uint64_t{1} << 40);
    ASSERT_TRUE(least.ok && !least.threw);
    ASSERT_EQ(least.hash, unlimited.hash);
    const std::uint64_t full = unlimited.peakBeyondStart;
    const std::uint64_t enough = least.peakBeyondStart;
    std::printf("peaks beyond the start: %llu KiB with the full layout, %llu KiB with the smallest\n",
                static_cast<unsigned long long>(full >> 10), static_cast<unsigned long long>(enough >> 10));
    ASSERT_GT(full, enough);

    struct Case { const char* what; std::uint64_t headroom; };
    for (const Case c : {Case{"half the full layout's peak", full / 2}, Case{"a quarter of it", full / 4},
                         Case{"the smallest layout's peak", enough}, Case{"no room at all", 0}}) {
        if (underThreadSanitizer && c.headroom < full / 2) {
            continue;
        }
        SCOPED_TRACE(c.what);
        const ChildReport report = fastWalkUnderLimit(criteria, options, c.headroom);
        ASSERT_TRUE(report.ok) << "the child died";
        std::printf("%s (%llu KiB): %s, %u workers, slots of %u\n", c.what,
                    static_cast<unsigned long long>(c.headroom >> 10), report.threw ? "gave up" : "ran",
                    report.layout.workers, report.layout.slotPassCapacity);
        if (report.threw) {
            EXPECT_TRUE(report.fellBackToThePlainWalk);
            EXPECT_LE(c.headroom, enough) << "gave up with more room than the smallest layout took";
            continue;
        }
        EXPECT_EQ(report.events, unlimited.events);
        EXPECT_EQ(report.hash, unlimited.hash);
        EXPECT_TRUE(report.layout.workers < 2 || report.layout.slotPassCapacity < options.slotPassCapacity)
            << report.layout.workers << " workers, slots of " << report.layout.slotPassCapacity;
    }
}

namespace {

// The program's address space in KiB, read from /proc while it waits for an answer: its peak
// when it asks its first question, and after one search with `answers` its peak and how far its
// main stack grew in that search.
struct ProgramPeaks {
    std::uint64_t startKib = 0;
    std::uint64_t searchKib = 0;
    std::uint64_t stackGrowthKib = 0;
};

ProgramPeaks programPeaks(const std::string& answers)
{
    ProgramSetup setup;
    setup.input = ProgramInput::pipe;
    setup.output = ProgramOutput::pipe;
    StartedProgram program = startProgram(setup);
    const std::string pid = std::to_string(program.pid);
    ProgramPeaks peaks;
    readOutputUntil(program, "Input the desired nature.\n");
    peaks.startKib = statusKib(pid, "VmPeak");
    const std::uint64_t stackAtStart = statusKib(pid, "VmStk");
    feedInput(program, answers);
    readOutputUntil(program, "Done!\nInput the desired nature.\n");
    peaks.searchKib = statusKib(pid, "VmPeak");
    peaks.stackGrowthKib = statusKib(pid, "VmStk") - std::min(statusKib(pid, "VmStk"), stackAtStart);
    finishProgram(program);
    return peaks;
}

} // namespace

TEST(Exhaustion, TheProgramWritesTheSameUnderAnAddressSpaceLimit)
{
    if (underAddressSanitizer) {
        GTEST_SKIP() << "address-space limits do not work under AddressSanitizer";
    }
    SearchCriteria modest;  // the IV pairs
    modest.nature = 15;
    modest.minHiddenPower = 60;
    modest.hiddenPowerTypeIndex = 8;
    modest.targetIvs = IvSet{25, 0, 25, 25, 25, 25};
    SearchCriteria shiny;  // the PID pairs
    shiny.shiny = true;
    shiny.trainerId = 12345;
    shiny.secretId = 54321;
    shiny.nature = 13;
    for (const SearchCriteria& criteria : {modest, shiny}) {
        ScopedWorkDir dir;
        const ProgramRun unlimited = runProgram(answersFor(criteria));
        const std::string text = readFile("Spreads.txt");
        const std::string csv = readFile("Spreads.csv");
        ASSERT_EQ(unlimited.exitStatus, 0);
        ASSERT_GT(csv.size(), 1000u);
        // Limits between what the program needs to start, with room for its stack to grow as it
        // did in the search, and what its search took, as measured on this binary: with less
        // than the search took, the engines' memory runs out somewhere. (No program survives a
        // stack that cannot grow: the system ends it.)
        const ProgramPeaks peaks = programPeaks(answersFor(criteria));
        ASSERT_GT(peaks.startKib, 0u);
        ASSERT_GE(peaks.searchKib, peaks.startKib + peaks.stackGrowthKib);
        const std::uint64_t floorKib = peaks.startKib + peaks.stackGrowthKib;
        const std::uint64_t heapKib = peaks.searchKib - floorKib;
        std::printf("the program: %llu KiB to start, %llu KiB more stack and %llu KiB more besides to search\n",
                    static_cast<unsigned long long>(peaks.startKib), static_cast<unsigned long long>(peaks.stackGrowthKib),
                    static_cast<unsigned long long>(heapKib));
        for (const std::uint64_t beyond : {heapKib * 2, heapKib / 2, heapKib / 4, std::uint64_t{0}}) {
            const std::string kilobytes = std::to_string(floorKib + beyond);
            SCOPED_TRACE("ulimit -v " + kilobytes);
            std::filesystem::remove("Spreads.txt");
            std::filesystem::remove("Spreads.csv");
            const ProgramRun limited = runProgram(answersFor(criteria), "ulimit -v " + kilobytes + ";");
            EXPECT_EQ(limited.exitStatus, 0);
            EXPECT_EQ(limited.output, unlimited.output);
            EXPECT_EQ(readFile("Spreads.txt"), text);
            EXPECT_EQ(readFile("Spreads.csv"), csv);
        }
    }
}
