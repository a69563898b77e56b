// Compiling the criteria into the window test. The Hidden Power ranges come from the literal
// damage and type functions, evaluated on every bit pattern.
#include "kernels/window_predicate.h"

#include <bit>
#include <initializer_list>

#include "core/spread.h"

namespace {

void addIvField(WindowTest& test, IvHalfTest& half, std::uint16_t target, bool exact, unsigned shift)
{
    // The IV takes 5 bits at `shift` in the state, so the mask isolates just that field.
    const std::uint32_t mask = 31u << shift;
    if (target > 31u) {
        test.impossible = true;  // an IV is at most 31
    } else if (exact || target == 31u) {
        half.equalMask |= mask;
        half.equalValue |= std::uint32_t{target} << shift;
    } else if (target != 0u) {
        // Comparing the masked field to the shifted target orders it like the IV itself: at-least
        // 20 for attack (shift 21) gives mask 31 << 21 and minimum 20 << 21, passing IVs 20..31.
        // Each half gets three calls, so atLeastCount stays at most 3.
        half.atLeastMasks[half.atLeastCount] = mask;
        half.atLeastMinimums[half.atLeastCount] = std::uint32_t{target} << shift;
        ++half.atLeastCount;
    }
}

// IVs whose bit `bit` follows the 6-bit pattern (hp weight 1 .. specialDefense weight 32) and
// whose other bits are 0.
IvSet ivsWithPattern(std::uint32_t pattern, unsigned bit)
{
    // Pattern 0b000101 with bit 1 gives hp 2, defense 2 and every other IV 0.
    const auto iv = [&](unsigned weightBit) { return static_cast<std::uint16_t>(((pattern >> weightBit) & 1u) << bit); };
    return IvSet{iv(0), iv(1), iv(2), iv(3), iv(4), iv(5)};
}

// The smallest range holding every pattern that `admits`; impossible when none does.
template <typename Admits>
PatternRange rangeOf(WindowTest& test, Admits admits)
{
    // A low of 64, which no pattern reaches, marks that none was admitted; because patterns
    // ascend, high ends as the last one admitted.
    std::uint32_t low = 64, high = 0;
    for (std::uint32_t pattern = 0; pattern < 64; ++pattern) {
        if (admits(pattern)) {
            low = pattern < low ? pattern : low;
            high = pattern;
        }
    }
    if (low == 64) {
        test.impossible = true;
        return PatternRange{};
    }
    return PatternRange{low, high - low};
}

} // namespace

WindowTest compileWindowTest(const SearchCriteria& criteria)
{
    WindowTest test;
    const IvSet& t = criteria.targetIvs;
    const bool exact = criteria.exactIvs;
    addIvField(test, test.third, t.hp, exact, 16);
    addIvField(test, test.third, t.attack, exact, 21);
    addIvField(test, test.third, t.defense, exact, 26);
    addIvField(test, test.fourth, t.speed, exact, 16);
    addIvField(test, test.fourth, t.specialAttack, exact, 21);
    addIvField(test, test.fourth, t.specialDefense, exact, 26);

    if (criteria.shiny) {
        test.pidTests = true;
        test.shinyTest = true;
        // The cast keeps the XOR to 16 bits before it moves into the upper half, where the two
        // states' upper halves are compared.
        test.shinyKey = std::uint32_t{static_cast<std::uint16_t>(criteria.trainerId ^ criteria.secretId)} << 16;
        // Passes when the upper halves XOR below 8, whatever the lower halves hold.
        test.shinyLimit = 0x7FFFFu;
    }
    if (criteria.nature >= 0) {
        test.pidTests = true;
        test.natureTest = true;
        // PID mod 25 is below 25, so a larger nature can never match.
        if (criteria.nature > 24) {
            test.impossible = true;
        }
        test.nature = static_cast<std::uint32_t>(criteria.nature);
        test.natureLimit = natureDivisibleLimit;
    }
    if (hasHiddenPowerFilter(criteria)) {
        test.hiddenPowerTests = true;
        test.powerPatterns = rangeOf(test, [&](std::uint32_t pattern) {
            // Power reads bit 1 of each IV and type bit 0, hence the different bit argument to
            // ivsWithPattern.
            return hiddenPowerPower(ivsWithPattern(pattern, 1)) >= criteria.minHiddenPower;
        });
        if (criteria.hiddenPowerTypeIndex >= 0) {
            test.typePatterns = rangeOf(test, [&](std::uint32_t pattern) {
                return hiddenPowerType(ivsWithPattern(pattern, 0)) ==
                       static_cast<std::uint32_t>(criteria.hiddenPowerTypeIndex);
            });
        }
    }
    return test;
}

namespace {

// The share of windows that pass the IV halves.
double ivPassShare(const WindowTest& test)
{
    double share = 1.0;
    for (const IvHalfTest* half : {&test.third, &test.fourth}) {
        // Each bit fixed by an equality halves the share: an exact hp of 31 fixes 5 bits, dividing
        // by 32.
        share /= static_cast<double>(std::uint64_t{1} << std::popcount(half->equalMask));
        for (std::uint32_t f = 0; f < half->atLeastCount; ++f) {
            const int shift = std::countr_zero(half->atLeastMasks[f]);
            // The minimum shifted back gives the target: 20 leaves IVs 20..31, a share of 12/32.
            share *= (32.0 - (half->atLeastMinimums[f] >> shift)) / 32.0;
        }
    }
    return share;
}

} // namespace

double windowPassShare(const WindowTest& test)
{
    if (test.impossible) {
        return 0.0;
    }
    double share = ivPassShare(test);
    if (test.shinyTest) {
        share *= 8.0 / 65536.0;
    }
    if (test.natureTest) {
        share /= 25.0;
    }
    // A range off holds all 64 patterns, giving a factor of 1.
    share *= (test.typePatterns.span + 1) / 64.0 * (test.powerPatterns.span + 1) / 64.0;
    return share;
}
