// The AVX2 window kernel: vectors of 8 lanes, each lane stepping its own contiguous run of
// windows; each test's lanes are taken out as a bit mask at once, so the masks live in ordinary
// registers and the vector registers hold states.
#include "kernels/window_kernel.h"

#if defined(TARVEX_X86_KERNELS)

#if !defined(__AVX2__)
#error "this kernel needs -mavx2, which kernels/CMakeLists.txt sets for this file alone"
#endif

#include <immintrin.h>

#include "core/generator.h"
#include "kernels/window_kernel_variants.h"
#include "kernels/window_lanes.h"

namespace {

constexpr unsigned laneWidth = 8;

__m256i broadcast(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }

// One bit per lane: bit l is set when lane l is all ones.
inline unsigned laneBits(__m256i lanes) { return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(lanes))); }

// a <= b, unsigned, as all-ones lanes: min(a, b) == a
inline __m256i lessOrEqual(__m256i a, __m256i b) { return _mm256_cmpeq_epi32(_mm256_min_epu32(a, b), a); }

// The at-least minimums are loaded one lower: AVX2 compares "greater than" only.
struct Avx2Vectors {
    using Vector = __m256i;
};
using Vectors = TestVectors<Avx2Vectors>;
using HalfVectors = Vectors::Half;

// state = lcgNext(state)
inline __m256i stepForward(__m256i state)
{
    return _mm256_add_epi32(_mm256_mullo_epi32(state, broadcast(lcgMultiplier)), broadcast(lcgIncrement));
}
// state = lcgPrev(state)
inline __m256i stepBack(__m256i state)
{
    return _mm256_add_epi32(_mm256_mullo_epi32(state, broadcast(lcgInverseMultiplier)), broadcast(lcgInverseIncrement));
}

// passesIvHalf(half, state) in each lane's bit. Masked IV fields lie below 2^31, so the signed
// compare orders them as unsigned values.
template <unsigned AtLeastCount>
inline unsigned passesHalf(__m256i state, const HalfVectors& half)
{
    // (state & equalMask) == equalValue
    __m256i lanes = _mm256_cmpeq_epi32(_mm256_and_si256(state, half.equalMask), half.equalValue);
    for (unsigned f = 0; f < AtLeastCount; ++f) {
        // &= (state & mask) > minimum - 1
        lanes = _mm256_and_si256(lanes, _mm256_cmpgt_epi32(_mm256_and_si256(state, half.masks[f]), half.minimums[f]));
    }
    return laneBits(lanes);
}

// passesPidTests(test, first, second) in each lane's bit.
inline unsigned passesPid(__m256i first, __m256i second, const Vectors& t)
{
    // (first ^ second ^ shinyKey) <= shinyLimit
    __m256i lanes = lessOrEqual(_mm256_xor_si256(_mm256_xor_si256(first, second), t.shinyKey), t.shinyLimit);
    // pid = (second & 0xFFFF0000) | (first >> 16)
    const __m256i pid = _mm256_or_si256(_mm256_and_si256(second, broadcast(0xFFFF0000u)), _mm256_srli_epi32(first, 16));
    // pid >= nature
    lanes = _mm256_and_si256(lanes, lessOrEqual(t.nature, pid));
    // (pid - nature) * inverseOf25 <= natureLimit
    lanes = _mm256_and_si256(
        lanes, lessOrEqual(_mm256_mullo_epi32(_mm256_sub_epi32(pid, t.nature), broadcast(inverseOf25)), t.natureLimit));
    return laneBits(lanes);
}

// The type bits (bits 16, 21, 26) and the power bits (bits 17, 22, 27) of a state gathered into
// bits 29-31 by one multiply each: the shifted copies never overlap, so nothing carries.
// typeBitsOf(state) == typeProduct(state) >> 29, powerBitsOf(state) == powerProduct(state) >> 29.
inline __m256i typeProduct(__m256i state)
{
    return _mm256_mullo_epi32(_mm256_and_si256(state, broadcast(0x04210000u)), broadcast(0x2220u));
}
inline __m256i powerProduct(__m256i state)
{
    return _mm256_mullo_epi32(_mm256_and_si256(state, broadcast(0x08420000u)), broadcast(0x1110u));
}

// passesHiddenPowerTests(test, third, fourth) in each lane's bit, given typeBitsOf(third) and
// powerBitsOf(third) and the products of the fourth state.
inline unsigned passesHiddenPower(__m256i thirdType, __m256i thirdPower, __m256i fourthType, __m256i fourthPower,
                                  const Vectors& t)
{
    const __m256i sixBitsHigh = broadcast(0x38u);
    // pattern = thirdBits | fourthBits << 3, and (pattern - low) <= span
    const __m256i type = _mm256_or_si256(thirdType, _mm256_and_si256(_mm256_srli_epi32(fourthType, 26), sixBitsHigh));
    const __m256i power = _mm256_or_si256(thirdPower, _mm256_and_si256(_mm256_srli_epi32(fourthPower, 26), sixBitsHigh));
    return laneBits(_mm256_and_si256(lessOrEqual(_mm256_sub_epi32(type, t.typeLow), t.typeSpan),
                                     lessOrEqual(_mm256_sub_epi32(power, t.powerLow), t.powerSpan)));
}

template <unsigned ThirdCount, unsigned FourthCount, bool Pid, bool HiddenPower>
struct Avx2Scan {
    // More lanes hide the multiply's latency; the heavier tests need the registers instead.
    static constexpr unsigned vectorCount = Pid || HiddenPower ? 4 : 8;
    static constexpr unsigned laneCount = vectorCount * laneWidth;
    static_assert(laneCount <= maxLanes && laneCount <= 64);

    static ScanResult scan(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                           const PassBuffer& buffer)
    {
        const std::uint32_t laneLength = windowCount / laneCount;
        std::uint32_t laneCounts[laneCount] = {};
        if (laneLength > 0) {
            const std::uint32_t region = laneRegion(buffer, laneCount);
            const std::uint32_t stride = laneStride(buffer, laneCount);
            const Vectors t = loadTestVectors<Avx2Vectors>(test, broadcast, 1);
            alignas(32) std::uint32_t starts[laneCount];
            laneStartStates(firstWindow, laneLength, laneCount, starts);

            // Per vector, before each step: the window's third state, and what the tests already
            // know of the window about to close (its first two states) and of the next one.
            __m256i third[vectorCount];
            unsigned thirdPasses[vectorCount];
            unsigned pidPasses[vectorCount];
            unsigned nextPidPasses[vectorCount];
            __m256i thirdType[vectorCount], thirdPower[vectorCount];
            for (unsigned v = 0; v < vectorCount; ++v) {
                third[v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(starts + v * laneWidth));
                thirdPasses[v] = passesHalf<ThirdCount>(third[v], t.third);
                if constexpr (Pid) {
                    const __m256i second = stepBack(third[v]);
                    pidPasses[v] = passesPid(stepBack(second), second, t);
                    nextPidPasses[v] = passesPid(second, third[v], t);
                }
                if constexpr (HiddenPower) {
                    thirdType[v] = _mm256_srli_epi32(typeProduct(third[v]), 29);
                    thirdPower[v] = _mm256_srli_epi32(powerProduct(third[v]), 29);
                }
            }

            for (std::uint32_t step = 0; step < laneLength; ++step) {
                std::uint64_t passes = 0;  // bit v * 8 + l: lane l of vector v
                for (unsigned v = 0; v < vectorCount; ++v) {
                    const __m256i fourth = stepForward(third[v]);
                    unsigned lanes = thirdPasses[v] & passesHalf<FourthCount>(fourth, t.fourth);
                    if constexpr (Pid) {
                        lanes &= pidPasses[v];
                        pidPasses[v] = nextPidPasses[v];
                        nextPidPasses[v] = passesPid(third[v], fourth, t);
                    }
                    if constexpr (HiddenPower) {
                        const __m256i fourthType = typeProduct(fourth);
                        const __m256i fourthPower = powerProduct(fourth);
                        lanes &= passesHiddenPower(thirdType[v], thirdPower[v], fourthType, fourthPower, t);
                        thirdType[v] = _mm256_srli_epi32(fourthType, 29);
                        thirdPower[v] = _mm256_srli_epi32(fourthPower, 29);
                    }
                    passes |= std::uint64_t{lanes} << (v * laneWidth);
                    thirdPasses[v] = passesHalf<ThirdCount>(fourth, t.third);
                    third[v] = fourth;
                }
                if (passes == 0) [[likely]] {
                    continue;
                }
                alignas(32) std::uint32_t laneStates[laneCount];
                for (unsigned v = 0; v < vectorCount; ++v) {
                    _mm256_store_si256(reinterpret_cast<__m256i*>(laneStates + v * laneWidth), third[v]);
                }
                if (!noteLanePasses(passes, 0, laneStates, step, laneCounts, region, stride, buffer.scratch)) {
                    return ScanResult{0, true};
                }
            }
        }
        return finishLaneScan(test, firstWindow, windowCount, laneLength, laneCount, buffer, laneCounts);
    }
};

} // namespace

ScanResult scanWindowsAvx2(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                           const PassBuffer& buffer)
{
    if (test.impossible) {
        return ScanResult{0, false};
    }
    return pickKernelVariant<Avx2Scan>(test)(test, firstWindow, windowCount, buffer);
}

#endif
