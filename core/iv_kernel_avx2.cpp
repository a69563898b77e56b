// The AVX2 IV kernel: 8 vectors of 8 lanes, each lane stepping its own contiguous run of windows,
// so the multiply's latency is hidden and no lane ever needs another lane's state.
#include "core/iv_kernel.h"

#if defined(TARVEX_X86_KERNELS)

#if !defined(__AVX2__)
#error "this kernel needs -mavx2, which core/CMakeLists.txt sets for this file alone"
#endif

#include <immintrin.h>

#include "core/generator.h"
#include "core/iv_kernel_table.h"

namespace {

// 64 lanes in all, and orderLanePasses' count array holds at most maxIvLanes + 1 entries.
constexpr unsigned vectorCount = 8;
constexpr unsigned laneWidth = 8;
constexpr unsigned laneCount = vectorCount * laneWidth;
static_assert(laneCount <= maxIvLanes);

struct HalfVectors {
    __m256i equalMask, equalValue;
    __m256i masks[3], minimumsBelow[3];  // minimum - 1: the compare is "greater than"
};

HalfVectors loadHalf(const IvHalfTest& half)
{
    HalfVectors v;
    v.equalMask = _mm256_set1_epi32(static_cast<int>(half.equalMask));
    v.equalValue = _mm256_set1_epi32(static_cast<int>(half.equalValue));
    for (unsigned f = 0; f < 3; ++f) {
        v.masks[f] = _mm256_set1_epi32(static_cast<int>(half.atLeastMasks[f]));
        // atLeastMinimums defaults to 1, so unused fields give 0 here. Because fields stay below
        // 2^31, x > m - 1 is the same as x >= m.
        v.minimumsBelow[f] = _mm256_set1_epi32(static_cast<int>(half.atLeastMinimums[f] - 1u));
    }
    return v;
}

// passesIvHalf in every lane, as all-ones / all-zero lanes. Masked fields stay below 2^31, so the
// signed compare orders them like unsigned values.
template <bool Equal, unsigned AtLeastCount>
inline __m256i passesHalf(__m256i state, const HalfVectors& half)
{
    // All-ones when the half has no equality, so a half with no compares passes every lane.
    __m256i lanes = _mm256_set1_epi32(-1);
    if constexpr (Equal) {
        // lanes = (state & equalMask) == equalValue
        lanes = _mm256_cmpeq_epi32(_mm256_and_si256(state, half.equalMask), half.equalValue);
    }
    for (unsigned f = 0; f < AtLeastCount; ++f) {
        // lanes &= (state & mask) > minimum - 1
        lanes = _mm256_and_si256(lanes,
                                 _mm256_cmpgt_epi32(_mm256_and_si256(state, half.masks[f]), half.minimumsBelow[f]));
    }
    return lanes;
}

template <bool PreviousEqual, unsigned PreviousCount, bool CurrentEqual, unsigned CurrentCount>
struct Avx2Scan {
    static IvScanResult scan(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const IvPassBuffer& buffer)
    {
        IvScanResult result;
        // The windows split into 64 equal runs, and the remainder goes to the scalar tail. For
        // example, 1000 windows give laneLength 15: lanes cover offsets 0..959 and the tail covers
        // 960..999.
        const std::uint32_t laneLength = windowCount / laneCount;
        // With fewer than 64 windows, the whole scan is the tail.
        if (laneLength > 0) {
            const HalfVectors previous = loadHalf(test.previous);
            const HalfVectors current = loadHalf(test.current);
            // Lane l starts at the state before its first window, firstWindow + l * laneLength.
            alignas(32) std::uint32_t starts[laneCount];
            const LcgJump laneJump = lcgJumpOf(laneLength);
            // The state at position firstWindow - 1; when firstWindow is 0, the unsigned
            // subtraction wraps to position 2^32 - 1.
            starts[0] = lcgAdvance(0, firstWindow - 1u);
            for (unsigned lane = 1; lane < laneCount; ++lane) {
                // Each lane's start is the previous lane's start advanced laneLength positions.
                starts[lane] = applyJump(laneJump, starts[lane - 1]);
            }
            __m256i states[vectorCount];
            __m256i previousPasses[vectorCount];
            for (unsigned v = 0; v < vectorCount; ++v) {
                states[v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(starts + v * laneWidth));
                // previousPasses holds the previous-half result for the state just before each
                // lane's next window.
                previousPasses[v] = passesHalf<PreviousEqual, PreviousCount>(states[v], previous);
            }
            const __m256i multiplier = _mm256_set1_epi32(static_cast<int>(lcgMultiplier));
            const __m256i increment = _mm256_set1_epi32(static_cast<int>(lcgIncrement));
            IvPass* const found = buffer.scratch;

            const __m256i inverseMultiplier = _mm256_set1_epi32(static_cast<int>(lcgInverseMultiplier));
            const __m256i inverseIncrement = _mm256_set1_epi32(static_cast<int>(lcgInverseIncrement));

            for (std::uint32_t step = 0; step < laneLength; ++step) {
                __m256i any = _mm256_setzero_si256();
                for (unsigned v = 0; v < vectorCount; ++v) {
                    // state = lcgNext(state)
                    states[v] = _mm256_add_epi32(_mm256_mullo_epi32(states[v], multiplier), increment);
                    // any |= previous half passed on the last state and current half passes on this one
                    any = _mm256_or_si256(
                        any, _mm256_and_si256(previousPasses[v], passesHalf<CurrentEqual, CurrentCount>(states[v], current)));
                    // This must come after the use above, so the next step sees this state as its
                    // previous one.
                    previousPasses[v] = passesHalf<PreviousEqual, PreviousCount>(states[v], previous);
                }
                // testz is true only when no lane in any of the eight vectors passed.
                if (_mm256_testz_si256(any, any)) [[likely]] {
                    continue;
                }
                // Rare: find the lanes again, the last state recomputed with lcgPrev.
                for (unsigned v = 0; v < vectorCount; ++v) {
                    // previousPasses already holds this state's result, so the earlier state is
                    // recomputed with the inverse step rather than kept.
                    const __m256i last =
                        _mm256_add_epi32(_mm256_mullo_epi32(states[v], inverseMultiplier), inverseIncrement);
                    const __m256i windowPasses =
                        _mm256_and_si256(passesHalf<PreviousEqual, PreviousCount>(last, previous),
                                         passesHalf<CurrentEqual, CurrentCount>(states[v], current));
                    // one bit per lane
                    unsigned bits = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(windowPasses)));
                    if (bits == 0) {
                        continue;
                    }
                    alignas(32) std::uint32_t laneStates[laneWidth];
                    _mm256_store_si256(reinterpret_cast<__m256i*>(laneStates), states[v]);
                    for (; bits != 0; bits &= bits - 1) {
                        const unsigned bit = static_cast<unsigned>(__builtin_ctz(bits));
                        // On overflow it returns at once, before ordering into `passes` and before
                        // the tail.
                        if (result.count == buffer.capacity) {
                            result.overflow = true;
                            return result;
                        }
                        // `found` is ordered by step, then vector, then bit, so each lane's passes
                        // ascend; the offset is lane * laneLength + step.
                        found[result.count++] = IvPass{(v * laneWidth + bit) * laneLength + step, laneStates[bit]};
                    }
                }
            }
            // The tail's offsets lie beyond every lane's, so appending them after this ordering
            // keeps `passes` ascending.
            orderLanePasses(found, result.count, laneLength, laneCount, buffer.passes);
        }
        result.overflow = !scanIvWindowsTail(test, firstWindow, laneCount * laneLength, windowCount, buffer.passes,
                                             buffer.capacity, result.count);
        return result;
    }
};

} // namespace

IvScanResult scanIvWindowsAvx2(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                               const IvPassBuffer& buffer)
{
    if (test.impossible) {
        return IvScanResult{};
    }
    // The variant is chosen per call from the test's shape, so compares that cannot fail are
    // compiled out.
    return pickIvKernelVariant<Avx2Scan>(test)(test, firstWindow, windowCount, buffer);
}

#endif
