// Searches under an address-space limit: when threads or memory run out, the engines fall back
// (fewer workers, smaller slots, the plain walk) and hand out exactly the events of an unlimited
// run. The fast walk runs in a child process under setrlimit(RLIMIT_AS); the real program runs
// under `ulimit -v` and must write the same console output and files as without a limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <variant>

#include <sys/resource.h>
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
        const rlimit limit{addressSpaceInUse() + headroom, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        try {
            EngineRun run{startFastWalk(criteria, options)};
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
    // The unlimited run happens in a child too: a parent that had run a walk would hand its
    // children cached thread stacks and freed buffers, which need no new address space.
    const ChildReport unlimited = fastWalkUnderLimit(criteria, options, std::uint64_t{1} << 40);
    ASSERT_TRUE(unlimited.ok && !unlimited.threw);
    ASSERT_GT(unlimited.events, 10000u);
    ASSERT_EQ(unlimited.layout.workers, 2u);

    struct Case { const char* what; std::uint64_t headroom; };
    // Too little for two thread stacks; too little for the full slots; nothing at all.
    for (const Case c : {Case{"no room for thread stacks", 6u << 20}, Case{"no room for full slots", 2u << 20},
                         Case{"no room at all", 0}}) {
        if (underThreadSanitizer && c.headroom < (6u << 20)) {
            continue;
        }
        SCOPED_TRACE(c.what);
        const ChildReport report = fastWalkUnderLimit(criteria, options, c.headroom);
        ASSERT_TRUE(report.ok) << "the child died";
        std::printf("%s: %s, %u workers, slots of %u\n", c.what, report.threw ? "gave up" : "ran",
                    report.layout.workers, report.layout.slotPassCapacity);
        if (report.threw) {
            EXPECT_TRUE(report.fellBackToThePlainWalk);
            EXPECT_LT(c.headroom, 1u << 20) << "gave up with memory to spare";
            continue;
        }
        EXPECT_EQ(report.events, unlimited.events);
        EXPECT_EQ(report.hash, unlimited.hash);
        EXPECT_TRUE(report.layout.workers < 2 || report.layout.slotPassCapacity < options.slotPassCapacity)
            << report.layout.workers << " workers, slots of " << report.layout.slotPassCapacity;
    }
}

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
        for (const int kilobytes : {45000, 30000, 20000, 12000, 8000}) {
            SCOPED_TRACE("ulimit -v " + std::to_string(kilobytes));
            std::filesystem::remove("Spreads.txt");
            std::filesystem::remove("Spreads.csv");
            const ProgramRun limited = runProgram(answersFor(criteria), "ulimit -v " + std::to_string(kilobytes) + ";");
            EXPECT_EQ(limited.exitStatus, 0);
            EXPECT_EQ(limited.output, unlimited.output);
            EXPECT_EQ(readFile("Spreads.txt"), text);
            EXPECT_EQ(readFile("Spreads.csv"), csv);
        }
    }
}
