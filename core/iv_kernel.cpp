// Building the IV test from the criteria, and picking the IV kernel once from what the processor
// supports.
#include "core/iv_kernel.h"

#include <bit>
#include <initializer_list>

// Each target is a 5-bit field: HP, Attack and Defense go into the previous half at shifts 16, 21
// and 26, and Speed, Special Attack and Special Defense into the current half. With three fields
// per half, atLeastCount never exceeds 3. For example, a non-exact Attack target of 20 adds mask
// 31 << 21 with minimum 20 << 21.
IvTest makeIvTest(const SearchCriteria& criteria)
{
    IvTest test;
    const IvSet& t = criteria.targetIvs;
    const auto addField = [&](IvHalfTest& half, std::uint16_t target, unsigned shift) {
        const std::uint32_t mask = 31u << shift;
        // The remaining fields are still folded in, but scans and ivPassProbability check
        // `impossible` first.
        if (target > 31u) {
            test.impossible = true;
        } else if (criteria.exactIvs || target == 31u) {
            // An at-least 31 is an equality; an equality folds into one masked compare.
            half.equalMask |= mask;
            half.equalValue |= std::uint32_t{target} << shift;
        } else if (target != 0u) {
            half.atLeastMasks[half.atLeastCount] = mask;
            half.atLeastMinimums[half.atLeastCount] = std::uint32_t{target} << shift;
            ++half.atLeastCount;
        }
    };
    addField(test.previous, t.hp, 16);
    addField(test.previous, t.attack, 21);
    addField(test.previous, t.defense, 26);
    addField(test.current, t.speed, 16);
    addField(test.current, t.specialAttack, 21);
    addField(test.current, t.specialDefense, 26);
    return test;
}

// starts[lane + 1] first counts the passes of each lane, and the prefix sum then turns
// starts[lane] into that lane's first index in `ordered`. Every offset / laneLength must be below
// laneCount. For example, with laneLength 100, offset 250 belongs to lane 2.
void orderLanePasses(const IvPass* found, std::uint32_t count, std::uint32_t laneLength, unsigned laneCount,
                     IvPass* ordered)
{
    // A counting sort by lane: linear, and stable, so each lane's order is kept.
    std::uint32_t starts[maxIvLanes + 1] = {};
    for (std::uint32_t i = 0; i < count; ++i) {
        ++starts[found[i].offset / laneLength + 1];
    }
    for (unsigned lane = 1; lane <= laneCount; ++lane) {
        starts[lane] += starts[lane - 1];
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        ordered[starts[found[i].offset / laneLength]++] = found[i];
    }
}

// Each equality bit halves the share. An at-least field with minimum m leaves (32 - m) of its 32
// values, so a minimum of 20 gives 12/32.
double ivPassProbability(const IvTest& test)
{
    if (test.impossible) {
        return 0.0;
    }
    double probability = 1.0;
    for (const IvHalfTest* half : {&test.previous, &test.current}) {
        for (int bit = 0; bit < 32; ++bit) {
            if ((half->equalMask >> bit) & 1u) {
                probability /= 2.0;
            }
        }
        for (std::uint32_t f = 0; f < half->atLeastCount; ++f) {
            // The mask's lowest set bit is the field's shift, which brings the minimum back to
            // 0..31.
            const int shift = std::countr_zero(half->atLeastMasks[f]);
            probability *= (32.0 - (half->atLeastMinimums[f] >> shift)) / 32.0;
        }
    }
    return probability;
}

bool ivKernelSupported(IvKernelKind kind)
{
    switch (kind) {
    case IvKernelKind::scalar: return true;
#if defined(TARVEX_X86_KERNELS)
    case IvKernelKind::avx2: return __builtin_cpu_supports("avx2");
    case IvKernelKind::avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
#else
    case IvKernelKind::avx2:
    case IvKernelKind::avx512: return false;
#endif
    }
    // Reached only for a value outside the enum's three kinds.
    return false;
}

IvKernelKind bestIvKernel()
{
    // The static local is initialised once, on the first call, trying AVX-512 before AVX2 and
    // falling back to scalar.
    static const IvKernelKind best = [] {
        for (const IvKernelKind kind : {IvKernelKind::avx512, IvKernelKind::avx2}) {
            if (ivKernelSupported(kind)) {
                return kind;
            }
        }
        return IvKernelKind::scalar;
    }();
    return best;
}

IvScanFunction ivScanFunction(IvKernelKind kind)
{
    switch (kind) {
#if defined(TARVEX_X86_KERNELS)
    case IvKernelKind::avx2: return scanIvWindowsAvx2;
    case IvKernelKind::avx512: return scanIvWindowsAvx512;
#else
    case IvKernelKind::avx2:
    case IvKernelKind::avx512: break;
#endif
    case IvKernelKind::scalar: break;
    }
    // The vector kinds land here when this build has no x86 kernels.
    return scanIvWindowsScalar;
}

const char* ivKernelName(IvKernelKind kind)
{
    switch (kind) {
    case IvKernelKind::scalar: return "scalar";
    case IvKernelKind::avx2: return "avx2";
    case IvKernelKind::avx512: return "avx512";
    }
    return "?";
}
