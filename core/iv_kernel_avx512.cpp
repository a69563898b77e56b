// The AVX-512 IV kernel: 8 vectors of 16 lanes, each lane stepping its own contiguous run of
// windows, so the multiply's latency is hidden and no lane ever needs another lane's state.
#include "core/iv_kernel.h"

#if defined(TARVEX_X86_KERNELS)

#if !defined(__AVX512BW__)
#error "this kernel needs -mavx512f -mavx512bw -mavx512vl, which core/CMakeLists.txt sets for this file alone"
#endif

#include <immintrin.h>

#include "core/generator.h"
#include "core/iv_kernel_table.h"

namespace {

constexpr unsigned vectorCount = 8;
constexpr unsigned laneWidth = 16;
constexpr unsigned laneCount = vectorCount * laneWidth;
static_assert(laneCount <= maxIvLanes);

struct HalfVectors {
    __m512i equalMask, equalValue;
    __m512i masks[3], minimums[3];
};

HalfVectors loadHalf(const IvHalfTest& half)
{
    HalfVectors v;
    v.equalMask = _mm512_set1_epi32(static_cast<int>(half.equalMask));
    v.equalValue = _mm512_set1_epi32(static_cast<int>(half.equalValue));
    for (unsigned f = 0; f < 3; ++f) {
        v.masks[f] = _mm512_set1_epi32(static_cast<int>(half.atLeastMasks[f]));
        v.minimums[f] = _mm512_set1_epi32(static_cast<int>(half.atLeastMinimums[f]));
    }
    return v;
}

// passesIvHalf in every lane where `lanes` is set.
template <bool Equal, unsigned AtLeastCount>
inline __mmask16 passesHalf(__mmask16 lanes, __m512i state, const HalfVectors& half)
{
    if constexpr (Equal) {
        // lanes &= (state & equalMask) == equalValue
        lanes = _mm512_mask_cmpeq_epi32_mask(lanes, _mm512_and_si512(state, half.equalMask), half.equalValue);
    }
    for (unsigned f = 0; f < AtLeastCount; ++f) {
        // lanes &= (state & mask) >= minimum, unsigned
        lanes = _mm512_mask_cmpge_epu32_mask(lanes, _mm512_and_si512(state, half.masks[f]), half.minimums[f]);
    }
    return lanes;
}

// Sparse: the hot loop only ORs the lanes' results and finds the lanes again when any passed.
// Dense (a pass in most steps): it keeps every lane's result, gathered into two 64-bit masks.
template <bool Dense, bool PreviousEqual, unsigned PreviousCount, bool CurrentEqual, unsigned CurrentCount>
struct Avx512Scan {
    static IvScanResult scan(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const IvPassBuffer& buffer)
    {
        IvScanResult result;
        const std::uint32_t laneLength = windowCount / laneCount;
        if (laneLength > 0) {
            const HalfVectors previous = loadHalf(test.previous);
            const HalfVectors current = loadHalf(test.current);
            // Lane l starts at the state before its first window, firstWindow + l * laneLength.
            alignas(64) std::uint32_t starts[laneCount];
            const LcgJump laneJump = lcgJumpOf(laneLength);
            starts[0] = lcgAdvance(0, firstWindow - 1u);
            for (unsigned lane = 1; lane < laneCount; ++lane) {
                starts[lane] = applyJump(laneJump, starts[lane - 1]);
            }
            __m512i states[vectorCount];
            __mmask16 previousPasses[vectorCount];
            for (unsigned v = 0; v < vectorCount; ++v) {
                states[v] = _mm512_load_si512(starts + v * laneWidth);
                previousPasses[v] = passesHalf<PreviousEqual, PreviousCount>(0xFFFF, states[v], previous);
            }
            const __m512i multiplier = _mm512_set1_epi32(static_cast<int>(lcgMultiplier));
            const __m512i increment = _mm512_set1_epi32(static_cast<int>(lcgIncrement));
            IvPass* const found = buffer.scratch;

            if constexpr (!Dense) {
                const __m512i inverseMultiplier = _mm512_set1_epi32(static_cast<int>(lcgInverseMultiplier));
                const __m512i inverseIncrement = _mm512_set1_epi32(static_cast<int>(lcgInverseIncrement));

                for (std::uint32_t step = 0; step < laneLength; ++step) {
                    __mmask16 any = 0;
                    for (unsigned v = 0; v < vectorCount; ++v) {
                        // state = lcgNext(state)
                        states[v] = _mm512_add_epi32(_mm512_mullo_epi32(states[v], multiplier), increment);
                        // any |= previous half passed on the last state and current half passes on this one
                        any = static_cast<__mmask16>(
                            any | passesHalf<CurrentEqual, CurrentCount>(previousPasses[v], states[v], current));
                        previousPasses[v] = passesHalf<PreviousEqual, PreviousCount>(0xFFFF, states[v], previous);
                    }
                    if (any == 0) [[likely]] {
                        continue;
                    }
                    // Rare: find the lanes again, the last state recomputed with lcgPrev.
                    for (unsigned v = 0; v < vectorCount; ++v) {
                        const __m512i last =
                            _mm512_add_epi32(_mm512_mullo_epi32(states[v], inverseMultiplier), inverseIncrement);
                        const __mmask16 lastPasses = passesHalf<PreviousEqual, PreviousCount>(0xFFFF, last, previous);
                        const __mmask16 windowPasses = passesHalf<CurrentEqual, CurrentCount>(lastPasses, states[v], current);
                        if (windowPasses == 0) {
                            continue;
                        }
                        alignas(64) std::uint32_t laneStates[laneWidth];
                        _mm512_store_si512(laneStates, states[v]);
                        for (unsigned bits = windowPasses; bits != 0; bits &= bits - 1) {
                            const unsigned bit = static_cast<unsigned>(__builtin_ctz(bits));
                            if (result.count == buffer.capacity) {
                                result.overflow = true;
                                return result;
                            }
                            found[result.count++] = IvPass{(v * laneWidth + bit) * laneLength + step, laneStates[bit]};
                        }
                    }
                }
            } else {
                for (std::uint32_t step = 0; step < laneLength; ++step) {
                    __mmask16 windowPasses[vectorCount];
                    for (unsigned v = 0; v < vectorCount; ++v) {
                        // state = lcgNext(state)
                        states[v] = _mm512_add_epi32(_mm512_mullo_epi32(states[v], multiplier), increment);
                        // window passes = previous half passed on the last state, current half on this one
                        windowPasses[v] = passesHalf<CurrentEqual, CurrentCount>(previousPasses[v], states[v], current);
                        previousPasses[v] = passesHalf<PreviousEqual, PreviousCount>(0xFFFF, states[v], previous);
                    }
                    // The 128 lane bits in two 64-bit masks: bit b of word w is lane 64 * w + b.
                    const __mmask64 words[2] = {
                        _mm512_kunpackd(_mm512_kunpackw(windowPasses[3], windowPasses[2]),
                                        _mm512_kunpackw(windowPasses[1], windowPasses[0])),
                        _mm512_kunpackd(_mm512_kunpackw(windowPasses[7], windowPasses[6]),
                                        _mm512_kunpackw(windowPasses[5], windowPasses[4]))};
                    if ((words[0] | words[1]) == 0) [[likely]] {
                        continue;
                    }
                    alignas(64) std::uint32_t laneStates[laneCount];
                    for (unsigned v = 0; v < vectorCount; ++v) {
                        _mm512_store_si512(laneStates + v * laneWidth, states[v]);
                    }
                    for (unsigned w = 0; w < 2; ++w) {
                        for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                            const unsigned lane = 64 * w + static_cast<unsigned>(__builtin_ctzll(bits));
                            if (result.count == buffer.capacity) {
                                result.overflow = true;
                                return result;
                            }
                            found[result.count++] = IvPass{lane * laneLength + step, laneStates[lane]};
                        }
                    }
                }
            }
            orderLanePasses(found, result.count, laneLength, laneCount, buffer.passes);
        }
        result.overflow = !scanIvWindowsTail(test, firstWindow, laneCount * laneLength, windowCount, buffer.passes,
                                             buffer.capacity, result.count);
        return result;
    }
};

template <bool PreviousEqual, unsigned PreviousCount, bool CurrentEqual, unsigned CurrentCount>
using SparseScan = Avx512Scan<false, PreviousEqual, PreviousCount, CurrentEqual, CurrentCount>;
template <bool PreviousEqual, unsigned PreviousCount, bool CurrentEqual, unsigned CurrentCount>
using DenseScan = Avx512Scan<true, PreviousEqual, PreviousCount, CurrentEqual, CurrentCount>;

} // namespace

IvScanResult scanIvWindowsAvx512(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                                 const IvPassBuffer& buffer)
{
    if (test.impossible) {
        return IvScanResult{};
    }
    // Measured: the dense loop wins once about one step in ten has a pass.
    const bool dense = ivPassProbability(test) * laneCount > 0.1;
    return (dense ? pickIvKernelVariant<DenseScan>(test) : pickIvKernelVariant<SparseScan>(test))(
        test, firstWindow, windowCount, buffer);
}

#endif
