// The AVX-512 IV kernel: 8 vectors of 16 lanes, each lane stepping its own contiguous run of
// windows, so the multiply's latency is hidden and no lane ever needs another lane's state.
#include "core/iv_kernel.h"

#if defined(TARVEX_X86_KERNELS)

#include <array>
#include <immintrin.h>

#include "core/generator.h"

namespace {

constexpr unsigned vectorCount = 8;
constexpr unsigned laneWidth = 16;
constexpr unsigned laneCount = vectorCount * laneWidth;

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
template <unsigned AtLeastCount>
inline __mmask16 passesHalf(__mmask16 lanes, __m512i state, const HalfVectors& half)
{
    // lanes &= (state & equalMask) == equalValue
    lanes = _mm512_mask_cmpeq_epi32_mask(lanes, _mm512_and_si512(state, half.equalMask), half.equalValue);
    for (unsigned f = 0; f < AtLeastCount; ++f) {
        // lanes &= (state & mask) >= minimum, unsigned
        lanes = _mm512_mask_cmpge_epu32_mask(lanes, _mm512_and_si512(state, half.masks[f]), half.minimums[f]);
    }
    return lanes;
}

template <unsigned PreviousCount, unsigned CurrentCount>
IvScanResult scan(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount, IvPass* passes,
                  std::uint32_t capacity)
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
            previousPasses[v] = passesHalf<PreviousCount>(0xFFFF, states[v], previous);
        }
        const __m512i multiplier = _mm512_set1_epi32(static_cast<int>(lcgMultiplier));
        const __m512i increment = _mm512_set1_epi32(static_cast<int>(lcgIncrement));

        for (std::uint32_t step = 0; step < laneLength; ++step) {
            __mmask16 windowPasses[vectorCount];
            __mmask16 any = 0;
            for (unsigned v = 0; v < vectorCount; ++v) {
                // state = lcgNext(state)
                states[v] = _mm512_add_epi32(_mm512_mullo_epi32(states[v], multiplier), increment);
                // window passes = previous half passed on the last state and current half on this one
                windowPasses[v] = passesHalf<CurrentCount>(previousPasses[v], states[v], current);
                previousPasses[v] = passesHalf<PreviousCount>(0xFFFF, states[v], previous);
                any = static_cast<__mmask16>(any | windowPasses[v]);
            }
            if (any == 0) [[likely]] {
                continue;
            }
            for (unsigned v = 0; v < vectorCount; ++v) {
                if (windowPasses[v] == 0) {
                    continue;
                }
                alignas(64) std::uint32_t laneStates[laneWidth];
                _mm512_store_si512(laneStates, states[v]);
                for (unsigned bits = windowPasses[v]; bits != 0; bits &= bits - 1) {
                    const unsigned bit = static_cast<unsigned>(__builtin_ctz(bits));
                    if (result.count == capacity) {
                        result.overflow = true;
                        return result;
                    }
                    passes[result.count++] = IvPass{(v * laneWidth + bit) * laneLength + step, laneStates[bit]};
                }
            }
        }
        sortIvPasses(passes, result.count);
    }
    result.overflow = !scanIvWindowsTail(test, firstWindow, laneCount * laneLength, windowCount, passes, capacity,
                                         result.count);
    return result;
}

template <unsigned PreviousCount>
constexpr std::array<IvScanFunction, 4> scansWith = {scan<PreviousCount, 0>, scan<PreviousCount, 1>,
                                                     scan<PreviousCount, 2>, scan<PreviousCount, 3>};
constexpr std::array<std::array<IvScanFunction, 4>, 4> scans = {scansWith<0>, scansWith<1>, scansWith<2>,
                                                                scansWith<3>};

} // namespace

IvScanResult scanIvWindowsAvx512(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                                 IvPass* passes, std::uint32_t capacity)
{
    if (test.impossible) {
        return IvScanResult{};
    }
    return scans[test.previous.atLeastCount][test.current.atLeastCount](test, firstWindow, windowCount, passes,
                                                                        capacity);
}

#endif
