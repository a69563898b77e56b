// The window test and the window kernels against the literal tests of the filters: the compiled
// test on random windows, and every kernel this processor supports on random segments and
// criteria of every kind, each finding exactly the windows that pass, in order, with their states.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/filters.h"
#include "core/generator.h"
#include "core/spread.h"
#include "kernels/window_kernel.h"
#include "kernels/window_predicate.h"

#include "every_kernel.h"

namespace {

// The windows of a segment that pass, straight from the filters' tests on the decoded window.
std::vector<WindowPass> referencePasses(const SearchCriteria& criteria, std::uint32_t firstWindow, std::uint32_t count)
{
    std::vector<WindowPass> passes;
    std::uint32_t state = lcgStateAt(firstWindow);
    for (std::uint32_t offset = 0; offset < count; ++offset, state = lcgNext(state)) {
        if (passesLiteralTests(criteria, outputsOf(windowEndingAt(state)))) {
            passes.push_back(WindowPass{offset, state});
        }
    }
    return passes;
}

// Criteria of every kind, cycling through them: none, each filter alone, and mixtures; IV
// targets exact or at least; now and then a value no window can meet. Shininess, nature and
// Hidden Power are mostly those of the planted window, so that rare filters still pass there.
SearchCriteria randomCriteria(std::mt19937& random, unsigned round, const WindowStates& planted)
{
    SearchCriteria c;
    const std::uint32_t pid = spreadPid(lcgOutput(planted.first), lcgOutput(planted.second));
    const IvSet plantedIvs = spreadIvs(lcgOutput(planted.third), lcgOutput(planted.fourth));
    const bool plant = random() % 4 != 0;
    const unsigned kind = round % 8;
    const bool ivs = kind >= 4 || kind == 1;
    if (ivs) {
        c.exactIvs = random() % 3 == 0;
        const std::uint32_t ceiling = c.exactIvs ? 32 : std::array<std::uint32_t, 4>{4, 12, 24, 32}[random() % 4];
        const std::uint16_t* own = &plantedIvs.hp;
        std::uint16_t* targets = &c.targetIvs.hp;
        for (int i = 0; i < 6; ++i) {
            const std::uint32_t roll = random() % 16;
            targets[i] = static_cast<std::uint16_t>(roll == 0 ? 31 : roll == 1 ? 0 : random() % ceiling);
            if (c.exactIvs && random() % 3 != 0) {
                targets[i] = 0;  // exact zeros keep exact searches from being empty
            }
            if (plant) {
                targets[i] = c.exactIvs ? own[i] : static_cast<std::uint16_t>(std::min<std::uint32_t>(targets[i], own[i]));
            }
        }
    }
    if (kind == 2 || kind == 5 || kind == 7) {
        c.shiny = true;
        c.trainerId = static_cast<std::uint16_t>(random());
        c.secretId = plant ? static_cast<std::uint16_t>((pid & 0xFFFFu) ^ (pid >> 16) ^ c.trainerId ^ (random() % 8))
                           : static_cast<std::uint16_t>(random());
    }
    if (kind == 3 || kind == 6 || kind == 7 || random() % 4 == 0) {
        c.nature = static_cast<std::int32_t>(plant ? natureIndex(pid) : random() % 25);
    }
    if (kind == 1 || kind == 6 || kind == 7 || random() % 4 == 0) {
        c.minHiddenPower = plant ? static_cast<std::uint16_t>(30 + random() % (hiddenPowerPower(plantedIvs) - 29))
                                 : static_cast<std::uint16_t>(30 + random() % 41);
        c.hiddenPowerTypeIndex = random() % 3 == 0 ? -1
                                 : plant           ? static_cast<std::int32_t>(hiddenPowerType(plantedIvs))
                                                   : static_cast<std::int32_t>(random() % 16);
    }
    switch (random() % 60) {
    case 0: c.targetIvs.defense = static_cast<std::uint16_t>(32 + random() % 100); break;
    case 1: c.nature = 25 + static_cast<std::int32_t>(random() % 100); break;
    case 2: c.minHiddenPower = static_cast<std::uint16_t>(71 + random() % 100); break;
    case 3: c.minHiddenPower = 50; c.hiddenPowerTypeIndex = 16; break;
    case 4: c.minHiddenPower = 29; c.hiddenPowerTypeIndex = 3; break;  // no Hidden Power test at all
    default: break;
    }
    return c;
}

std::string describe(const SearchCriteria& c)
{
    std::ostringstream text;
    const IvSet& t = c.targetIvs;
    text << (c.exactIvs ? "exact " : "at least ") << t.hp << "/" << t.attack << "/" << t.defense << "/" << t.speed << "/"
         << t.specialAttack << "/" << t.specialDefense << ", nature " << c.nature << ", shiny " << c.shiny << " "
         << c.trainerId << "/" << c.secretId << ", Hidden Power " << c.minHiddenPower << " type "
         << c.hiddenPowerTypeIndex;
    return text.str();
}

} // namespace

TEST(WindowTest, AgreesWithTheLiteralTestsOnRandomWindows)
{
    std::mt19937 random(11);
    std::uint64_t passes = 0;
    for (unsigned round = 0; round < 4000; ++round) {
        const SearchCriteria criteria =
            randomCriteria(random, round, windowEndingAt(static_cast<std::uint32_t>(random())));
        const WindowTest test = compileWindowTest(criteria);
        // Windows of random states, and windows that were made to pass the PID tests.
        for (int i = 0; i < 200; ++i) {
            const WindowStates w = windowEndingAt(static_cast<std::uint32_t>(random()));
            ASSERT_EQ(passesWindowTest(test, w), passesLiteralTests(criteria, outputsOf(w))) << describe(criteria);
            passes += passesLiteralTests(criteria, outputsOf(w));
        }
    }
    EXPECT_GT(passes, 10000u);
}

TEST(WindowTest, HiddenPowerRangesHoldExactlyTheAdmittedPatterns)
{
    for (std::uint16_t minimum = 30; minimum <= 71; ++minimum) {
        for (std::int32_t type = -1; type <= 16; ++type) {
            SearchCriteria criteria;
            criteria.minHiddenPower = minimum;
            criteria.hiddenPowerTypeIndex = type;
            const WindowTest test = compileWindowTest(criteria);
            bool any = false;
            for (std::uint32_t power = 0; power < 64; ++power) {
                for (std::uint32_t typeBits = 0; typeBits < 64; ++typeBits) {
                    // IVs whose bit 0 follows typeBits and bit 1 follows power.
                    const auto iv = [&](unsigned b) {
                        return static_cast<std::uint16_t>(((typeBits >> b) & 1u) | ((power >> b) & 1u) << 1);
                    };
                    const IvSet ivs{iv(0), iv(1), iv(2), iv(3), iv(4), iv(5)};
                    const bool admitted = passesPidAndHiddenPowerTests(0, ivs, criteria);
                    const std::uint32_t third = std::uint32_t{ivs.hp} << 16 | std::uint32_t{ivs.attack} << 21 |
                                                std::uint32_t{ivs.defense} << 26;
                    const std::uint32_t fourth = std::uint32_t{ivs.speed} << 16 | std::uint32_t{ivs.specialAttack} << 21 |
                                                 std::uint32_t{ivs.specialDefense} << 26;
                    ASSERT_EQ(!test.impossible && passesHiddenPowerTests(test, third, fourth), admitted)
                        << "minimum " << minimum << ", type " << type << ", patterns " << typeBits << "/" << power;
                    any = any || admitted;
                }
            }
            EXPECT_EQ(test.impossible, !any) << "minimum " << minimum << ", type " << type;
        }
    }
}

namespace {

// One suite, run against every kernel of the table.
class EveryKernel : public EveryKernelOf<WindowKernel, windowKernels> {
protected:
    ScanResult scan(const SearchCriteria& criteria, std::uint32_t first, std::uint32_t count,
                    std::vector<WindowPass>& out, std::uint32_t capacity)
    {
        out.assign(capacity, WindowPass{});
        std::vector<WindowPass> scratch(capacity + scratchPadding);
        const ScanResult result =
            kernel().scan(compileWindowTest(criteria), first, count, PassBuffer{out.data(), scratch.data(), capacity});
        out.resize(result.count);
        return result;
    }
};

INSTANTIATE_TEST_SUITE_P(Table, EveryKernel, ::testing::ValuesIn(kernelNames(windowKernels())), kernelName);

} // namespace

TEST_P(EveryKernel, FindsExactlyThePassingWindowsOfRandomSegments)
{
    std::mt19937 random(20261216);
    std::uint64_t totalPasses = 0;
    unsigned roundsWithPasses[8] = {};
    for (unsigned round = 0; round < 480; ++round) {
        const auto first = static_cast<std::uint32_t>(random());
        // Lengths around the lane counts (32 .. 128) and well beyond them, rarely a multiple.
        const auto count = static_cast<std::uint32_t>(round % 12 == 0   ? 200000 + random() % 1000
                                                      : round % 2 == 0 ? random() % 1500
                                                                       : random() % 40000);
        const std::uint32_t planted = first + (count != 0 ? static_cast<std::uint32_t>(random()) % count : 0);
        const SearchCriteria criteria = randomCriteria(random, round, windowEndingAt(lcgStateAt(planted)));
        const std::vector<WindowPass> expected = referencePasses(criteria, first, count);
        std::vector<WindowPass> found;
        const ScanResult result = scan(criteria, first, count, found, count + 1);
        ASSERT_FALSE(result.overflow);
        ASSERT_EQ(found.size(), expected.size()) << "round " << round << ": " << describe(criteria);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(found[i].offset, expected[i].offset) << "round " << round << ", pass " << i;
            ASSERT_EQ(found[i].state, expected[i].state) << "round " << round << ", pass " << i;
        }
        totalPasses += expected.size();
        roundsWithPasses[round % 8] += !expected.empty();
    }
    EXPECT_GT(totalPasses, 100000u);
    for (const unsigned rounds : roundsWithPasses) {
        EXPECT_GT(rounds, 10u);  // every kind of criteria did reach the reporting path
    }
}

TEST_P(EveryKernel, ReportsOverflowWhenThePassesExceedTheCapacity)
{
    const SearchCriteria open;  // every window passes
    std::vector<WindowPass> found;
    // 4096 windows a buffer of 4095 cannot hold: a kernel of 64 lanes then has lanes of 64 windows
    // and regions of 63 passes, so a lane fills before the buffer does.
    for (const std::uint32_t count : {1000u, 4096u, 4099u}) {
        EXPECT_TRUE(scan(open, 12345, count, found, count - 1).overflow) << count;
        const ScanResult exact = scan(open, 12345, count, found, count);
        EXPECT_FALSE(exact.overflow) << count;
        EXPECT_EQ(exact.count, count);
    }
}
