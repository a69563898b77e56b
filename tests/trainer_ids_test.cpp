// A new game's IDs: the worked examples, the secret IDs that make shinies shiny, the wishes
// compiled into the ID test against the wishes as written, every ID kernel against the plain
// reference (one typed suite), and the search, threaded and in slices, against the plain loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "checks/trainer_ids.h"
#include "clock/id_search.h"
#include "kernels/id_kernel.h"

namespace {

constexpr std::uint32_t spreadPid = 0x3f6a3d8a;

std::vector<IdPass> referencePasses(const IdWishes& wishes, std::uint16_t low)
{
    std::vector<IdPass> passes(idSeedsPerLow);
    passes.resize(scanIdSeedsReference(wishes, low, passes.data()));
    return passes;
}

// The plain reference is slow: each kernel's test reads what it gave once.
template <typename Key, typename Make>
const auto& once(std::map<Key, decltype(std::declval<Make>()())>& cache, const Key& key, Make make)
{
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
std::vector<WishCase> wishCases()
{
    const IdWishes ids = [] {
        const TrainerIds own = newGameIds(0x8705028b);
        return IdWishes{own.trainerId, std::nullopt, {}};
    }();
    return {
        {"trainer id", ids},
        {"secret id", IdWishes{std::nullopt, 8399, {}}},
        {"both ids", IdWishes{25673, 8399, {}}},
        {"one shiny", IdWishes{std::nullopt, std::nullopt, {spreadPid}}},
        {"shiny and trainer id", IdWishes{25673, std::nullopt, {spreadPid}}},
        // Two PIDs whose halves agree but in the low three bits: both shiny at once.
        {"two shinies", IdWishes{std::nullopt, std::nullopt, {spreadPid, spreadPid ^ 0x00000005u}}},
        // Two PIDs no IDs make shiny together, and IDs that make the PID not shiny.
        {"two shinies never", IdWishes{std::nullopt, std::nullopt, {spreadPid, spreadPid ^ 0x00000100u}}},
        {"ids never shiny", IdWishes{25673, 0, {spreadPid}}},
    };
}

} // namespace

TEST(TrainerIds, TheWorkedExamplesHold)
{
    // Seed 8705028b: its second MT19937 output is 20cf6449.
    EXPECT_EQ(newGameIds(0x8705028b), (TrainerIds{25673, 8399}));
    EXPECT_EQ(idsOfOutput(0x20cf6449), (TrainerIds{25673, 8399}));
    // Trainer ID 25673 and PID 3f6a3d8a: X = 26281, the secret IDs 26280..26287.
    const std::vector<std::uint32_t> one{spreadPid};
    EXPECT_EQ(shinySecretIds(25673, one),
              (std::vector<std::uint16_t>{26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}));
    EXPECT_TRUE(makesShiny(TrainerIds{25673, 26287}, spreadPid));
    EXPECT_FALSE(makesShiny(TrainerIds{25673, 26288}, spreadPid));
    EXPECT_FALSE(makesShiny(TrainerIds{25673, 8399}, spreadPid));
}

TEST(TrainerIds, SecretIdsNarrowWithEveryShinyOwned)
{
    struct Case {
        std::vector<std::uint32_t> pids;
        std::vector<std::uint16_t> secretIds;
    };
    const Case cases[] = {
        {{}, {}},
        // X = 25673 ^ 3 = 25674: X ^ k ascending, whatever X's low bits.
        {{0x00000003}, {25672, 25673, 25674, 25675, 25676, 25677, 25678, 25679}},
        // X1 = 26281 and X2 = 26281 ^ 2 give the same eight.
        {{spreadPid, spreadPid ^ 2u}, {26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}},
        // X2 = 26281 ^ 12 = 26277 gives 26272..26279: none in common.
        {{spreadPid, spreadPid ^ 12u}, {}},
        // Three shinies, all of trainer 25673: the intersection stays.
        {{spreadPid, spreadPid ^ 0x00010001u, spreadPid ^ 7u}, {26280, 26281, 26282, 26283, 26284, 26285, 26286, 26287}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shinySecretIds(25673, c.pids), c.secretIds) << c.pids.size() << " PIDs";
    }
}

TEST(TrainerIds, TheCompiledTestIsTheWishesAsWritten)
{
    std::mt19937 random(38);
    for (const WishCase& c : wishCases()) {
        const IdTest test = compileIdTest(c.wishes);
        for (int i = 0; i < 20000; ++i) {
            // Outputs near the wishes' own values, and random ones.
            std::uint32_t output = static_cast<std::uint32_t>(random());
            if (i % 2 == 0) {
                output = (c.wishes.secretId.value_or(8399) ^ static_cast<std::uint32_t>(random() % 16)) << 16 |
                         c.wishes.trainerId.value_or(25673);
            }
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
        if (!kernel().supported()) {
            GTEST_SKIP() << kernel().name << " is not supported here";
        }
    }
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
        for (const std::uint16_t low : {std::uint16_t{0x028b}, std::uint16_t{0}, std::uint16_t{0xffff}, std::uint16_t{5027}}) {
            const std::vector<IdPass>& expected =
                once(references, std::pair{std::string(c.name), low}, [&] { return referencePasses(c.wishes, low); });
            const std::uint32_t count = kernel().scan(compileIdTest(c.wishes), low, found.data());
            ASSERT_EQ(count, expected.size()) << c.name << ", low " << low;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(found[i].seed, expected[i].seed) << c.name << ", low " << low << ", pass " << i;
                ASSERT_EQ(found[i].output, expected[i].output) << c.name << ", low " << low << ", pass " << i;
            }
            hits += count;
            emptyScans += count == 0;
        }
    }
    EXPECT_GT(hits, 4u);        // the trainer ID of 8705028b among them
    EXPECT_GT(emptyScans, 8u);  // and scans with none, the impossible wishes' at least
}

// Every seed passes a test that asks nothing: each lane and chain reports its own seed, in order.
TEST_P(EveryIdKernel, HandsOutEverySeedOfADelayInOrder)
{
    std::vector<IdPass> found(idSeedsPerLow);
    ASSERT_EQ(kernel().scan(IdTest{}, 0x1234, found.data()), idSeedsPerLow);
    for (std::uint32_t i = 0; i < idSeedsPerLow; i += 97) {
        EXPECT_EQ(found[i].seed, seedOf(i / 24, i % 24, 0x1234)) << i;
        const TrainerIds ids = newGameIds(found[i].seed);
        EXPECT_EQ(found[i].output, static_cast<std::uint32_t>(ids.secretId) << 16 | ids.trainerId) << i;
    }
}

TEST_P(EveryIdKernel, SearchesOnThreadsAndInSlicesAsThePlainLoop)
{
    static std::map<std::string, std::vector<IdSeed>> plainLoops;
    const IdSearchRange range{2027, 5000, 5006};
    for (const WishCase& c : wishCases()) {
        const std::vector<IdSeed>& plain =
            once(plainLoops, std::string(c.name), [&] { return searchIdsPlainly(range, c.wishes); });
        EXPECT_EQ(searchIds(range, c.wishes, kernel(), 3), plain) << c.name;
        IdSearch sliced = startIdSearch(range, c.wishes, kernel());
        int slices = 0;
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
    const std::vector<IdSeed> found = searchIds(range, IdWishes{std::nullopt, std::nullopt, {spreadPid}});
    EXPECT_EQ(seedCount(range), 101u * 256u * 24u);
    ASSERT_EQ(found.size(), 80u);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].ids, newGameIds(found[i].seed));
        EXPECT_TRUE(makesShiny(found[i].ids, spreadPid));
        EXPECT_EQ(seedLowBits(found[i].seed), found[i].delay + 27u);
        if (i > 0) {
            EXPECT_TRUE(found[i - 1].delay < found[i].delay ||
                        (found[i - 1].delay == found[i].delay && found[i - 1].seed < found[i].seed));
        }
    }
}
