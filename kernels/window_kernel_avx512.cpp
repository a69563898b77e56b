// The AVX-512 window kernel: vectors of 16 lanes, each lane stepping its own contiguous run of
// windows, the whole window test chained in mask registers.
#include "kernels/window_kernel.h"

#if defined(TARVEX_X86_KERNELS)

#if !defined(__AVX512BW__) || !defined(__AVX512VL__)
#error "this kernel needs -mavx512f -mavx512bw -mavx512vl, which kernels/CMakeLists.txt sets for this file alone"
#endif

// GCC 12 takes the undefined source vector inside its shift intrinsics for an uninitialized
// read; the lanes it means are never used.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#include "core/generator.h"
#include "kernels/window_kernel_variants.h"
#include "kernels/window_lanes.h"

namespace {

constexpr unsigned laneWidth = 16;

__m512i broadcast(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }

struct Avx512Vectors {
    using Vector = __m512i;
};
using Vectors = TestVectors<Avx512Vectors>;
using HalfVectors = Vectors::Half;

// state = lcgNext(state)
inline __m512i stepForward(__m512i state)
{
    return _mm512_add_epi32(_mm512_mullo_epi32(state, broadcast(lcgMultiplier)), broadcast(lcgIncrement));
}
// state = lcgPrev(state)
inline __m512i stepBack(__m512i state)
{
    return _mm512_add_epi32(_mm512_mullo_epi32(state, broadcast(lcgInverseMultiplier)), broadcast(lcgInverseIncrement));
}

// lanes &= passesIvHalf(half, state)
template <unsigned AtLeastCount>
inline __mmask16 passesHalf(__mmask16 lanes, __m512i state, const HalfVectors& half)
{
    // (state & equalMask) == equalValue
    lanes = _mm512_mask_cmpeq_epi32_mask(lanes, _mm512_and_si512(state, half.equalMask), half.equalValue);
    for (unsigned f = 0; f < AtLeastCount; ++f) {
        // (state & mask) >= minimum, unsigned
        lanes = _mm512_mask_cmpge_epu32_mask(lanes, _mm512_and_si512(state, half.masks[f]), half.minimums[f]);
    }
    return lanes;
}

// lanes &= passesPidTests(test, first, second)
inline __mmask16 passesPid(__mmask16 lanes, __m512i first, __m512i second, const Vectors& t)
{
    // (first ^ second ^ shinyKey) <= shinyLimit
    lanes = _mm512_mask_cmple_epu32_mask(lanes, _mm512_ternarylogic_epi32(first, second, t.shinyKey, 0x96),
                                         t.shinyLimit);
    // pid = (second & 0xFFFF0000) | (first >> 16)
    const __m512i pid = _mm512_or_si512(_mm512_and_si512(second, broadcast(0xFFFF0000u)), _mm512_srli_epi32(first, 16));
    // pid >= nature
    lanes = _mm512_mask_cmpge_epu32_mask(lanes, pid, t.nature);
    // (pid - nature) * inverseOf25 <= natureLimit
    return _mm512_mask_cmple_epu32_mask(
        lanes, _mm512_mullo_epi32(_mm512_sub_epi32(pid, t.nature), broadcast(inverseOf25)), t.natureLimit);
}

// The type bits (bits 16, 21, 26) and the power bits (bits 17, 22, 27) of a state gathered into
// bits 29-31 by one multiply each: the shifted copies never overlap, so nothing carries.
// typeBitsOf(state) == typeProduct(state) >> 29, powerBitsOf(state) == powerProduct(state) >> 29.
inline __m512i typeProduct(__m512i state)
{
    return _mm512_mullo_epi32(_mm512_and_si512(state, broadcast(0x04210000u)), broadcast(0x2220u));
}
inline __m512i powerProduct(__m512i state)
{
    return _mm512_mullo_epi32(_mm512_and_si512(state, broadcast(0x08420000u)), broadcast(0x1110u));
}

// lanes &= passesHiddenPowerTests(test, third, fourth), given typeBitsOf(third) and
// powerBitsOf(third) and the products of the fourth state.
inline __mmask16 passesHiddenPower(__mmask16 lanes, __m512i thirdType, __m512i thirdPower, __m512i fourthType,
                                   __m512i fourthPower, const Vectors& t)
{
    const __m512i sixBitsHigh = broadcast(0x38u);
    // pattern = thirdBits | fourthBits << 3, and (pattern - low) <= span
    const __m512i type = _mm512_or_si512(thirdType, _mm512_and_si512(_mm512_srli_epi32(fourthType, 26), sixBitsHigh));
    lanes = _mm512_mask_cmple_epu32_mask(lanes, _mm512_sub_epi32(type, t.typeLow), t.typeSpan);
    const __m512i power =
        _mm512_or_si512(thirdPower, _mm512_and_si512(_mm512_srli_epi32(fourthPower, 26), sixBitsHigh));
    return _mm512_mask_cmple_epu32_mask(lanes, _mm512_sub_epi32(power, t.powerLow), t.powerSpan);
}

template <unsigned ThirdCount, unsigned FourthCount, bool Pid, bool HiddenPower>
struct Avx512Scan {
    // More lanes hide the multiply's latency; the heavier tests need the registers instead.
    static constexpr unsigned vectorCount = Pid || HiddenPower ? 4 : 8;
    static constexpr unsigned laneCount = vectorCount * laneWidth;
    static_assert(laneCount <= maxLanes);

    static ScanResult scan(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                           const PassBuffer& buffer)
    {
        const std::uint32_t laneLength = windowCount / laneCount;
        std::uint32_t laneCounts[laneCount] = {};
        if (laneLength > 0) {
            const std::uint32_t region = laneRegion(buffer, laneCount);
            const std::uint32_t stride = laneStride(buffer, laneCount);
            const Vectors t = loadTestVectors<Avx512Vectors>(test, broadcast, 0);
            alignas(64) std::uint32_t starts[laneCount];
            laneStartStates(firstWindow, laneLength, laneCount, starts);

            // Per vector, before each step: the window's third state, and what the tests already
            // know of the window about to close (its first two states) and of the next one.
            __m512i third[vectorCount];
            __mmask16 thirdPasses[vectorCount];
            __mmask16 pidPasses[vectorCount];      // the closing window's first and second states
            __mmask16 nextPidPasses[vectorCount];  // the next window's
            __m512i thirdType[vectorCount], thirdPower[vectorCount];
            for (unsigned v = 0; v < vectorCount; ++v) {
                third[v] = _mm512_load_si512(starts + v * laneWidth);
                thirdPasses[v] = passesHalf<ThirdCount>(0xFFFF, third[v], t.third);
                if constexpr (Pid) {
                    const __m512i second = stepBack(third[v]);
                    pidPasses[v] = passesPid(0xFFFF, stepBack(second), second, t);
                    nextPidPasses[v] = passesPid(0xFFFF, second, third[v], t);
                }
                if constexpr (HiddenPower) {
                    thirdType[v] = _mm512_srli_epi32(typeProduct(third[v]), 29);
                    thirdPower[v] = _mm512_srli_epi32(powerProduct(third[v]), 29);
                }
            }

            for (std::uint32_t step = 0; step < laneLength; ++step) {
                __mmask16 passes[vectorCount];
                for (unsigned v = 0; v < vectorCount; ++v) {
                    const __m512i fourth = stepForward(third[v]);
                    __mmask16 lanes = passesHalf<FourthCount>(thirdPasses[v], fourth, t.fourth);
                    if constexpr (Pid) {
                        lanes = static_cast<__mmask16>(lanes & pidPasses[v]);
                        pidPasses[v] = nextPidPasses[v];
                        nextPidPasses[v] = passesPid(0xFFFF, third[v], fourth, t);
                    }
                    if constexpr (HiddenPower) {
                        const __m512i fourthType = typeProduct(fourth);
                        const __m512i fourthPower = powerProduct(fourth);
                        lanes = passesHiddenPower(lanes, thirdType[v], thirdPower[v], fourthType, fourthPower, t);
                        thirdType[v] = _mm512_srli_epi32(fourthType, 29);
                        thirdPower[v] = _mm512_srli_epi32(fourthPower, 29);
                    }
                    passes[v] = lanes;
                    thirdPasses[v] = passesHalf<ThirdCount>(0xFFFF, fourth, t.third);
                    third[v] = fourth;
                }
                // Four vectors' lane bits in each 64-bit word: bit b of word w is lane 64 * w + b.
                __mmask64 words[vectorCount / 4];
                for (unsigned w = 0; w < vectorCount / 4; ++w) {
                    words[w] = _mm512_kunpackd(_mm512_kunpackw(passes[4 * w + 3], passes[4 * w + 2]),
                                               _mm512_kunpackw(passes[4 * w + 1], passes[4 * w]));
                }
                __mmask64 any = words[0];
                for (unsigned w = 1; w < vectorCount / 4; ++w) {
                    any |= words[w];
                }
                if (any == 0) [[likely]] {
                    continue;
                }
                alignas(64) std::uint32_t laneStates[laneCount];
                for (unsigned v = 0; v < vectorCount; ++v) {
                    _mm512_store_si512(laneStates + v * laneWidth, third[v]);
                }
                for (unsigned w = 0; w < vectorCount / 4; ++w) {
                    if (!noteLanePasses(words[w], 64 * w, laneStates, step, laneCounts, region, stride, buffer.scratch)) {
                        return ScanResult{0, true};
                    }
                }
            }
        }
        return finishLaneScan(test, firstWindow, windowCount, laneLength, laneCount, buffer, laneCounts);
    }
};

} // namespace

ScanResult scanWindowsAvx512(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const PassBuffer& buffer)
{
    if (test.impossible) {
        return ScanResult{0, false};
    }
    return pickKernelVariant<Avx512Scan>(test)(test, firstWindow, windowCount, buffer);
}

#endif
