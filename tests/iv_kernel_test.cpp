// The IV kernels against the IV test of the filters, on random segments and targets: each kernel
// the processor supports must find exactly the windows that pass, in order, with their states.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/filters.h"
#include "core/generator.h"
#include "core/iv_kernel.h"

namespace {

// The windows that pass, straight from the filters' IV test on the window's outputs.
std::vector<IvPass> referencePasses(const SearchCriteria& criteria, std::uint32_t firstWindow, std::uint32_t count)
{
    std::vector<IvPass> passes;
    // The loop reads one output before each step, so it starts one step before the first window;
    // for `firstWindow` 0 the subtraction wraps to 0xFFFFFFFF.
    std::uint32_t state = lcgAdvance(0, firstWindow - 1u);
    for (std::uint32_t offset = 0; offset < count; ++offset) {
        // Each window is a pair of outputs: the one before the step and the one after it. The pass
        // records the offset from `firstWindow` and the state after the step.
        const std::uint16_t third = lcgOutput(state);
        state = lcgNext(state);
        if (passesIvTest(third, lcgOutput(state), criteria)) {
            passes.push_back(IvPass{offset, state});
        }
    }
    return passes;
}

// Loose targets give many passes, tight ones few or none; targets above 31 none at all.
SearchCriteria randomTargets(std::mt19937& random)
{
    SearchCriteria criteria;
    criteria.exactIvs = random() % 3 == 0;
    // Exact searches draw targets from 0..31. At-least searches pick a ceiling, so a ceiling of 4
    // gives loose targets 0..3, while 32 allows targets up to 31.
    const std::uint32_t ceiling = criteria.exactIvs ? 32 : std::array<std::uint32_t, 4>{4, 12, 24, 32}[random() % 4];
    for (std::uint16_t* target : {&criteria.targetIvs.hp, &criteria.targetIvs.attack, &criteria.targetIvs.defense,
                                  &criteria.targetIvs.speed, &criteria.targetIvs.specialAttack,
                                  &criteria.targetIvs.specialDefense}) {
        // One roll in 16 forces 31 and one forces 0, so the extremes turn up often whatever the
        // ceiling.
        const std::uint32_t roll = random() % 16;
        *target = static_cast<std::uint16_t>(roll == 0 ? 31 : roll == 1 ? 0 : random() % ceiling);
        if (criteria.exactIvs && random() % 3 != 0) {
            *target = 0;  // exact zeros keep exact searches from being empty
        }
    }
    // About one round in 40 sets a defense target of 32..131, which makes the criteria impossible
    // and the expected pass list empty.
    if (random() % 40 == 0) {
        criteria.targetIvs.defense = static_cast<std::uint16_t>(32 + random() % 100);
    }
    return criteria;
}

// Tag types that only carry a kernel kind, so the typed suite runs once per kernel.
struct Scalar { static constexpr IvKernelKind kind = IvKernelKind::scalar; };
struct Avx2 { static constexpr IvKernelKind kind = IvKernelKind::avx2; };
struct Avx512 { static constexpr IvKernelKind kind = IvKernelKind::avx512; };

template <typename Kernel>
class IvKernelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A kernel the processor lacks is skipped, not failed.
        if (!ivKernelSupported(Kernel::kind)) {
            GTEST_SKIP() << ivKernelName(Kernel::kind) << " is not supported here";
        }
    }
    // Fills `out` to `capacity`, gives the kernel a scratch buffer of the same size, then shrinks
    // `out` to the count the kernel reports.
    IvScanResult scan(const IvTest& test, std::uint32_t first, std::uint32_t count, std::vector<IvPass>& out,
                      std::uint32_t capacity)
    {
        out.assign(capacity, IvPass{});
        std::vector<IvPass> scratch(capacity);
        const IvScanResult result =
            ivScanFunction(Kernel::kind)(test, first, count, IvPassBuffer{out.data(), scratch.data(), capacity});
        out.resize(result.count);
        return result;
    }
};

using Kernels = ::testing::Types<Scalar, Avx2, Avx512>;
TYPED_TEST_SUITE(IvKernelTest, Kernels);

TYPED_TEST(IvKernelTest, FindsExactlyThePassingWindowsOfRandomSegments)
{
    std::mt19937 random(20261215);
    std::uint64_t totalPasses = 0;
    for (int round = 0; round < 300; ++round) {
        const SearchCriteria criteria = randomTargets(random);
        const std::uint32_t first = static_cast<std::uint32_t>(random());
        // Lengths around the lane counts (64, 128) and well beyond them, rarely a multiple.
        const auto count = static_cast<std::uint32_t>(round % 10 == 0 ? 300000 + random() % 1000 : random() % (round % 2 ? 1500 : 40000));
        const std::vector<IvPass> expected = referencePasses(criteria, first, count);
        std::vector<IvPass> found;
        // A capacity of count + 1 exceeds the most passes a segment can have, so overflow here is
        // a failure.
        const IvScanResult result = this->scan(makeIvTest(criteria), first, count, found, count + 1);
        ASSERT_FALSE(result.overflow);
        ASSERT_EQ(found.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(found[i].offset, expected[i].offset) << "round " << round << ", pass " << i;
            ASSERT_EQ(found[i].state, expected[i].state) << "round " << round << ", pass " << i;
        }
        totalPasses += expected.size();
    }
    // Across 300 rounds, a total above 100000 shows the loose targets really produced passes.
    EXPECT_GT(totalPasses, 100000u);  // the rounds did exercise the reporting path
}

TYPED_TEST(IvKernelTest, ReportsOverflowWhenThePassesExceedTheCapacity)
{
    SearchCriteria open;  // every window passes
    const IvTest test = makeIvTest(open);
    std::vector<IvPass> found;
    // 4099 is not a multiple of the lane counts, so a tail is covered.
    for (const std::uint32_t count : {1000u, 4099u}) {
        // With every window passing, a capacity of count - 1 is one short, so overflow must be
        // flagged; a capacity of count must hold them all.
        EXPECT_TRUE(this->scan(test, 12345, count, found, count - 1).overflow) << count;
        const IvScanResult exact = this->scan(test, 12345, count, found, count);
        EXPECT_FALSE(exact.overflow) << count;
        EXPECT_EQ(exact.count, count);
    }
}

// A target of 32 makes the test impossible in both modes, while 31 keeps it possible.
TEST(IvTest, TargetsAboveThirtyOneCanNeverPass)
{
    SearchCriteria criteria;
    criteria.targetIvs.specialDefense = 32;
    EXPECT_TRUE(makeIvTest(criteria).impossible);
    criteria.exactIvs = true;
    EXPECT_TRUE(makeIvTest(criteria).impossible);
    criteria.targetIvs.specialDefense = 31;
    EXPECT_FALSE(makeIvTest(criteria).impossible);
}

// The best kernel must also report itself as supported.
TEST(IvKernel, TheBestKernelIsSupported) { EXPECT_TRUE(ivKernelSupported(bestIvKernel())); }

} // namespace
