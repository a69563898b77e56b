// The ID kernels: the wishes compiled into the ID test against the wishes as written, and every
// ID kernel of the table against the plain reference, seed by seed (one typed suite), on delays
// with many passes and with none.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "checks/trainer_ids.h"
#include "kernels/id_kernel.h"
#include "support/id_wishes.h"

#include "every_kernel.h"

namespace {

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

} // namespace

TEST(IdTest, IsTheWishesAsWritten)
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
class EveryIdKernel : public EveryKernelOf<IdKernel, idKernels> {};

INSTANTIATE_TEST_SUITE_P(Table, EveryIdKernel, ::testing::ValuesIn(kernelNames(idKernels())), kernelName);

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

