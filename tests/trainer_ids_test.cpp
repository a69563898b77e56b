// A new game's IDs: the worked examples, the secret IDs that make shinies shiny, the wishes
// compiled into the ID test against the wishes as written, every ID kernel against the plain
// reference (one typed suite), and the search, threaded and in slices, against the plain loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "checks/trainer_ids.h"
#include "clock/id_search.h"
#include "kernels/id_kernel.h"
#include "support/clock_run.h"
#include "support/test_support.h"

namespace {

// The PID every shiny wish here uses. With trainer ID 25673 its halves give X = 0x6449 ^ 0x3f6a ^
// 0x3d8a = 0x66a9 = 26281, and a secret ID makes it shiny when that ID ^ X is below 8.
constexpr std::uint32_t chosenPid = 0x3f6a3d8a;

// Runs the slow reference scan for one low part and returns its passes. The reference takes the
// wishes as written, while the kernels take the compiled IdTest, so comparing the two also checks
// the compiling.
std::vector<IdPass> referencePasses(const IdWishes& wishes, std::uint16_t low)
{
    // Sized for the most passes a scan can report, which is every seed of the low part (an empty
    // IdTest passes idSeedsPerLow of them), then trimmed to the count the scan returns.
    std::vector<IdPass> passes(idSeedsPerLow);
    passes.resize(scanIdSeedsReference(wishes, low, passes.data()));
    return passes;
}

// The plain reference is slow: each kernel's test reads what it gave once.
template <typename Key, typename Make>
const auto& once(std::map<Key, decltype(std::declval<Make>()())>& cache, const Key& key, Make make)
{
    // make runs only on a miss, so a result is computed once per key for as long as the cache
    // lives; the static caches in the tests below live across every kernel's run of the test.
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, make()).first;
    }
    return found->second;
}

// Wishes that many seeds of a delay meet, or that none can.
struct WishCase {
    const char* name;
    IdWishes wishes;
};
// Eight cases. The last two can never be met: "two shinies never" needs X and X ^ 0x100 both
// within 8 of one secret ID, and "ids never shiny" fixes the IDs at 25673 and 0, whose X ^ 0 is
// 26281, far above 8.
std::vector<WishCase> wishCases()
{
    // The trainer ID of seed 8705028b, 25673, with no other wish, so the delay of that seed has at
    // least this hit.
    const IdWishes ids = [] {
        const TrainerIds own = newGameIds(0x8705028b);
        return IdWishes{own.trainerId, std::nullopt, {}};
    }();
    return {
        {"trainer id", ids},
        {"secret id", IdWishes{std::nullopt, 8399, {}}},
        {"both ids", IdWishes{25673, 8399, {}}},
        {"one shiny", IdWishes{std::nullopt, std::nullopt, {chosenPid}}},
        {"shiny and trainer id", IdWishes{25673, std::nullopt, {chosenPid}}},
        // Two PIDs whose halves agree but in the low three bits: both shiny at once.
        {"two shinies", IdWishes{std::nullopt, std::nullopt, {chosenPid, chosenPid ^ 0x00000005u}}},
        // Two PIDs no IDs make shiny together, and IDs that make the PID not shiny.
        {"two shinies never", IdWishes{std::nullopt, std::nullopt, {chosenPid, chosenPid ^ 0x00000100u}}},
        {"ids never shiny", IdWishes{25673, 0, {chosenPid}}},
    };
}

} // namespace

TEST(TrainerIds, TheWorkedExamplesHold)
{
    // Seed 8705028b: its second MT19937 output is 20cf6449.
    EXPECT_EQ(newGameIds(0x8705028b), (TrainerIds{25673, 8399}));
    // idsOfOutput splits the output into halves: the low half 0x6449 is trainer ID 25673 and the
    // high half 0x20cf is secret ID 8399.
    EXPECT_EQ(idsOfOutput(0x20cf6449), (TrainerIds{25673, 8399}));
    // Trainer ID 25673 and PID 3f6a3d8a: X = 26281, the secret IDs 26280..26287.
    const std::vector<std::uint32_t> one{chosenPid};
    // X = 26281 = 0x66a9 has low bits 001, so X ^ k for k = 0..7 fills 0x66a8..0x66af, returned in
    // ascending order.
    EXPECT_EQ(shinySecretIds(25673, one),
              (std::vector<std::uint16_t>{26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}));
    // 26287 ^ 26281 = 6, below 8, so shiny; 26288 ^ 26281 = 0x66b0 ^ 0x66a9 = 25, so not; 8399 is
    // nowhere near.
    EXPECT_TRUE(makesShiny(TrainerIds{25673, 26287}, chosenPid));
    EXPECT_FALSE(makesShiny(TrainerIds{25673, 26288}, chosenPid));
    EXPECT_FALSE(makesShiny(TrainerIds{25673, 8399}, chosenPid));
}

TEST(TrainerIds, SecretIdsNarrowWithEveryShinyOwned)
{
    struct Case {
        std::vector<std::uint32_t> pids;
        std::vector<std::uint16_t> secretIds;
    };
    // No PIDs gives no secret IDs rather than all of them. In the three-shiny case, ^ 0x00010001
    // flips bit 0 of both halves, whose XOR cancels, so its X is 26281 again; ^ 7 gives X ^ 7, the
    // same eight.
    const Case cases[] = {
        {{}, {}},
        // X = 25673 ^ 3 = 25674: X ^ k ascending, whatever X's low bits.
        {{0x00000003}, {25672, 25673, 25674, 25675, 25676, 25677, 25678, 25679}},
        // X1 = 26281 and X2 = 26281 ^ 2 give the same eight.
        {{chosenPid, chosenPid ^ 2u}, {26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}},
        // X2 = 26281 ^ 12 = 26277 gives 26272..26279: none in common.
        {{chosenPid, chosenPid ^ 12u}, {}},
        // Three shinies, all of trainer 25673: the intersection stays.
        {{chosenPid, chosenPid ^ 0x00010001u, chosenPid ^ 7u}, {26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shinySecretIds(25673, c.pids), c.secretIds) << c.pids.size() << " PIDs";
    }
}

TEST(TrainerIds, TheCompiledTestIsTheWishesAsWritten)
{
    // A fixed seed makes every run draw the same outputs, so a failure can be repeated.
    std::mt19937 random(38);
    for (const WishCase& c : wishCases()) {
        const IdTest test = compileIdTest(c.wishes);
        for (int i = 0; i < 20000; ++i) {
            // Outputs near the wishes' own values, and random ones.
            std::uint32_t output = static_cast<std::uint32_t>(random());
            if (i % 2 == 0) {
                // Even draws put the wished trainer ID (or 25673) in the low half and the wished
                // secret ID (or 8399) in the high half with its low four bits flipped. That lands
                // on both sides of the window of 8 where shiny tests change their answer, which
                // random outputs would almost never reach.
                output = (c.wishes.secretId.value_or(8399) ^ static_cast<std::uint32_t>(random() % 16)) << 16 |
                         c.wishes.trainerId.value_or(25673);
            }
            // Stops this test at the first output where the compiled test and the wishes disagree,
            // naming the case and the output.
            ASSERT_EQ(passesIdTest(test, output), meetsWishes(c.wishes, idsOfOutput(output))) << c.name << " " << output;
        }
    }
}

namespace {

// One suite, run against every ID kernel of the table.
class EveryIdKernel : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // An unsupported kernel is skipped, not failed, so the suite passes on a machine that
        // cannot run every kernel of the table.
        if (!kernel().supported()) {
            GTEST_SKIP() << kernel().name << " is not supported here";
        }
    }
    // The parameter is a name read from idKernels() by everyIdKernel, so the lookup is of a listed
    // name.
    const IdKernel& kernel() const { return *findIdKernel(GetParam()); }
};

std::vector<std::string> everyIdKernel()
{
    std::vector<std::string> names;
    for (const IdKernel& kernel : idKernels()) {
        names.emplace_back(kernel.name);
    }
    return names;
}

// The kernel's name becomes the test's name suffix; googletest wants such suffixes unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EveryIdKernel, ::testing::ValuesIn(everyIdKernel()),
                         [](const ::testing::TestParamInfo<std::string>& name) { return name.param; });

} // namespace

TEST_P(EveryIdKernel, FindsExactlyTheSeedsOfThePlainReference)
{
    // The delay of 8705028b (low part 0x028b), where the ID wishes have hits, and a few others.
    static std::map<std::pair<std::string, std::uint16_t>, std::vector<IdPass>> references;
    std::size_t hits = 0, emptyScans = 0;
    std::vector<IdPass> found(idSeedsPerLow);
    for (const WishCase& c : wishCases()) {
        // 0x028b is the low part of seed 8705028b; 0 and 0xffff are the ends of the 16-bit range.
        for (const std::uint16_t low : {std::uint16_t{0x028b}, std::uint16_t{0}, std::uint16_t{0xffff}, std::uint16_t{5027}}) {
            const std::vector<IdPass>& expected =
                once(references, std::pair{std::string(c.name), low}, [&] { return referencePasses(c.wishes, low); });
            // The kernel writes its passes into found and returns their count; found holds
            // idSeedsPerLow entries, the most a scan can give.
            const std::uint32_t count = kernel().scan(compileIdTest(c.wishes), low, found.data());
            ASSERT_EQ(count, expected.size()) << c.name << ", low " << low;
            // Passes are compared index by index, so a kernel must report them in the reference's
            // order, not just the same set.
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(found[i].seed, expected[i].seed) << c.name << ", low " << low << ", pass " << i;
                ASSERT_EQ(found[i].output, expected[i].output) << c.name << ", low " << low << ", pass " << i;
            }
            hits += count;
            emptyScans += count == 0;
        }
    }
    EXPECT_GT(hits, 4u);        // the trainer ID of 8705028b among them
    // The two impossible cases give 2 × 4 = 8 empty scans whatever the low part, so more than 8
    // needs at least one more empty scan among the possible wishes.
    EXPECT_GT(emptyScans, 8u);  // and scans with none, the impossible wishes' at least
}

// Every seed passes a test that asks nothing: each lane and chain reports its own seed, in order.
TEST_P(EveryIdKernel, HandsOutEverySeedOfADelayInOrder)
{
    std::vector<IdPass> found(idSeedsPerLow);
    // An empty IdTest asks nothing, so the count must equal every seed of the low part.
    ASSERT_EQ(kernel().scan(IdTest{}, 0x1234, found.data()), idSeedsPerLow);
    // Every 97th pass keeps the check short; 97 is prime to 24, so successive samples step through
    // different values of i % 24.
    for (std::uint32_t i = 0; i < idSeedsPerLow; i += 97) {
        // Index i is read as i / 24 and i % 24: each 24 consecutive passes share the first
        // argument of seedOf.
        EXPECT_EQ(found[i].seed, seedOf(i / 24, i % 24, 0x1234)) << i;
        const TrainerIds ids = newGameIds(found[i].seed);
        // The output packs the secret ID in the high half and the trainer ID in the low half, the
        // layout idsOfOutput reads.
        EXPECT_EQ(found[i].output, static_cast<std::uint32_t>(ids.secretId) << 16 | ids.trainerId) << i;
    }
}

TEST_P(EveryIdKernel, SearchesOnThreadsAndInSlicesAsThePlainLoop)
{
    // Static, so the plain loop runs once per wish case across all kernels.
    static std::map<std::string, std::vector<IdSeed>> plainLoops;
    // Year 2027 with the seven delays 5000..5006.
    const IdSearchRange range{2027, 5000, 5006};
    for (const WishCase& c : wishCases()) {
        const std::vector<IdSeed>& plain =
            once(plainLoops, std::string(c.name), [&] { return searchIdsPlainly(range, c.wishes); });
        EXPECT_EQ(searchIds(range, c.wishes, kernel(), 3), plain) << c.name;
        IdSearch sliced = startIdSearch(range, c.wishes, kernel());
        int slices = 0;
        // Each call that returns false counts as one slice; the assertion below requires the
        // search to finish on the third call over these seven delays.
        while (!continueIdSearch(sliced, 3)) {
            ++slices;
        }
        EXPECT_EQ(slices, 2);
        EXPECT_EQ(sliced.found, plain) << c.name;
    }
}

TEST(IdSearch, TheWorkedExampleOf2027FindsEightySeeds)
{
    const IdSearchRange range{2027, 5000, 5100};
    const std::vector<IdSeed> found = searchIds(range, IdWishes{std::nullopt, std::nullopt, {chosenPid}});
    // 101 delays × 256 × 24 seeds per delay = 620,544 seeds.
    EXPECT_EQ(seedCount(range), 101u * 256u * 24u);
    ASSERT_EQ(found.size(), 80u);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].ids, newGameIds(found[i].seed));
        EXPECT_TRUE(makesShiny(found[i].ids, chosenPid));
        // The low 16 bits of a seed are the delay plus the year's offset from 2000, here 27: delay
        // 5000 gives 5027 = 0x13a3, as in 8c0913a3.
        EXPECT_EQ(seedLowBits(found[i].seed), found[i].delay + 27u);
        // Results must be ordered by delay, then by seed within a delay.
        if (i > 0) {
            EXPECT_TRUE(found[i - 1].delay < found[i].delay ||
                        (found[i - 1].delay == found[i].delay && found[i - 1].seed < found[i].seed));
        }
    }
}

namespace {

// The CSV the ID search must write, by a brute force of the test's own: every seed of the range,
// its IDs from the checks' twister, the wishes tested as the rules say.
std::string bruteForceCsv(int year, int firstDelay, int lastDelay, const IdWishes& wishes)
{
    // The loops below run delay, then top byte, then hour, so rows come out by delay and then by
    // ascending seed; the program's CSV must use the same order, as the strings are compared
    // whole.
    std::string csv = "seed,hour,delay,tid,sid\n";
    char line[64];
    for (int delay = firstDelay; delay <= lastDelay; ++delay) {
        for (std::uint32_t top = 0; top < 256; ++top) {
            for (std::uint32_t hour = 0; hour < 24; ++hour) {
                // Seed layout: top byte, then the hour in bits 16..23, then delay + year − 2000 in
                // the low 16 bits. 2027 with delay 5000, hour 9 and top 0x8c gives 8c0913a3.
                const std::uint32_t seed = top << 24 | hour << 16 | static_cast<std::uint32_t>(delay + year - 2000);
                const TrainerIds ids = newGameIds(seed);
                bool meets = (!wishes.trainerId || *wishes.trainerId == ids.trainerId) &&
                             (!wishes.secretId || *wishes.secretId == ids.secretId);
                for (const std::uint32_t pid : wishes.shinyPids) {
                    // Every PID must be shiny at once; with no PIDs only the ID wishes decide.
                    meets = meets && (ids.trainerId ^ ids.secretId ^ (pid >> 16) ^ (pid & 0xFFFF)) < 8;
                }
                if (meets) {
                    // The longest row is about 31 characters, well inside 64.
                    std::snprintf(line, sizeof line, "%08x,%u,%d,%u,%u\n", seed, hour, delay, ids.trainerId, ids.secretId);
                    csv += line;
                }
            }
        }
    }
    return csv;
}

// Appends the command-line form of each wish: --tid, then --sid, then one --shiny per PID.
std::vector<std::string> withWishes(std::vector<std::string> arguments, const IdWishes& wishes)
{
    if (wishes.trainerId) {
        arguments.insert(arguments.end(), {"--tid", std::to_string(*wishes.trainerId)});
    }
    if (wishes.secretId) {
        arguments.insert(arguments.end(), {"--sid", std::to_string(*wishes.secretId)});
    }
    char pid[16];
    for (const std::uint32_t p : wishes.shinyPids) {
        // PIDs go as eight lowercase hex digits without 0x, one of the forms the program accepts.
        std::snprintf(pid, sizeof pid, "%08x", p);
        arguments.insert(arguments.end(), {"--shiny", pid});
    }
    return arguments;
}

} // namespace

TEST(TimeIds, TheSearchListsWhatABruteForceFinds)
{
    // The IDs of two seeds of the range, so that the ID wishes have hits.
    const TrainerIds first = newGameIds(0x8c0913a3), second = newGameIds(0x17050000u | (5002 + 27));
    const IdWishes cases[] = {
        {first.trainerId, std::nullopt, {}},
        {std::nullopt, second.secretId, {}},
        {first.trainerId, first.secretId, {}},
        {std::nullopt, std::nullopt, {chosenPid}},
        {std::nullopt, std::nullopt, {chosenPid, chosenPid ^ 3u}},
        {first.trainerId, std::nullopt, {chosenPid}},
        {std::nullopt, std::nullopt, {0x00000000, 0x00000100}},  // never both: the header alone
    };
    ScopedWorkDir dir;
    for (const IdWishes& wishes : cases) {
        const std::vector<std::string> arguments = withWishes({"--ids", "2027", "5000-5003", "--csv"}, wishes);
        const ClockRun run = runClock(arguments);
        const std::string expected = bruteForceCsv(2027, 5000, 5003, wishes);
        EXPECT_EQ(run.out, expected) << arguments.size();
        // Nothing found when the only newline is the one ending the header.
        const bool none = expected.find('\n') + 1 == expected.size();
        // An empty result exits with 1 and names the reason on standard error; any rows exit with
        // 0 and leave it empty.
        EXPECT_EQ(run.exitStatus, none ? 1 : 0);
        EXPECT_EQ(run.err, none ? "tarvex-time: no seed meets the wishes\n" : "");
    }
}

TEST(TimeIds, TheReadableSearchShowsTheCountTheWishesAndTwentyRows)
{
    ScopedWorkDir dir;
    const ClockRun run = runClock({"--ids", "2027", "5000-5100", "--shiny", "3f6a3d8a"});
    EXPECT_EQ(run.exitStatus, 0);
    // The same search as CSV, whose first 20 rows give the readable table's expected rows.
    const std::string csv = runClock({"--ids", "2027", "5000-5100", "--shiny", "3f6a3d8a", "--csv"}).out;
    std::string expected = "80 seeds of 2027 with delays 5000 to 5100 give IDs that make 3f6a3d8a shiny.\n"
                           "The first 20, shortest delays first:\n"
                           "  seed      hour  delay    tid    sid\n";
    // The same 20 rows as the CSV's first, laid out in columns.
    std::size_t at = csv.find('\n') + 1;
    for (int row = 0; row < 20; ++row) {
        const std::size_t end = csv.find('\n', at);
        unsigned seed = 0, hour = 0, delay = 0, tid = 0, sid = 0;
        // sscanf returns the number of fields read, so 5 means the row parsed whole.
        ASSERT_EQ(std::sscanf(csv.substr(at, end - at).c_str(), "%x,%u,%u,%u,%u", &seed, &hour, &delay, &tid, &sid), 5);
        char line[64];
        std::snprintf(line, sizeof line, "  %08x  %4u  %5u  %5u  %5u\n", seed, hour, delay, tid, sid);
        expected += line;
        at = end + 1;
    }
    expected += "A seed's dates and times: tarvex-time SEED 2027, as tarvex-time 8c0913a3 2027\n"
                "All 80 seeds: the same command with --csv\n";
    EXPECT_EQ(run.out, expected);
    // Nothing found: the sentence says so, and the status is 1.
    const ClockRun none = runClock({"--ids", "2027", "5000-5000", "--tid", "1", "--sid", "1"});
    EXPECT_EQ(none.out, "No seed of 2027 with delays 5000 to 5000 gives trainer ID 1 and secret ID 1.\n");
    EXPECT_EQ(none.exitStatus, 1);
}

TEST(TimeIds, ANewGamesTryShowsTheIdsAndFitsTheTrainerIdSeen)
{
    ScopedWorkDir dir;
    const std::vector<std::string> at = {"--at", "2027-01-22", "09:59:59", "5000", "--ids"};
    // Builds argument lists that start with the --at arguments and add the given ones.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = at;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    };
    EXPECT_EQ(runClock(at).out, "2027-01-22 09:59:59 with delay 5000 gives seed 8c0913a3.\n"
                                "A new game on it gives trainer ID 25134 and secret ID 24779.\n");
    // --near 1,0 reaches one delay each side and no other second, so three rows, one seed apart.
    EXPECT_EQ(runClock(with({"--near", "1,0", "--csv"})).out,
              "seed,date,time,delay,delay_offset,second_offset,tid,sid\n"
              "8c0913a2,2027-01-22,09:59:59,4999,-1,0,23971,9195\n"
              "8c0913a3,2027-01-22,09:59:59,5000,0,0,25134,24779\n"
              "8c0913a4,2027-01-22,09:59:59,5001,1,0,16649,30349\n");
    // The trainer card shows 16649: one delay late, and the calibration for the next plan.
    const ClockRun fit = runClock(with({"--saw-id", "16649", "--calibrate", "-2,100"}));
    EXPECT_EQ(fit.exitStatus, 0);
    // The default reach of 5 delays and 1 second covers (2·5 + 1) × (2·1 + 1) = 33 seeds.
    EXPECT_NE(fit.out.find("\n1 of the 33 seeds within 5 delays and 1 second of the plan gives the trainer ID\n16649 seen:\n"),
              std::string::npos) << fit.out;
    EXPECT_NE(fit.out.find("\n     1    0  2027-01-22 09:59:59   5001  8c0913a4  16649  30349\n"
                           "You hit delay 5001 at 09:59:59: 1 delay late, on the second.\n"
                           "For the next plan: --calibrate -1,100\n"),
              std::string::npos) << fit.out;
    // No fit: a wider reach to try, status 1; as CSV, the header and the reason.
    const ClockRun none = runClock(with({"--saw-id", "1"}));
    // No seed in reach gives trainer ID 1: status 1, and a wider --near is suggested.
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_NE(none.out.find("No seed within 5 delays and 1 second of the plan gives the trainer ID 1 seen.\n"
                            "Try a wider reach: --near 10,2.\n"),
              std::string::npos) << none.out;
    // As CSV the table stays a header alone, and the reason goes to standard error.
    const ClockRun noneCsv = runClock(with({"--saw-id", "1", "--csv"}));
    EXPECT_EQ(noneCsv.out, "seed,date,time,delay,delay_offset,second_offset,tid,sid\n");
    EXPECT_EQ(noneCsv.err, "tarvex-time: no nearby seed gives the trainer ID seen\n");
}

TEST(TimeIds, TheSecretIdsOfOneShinyAndOfTwo)
{
    ScopedWorkDir dir;
    const ClockRun one = runClock({"--sids", "25673", "3f6a3d8a"});
    EXPECT_EQ(one.out, "26280\n26281\n26282\n26283\n26284\n26285\n26286\n26287\n");
    EXPECT_EQ(one.exitStatus, 0);
    // X ^ 6 for the second: the common values are those whose bit 2 and bit 1 agree.
    EXPECT_EQ(runClock({"--sids", "25673", "3f6a3d8a", "0x3F6A3D8C"}).out, "26280\n26281\n26282\n26283\n26284\n26285\n26286\n26287\n");
    // 0x3d86 ^ 0x3d8a = 12, so the second X is X ^ 12 and its eight values share none with the
    // first, as in the test above.
    const ClockRun none = runClock({"--sids", "25673", "3f6a3d8a", "3f6a3d86"});
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_EQ(none.err, "tarvex-time: no secret ID makes every PID shiny for trainer ID 25673\n");
}

TEST(TimeIds, EveryReadableFormStaysWithinEightyColumns)
{
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"--ids", "2027", "5000-5100", "--shiny", "3f6a3d8a"},
        {"--ids", "2027", "5000-5100", "--shiny", "3f6a3d8a", "--shiny", "3f6a3d8b", "--shiny", "3f6a3d8c", "--tid",
         "65535", "--sid", "65535"},
        {"--ids", "2000", "65530-65535", "--shiny", "3f6a3d8a", "--tid", "25673"},
        {"--at", "2027-01-22", "09:59:59", "5000", "--ids", "--near", "100,120"},
        {"--at", "2027-01-22", "09:59:59", "5000", "--ids", "--saw-id", "65535", "--near", "100,120", "--plan"},
        {"--at", "2027-01-22", "09:59:59", "5000", "--ids", "--saw-id", "25134", "--plan", "--calibrate", "-65535,-3600000"},
    };
    ScopedWorkDir dir;
    for (const std::vector<std::string>& arguments : runs) {
        const ClockRun run = runClock(arguments);
        // Status 1 is allowed, as some runs may find nothing; status 2, bad input, is not.
        EXPECT_LE(run.exitStatus, 1) << arguments[0] << ": " << run.err;
        // Only the first 2000 characters of a failing run's output are shown in the message.
        EXPECT_LE(longestLine(run.out), 80u) << arguments[0] << ":\n" << run.out.substr(0, 2000);
    }
}

TEST(TimeIds, BadInputGetsOneLineOnStandardErrorAndStatusTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;  // after "tarvex-time: "
    };
    const std::string usage = " (see tarvex-time --help)";
    // 65508 + 27 = 65535: in 2027 the largest delay still fits the seed's low 16 bits.
    const std::string rangeOf2027 = " is not a range of delays in 2027: give MIN-MAX, from 0 to 65508, MIN at most MAX";
    const std::vector<std::string> at = {"--at", "2027-01-22", "09:59:59", "5000"};
    const auto atWith = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = at;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    };
    const Case cases[] = {
        {{"--ids", "1999", "5000-6000", "--tid", "1"}, "'1999' is not a year from 2000 to 2099"},
        {{"--ids", "2100", "5000-6000", "--tid", "1"}, "'2100' is not a year from 2000 to 2099"},
        {{"--ids", "2027", "6000-5000", "--tid", "1"}, "'6000-5000'" + rangeOf2027},
        {{"--ids", "2027", "5000", "--tid", "1"}, "'5000'" + rangeOf2027},
        {{"--ids", "2027", "5000-", "--tid", "1"}, "'5000-'" + rangeOf2027},
        {{"--ids", "2027", "5000-65509", "--tid", "1"}, "'5000-65509'" + rangeOf2027},
        {{"--ids", "2027", "+1-5", "--tid", "1"}, "'+1-5'" + rangeOf2027},
        {{"--ids", "2027", "5000-6000", "--tid", "65536"}, "'65536' is not a trainer ID: give a whole number from 0 to 65535"},
        {{"--ids", "2027", "5000-6000", "--tid", "x"}, "'x' is not a trainer ID: give a whole number from 0 to 65535"},
        {{"--ids", "2027", "5000-6000", "--sid", "-1"}, "'-1' is not a secret ID: give a whole number from 0 to 65535"},
        {{"--ids", "2027", "5000-6000", "--shiny", "3f6a3d8"},
         "'3f6a3d8' is not a PID: give 8 hexadecimal digits, with or without 0x"},
        {{"--ids", "2027", "5000-6000", "--shiny", "3f6a3d8g"},
         "'3f6a3d8g' is not a PID: give 8 hexadecimal digits, with or without 0x"},
        {{"--ids", "2027", "5000-6000"}, "--ids needs a wish: --tid N, --sid N or --shiny PID" + usage},
        {{"--ids", "2027", "5000-6000", "--csv"}, "--ids needs a wish: --tid N, --sid N or --shiny PID" + usage},
        {{"--ids", "2027"}, "--ids needs YEAR MIN-MAX" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--tid", "2"}, "--tid is given twice" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--plan"}, "--plan goes with --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--checks", "5"}, "--checks goes without --ids YEAR MIN-MAX" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "8705028b"},
         "unexpected argument '8705028b' with --ids, which searches the seeds" + usage},
        {{"8705028b", "--tid", "1"}, "--tid goes with --ids YEAR MIN-MAX" + usage},
        {{"--shiny", "3f6a3d8a"}, "--shiny goes with --ids YEAR MIN-MAX" + usage},
        {atWith({"--ids", "--shiny", "3f6a3d8a"}), "--shiny goes with --ids YEAR MIN-MAX" + usage},
        {atWith({"--saw-id", "25134"}), "--saw-id goes with --ids beside --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--saw-id", "2"},
         "--saw-id goes with --ids beside --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {atWith({"--ids", "--saw", "PKEP"}),
         "--saw reads a Continue's checks: with --ids, give the trainer ID seen with --saw-id TID" + usage},
        {atWith({"--ids", "--checks", "5"}), "--checks goes without --ids, whose IDs take the place of the checks" + usage},
        {atWith({"--ids", "--saw-id", "70000"}), "'70000' is not a trainer ID: give a whole number from 0 to 65535"},
        {atWith({"--ids", "--saw-id", "1", "--saw-id", "2"}), "--saw-id is given twice" + usage},
        {atWith({"--ids", "--calibrate", "1,1"}), "--calibrate goes with --plan or --saw-id" + usage},
        {atWith({"--ids", "--csv", "--plan", "--saw-id", "1"}),
         "--csv writes one table: give --plan apart from --near and --saw-id" + usage},
        {atWith({"--ids", "2027", "5000-6000"}), "unexpected argument '2027' with --at, which gives the seed" + usage},
        {{"--sids"}, "--sids needs TID PID [PID...]" + usage},
        {{"--sids", "25673"}, "--sids needs a PID after the trainer ID: give --sids TID PID [PID...]" + usage},
        {{"--sids", "25673", "--csv"}, "--sids needs a PID after the trainer ID: give --sids TID PID [PID...]" + usage},
        {{"--sids", "65536", "3f6a3d8a"}, "'65536' is not a trainer ID: give a whole number from 0 to 65535"},
        {{"--sids", "25673", "3f6a3d8a", "3f6a"}, "'3f6a' is not a PID: give 8 hexadecimal digits, with or without 0x"},
        {{"--sids", "25673", "3f6a3d8a", "--csv"}, "--sids goes alone: give --sids TID PID [PID...]" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--idz"}, "unknown option '--idz'" + usage},
    };
    ScopedWorkDir dir;
    for (const Case& c : cases) {
        const ClockRun run = runClock(c.arguments);
        // Every bad input must exit with 2, print nothing on standard output, and print exactly
        // one prefixed line on standard error.
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_EQ(run.err, "tarvex-time: " + c.message + "\n");
    }
    // --shiny may repeat.
    EXPECT_EQ(runClock({"--ids", "2027", "5000-5000", "--shiny", "3f6a3d8a", "--shiny", "3f6a3d8a"}).exitStatus, 0);
}
