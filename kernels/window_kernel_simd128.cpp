// The WebAssembly SIMD128 window kernel: vectors of 4 lanes, each lane stepping its own
// contiguous run of windows; each test's lanes are taken out as a bit mask at once, so the masks
// live in ordinary registers and the vector registers hold states. WebAssembly compares unsigned
// 32-bit lanes directly, so the at-least minimums are loaded as they are.
#include "kernels/window_kernel.h"

#if defined(TARVEX_SIMD128_KERNEL)

#if !defined(__wasm_simd128__)
#error "this kernel needs -msimd128, which kernels/CMakeLists.txt sets for this file alone"
#endif

#include <wasm_simd128.h>

#include "core/generator.h"
#include "kernels/window_kernel_variants.h"
#include "kernels/window_lanes.h"

namespace {

constexpr unsigned laneWidth = 4;

v128_t broadcast(std::uint32_t value) { return wasm_u32x4_splat(value); }

// One bit per lane: bit l is set when lane l is all ones.
inline unsigned laneBits(v128_t lanes) { return wasm_i32x4_bitmask(lanes); }

struct Simd128Vectors {
    using Vector = v128_t;
};
using Vectors = TestVectors<Simd128Vectors>;
using HalfVectors = Vectors::Half;

// state = lcgNext(state)
inline v128_t stepForward(v128_t state)
{
    return wasm_i32x4_add(wasm_i32x4_mul(state, broadcast(lcgMultiplier)), broadcast(lcgIncrement));
}
// state = lcgPrev(state)
inline v128_t stepBack(v128_t state)
{
    return wasm_i32x4_add(wasm_i32x4_mul(state, broadcast(lcgInverseMultiplier)), broadcast(lcgInverseIncrement));
}

// passesIvHalf(half, state) in each lane's bit.
template <unsigned AtLeastCount>
inline unsigned passesHalf(v128_t state, const HalfVectors& half)
{
    // (state & equalMask) == equalValue
    v128_t lanes = wasm_i32x4_eq(wasm_v128_and(state, half.equalMask), half.equalValue);
    for (unsigned f = 0; f < AtLeastCount; ++f) {
        // &= (state & mask) >= minimum, unsigned
        lanes = wasm_v128_and(lanes, wasm_u32x4_ge(wasm_v128_and(state, half.masks[f]), half.minimums[f]));
    }
    return laneBits(lanes);
}

// passesPidTests(test, first, second) in each lane's bit.
inline unsigned passesPid(v128_t first, v128_t second, const Vectors& t)
{
    // (first ^ second ^ shinyKey) <= shinyLimit
    v128_t lanes = wasm_u32x4_le(wasm_v128_xor(wasm_v128_xor(first, second), t.shinyKey), t.shinyLimit);
    // pid = (second & 0xFFFF0000) | (first >> 16)
    const v128_t pid = wasm_v128_or(wasm_v128_and(second, broadcast(0xFFFF0000u)), wasm_u32x4_shr(first, 16));
    // pid >= nature
    lanes = wasm_v128_and(lanes, wasm_u32x4_ge(pid, t.nature));
    // (pid - nature) * inverseOf25 <= natureLimit
    lanes = wasm_v128_and(
        lanes, wasm_u32x4_le(wasm_i32x4_mul(wasm_i32x4_sub(pid, t.nature), broadcast(inverseOf25)), t.natureLimit));
    return laneBits(lanes);
}

// The type bits (bits 16, 21, 26) and the power bits (bits 17, 22, 27) of a state gathered into
// bits 29-31 by one multiply each: the shifted copies never overlap, so nothing carries.
// typeBitsOf(state) == typeProduct(state) >> 29, powerBitsOf(state) == powerProduct(state) >> 29.
inline v128_t typeProduct(v128_t state)
{
    return wasm_i32x4_mul(wasm_v128_and(state, broadcast(0x04210000u)), broadcast(0x2220u));
}
inline v128_t powerProduct(v128_t state)
{
    return wasm_i32x4_mul(wasm_v128_and(state, broadcast(0x08420000u)), broadcast(0x1110u));
}

// passesHiddenPowerTests(test, third, fourth) in each lane's bit, given typeBitsOf(third) and
// powerBitsOf(third) and the products of the fourth state.
inline unsigned passesHiddenPower(v128_t thirdType, v128_t thirdPower, v128_t fourthType, v128_t fourthPower,
                                  const Vectors& t)
{
    const v128_t sixBitsHigh = broadcast(0x38u);
    // pattern = thirdBits | fourthBits << 3, and (pattern - low) <= span
    const v128_t type = wasm_v128_or(thirdType, wasm_v128_and(wasm_u32x4_shr(fourthType, 26), sixBitsHigh));
    const v128_t power = wasm_v128_or(thirdPower, wasm_v128_and(wasm_u32x4_shr(fourthPower, 26), sixBitsHigh));
    return laneBits(wasm_v128_and(wasm_u32x4_le(wasm_i32x4_sub(type, t.typeLow), t.typeSpan),
                                  wasm_u32x4_le(wasm_i32x4_sub(power, t.powerLow), t.powerSpan)));
}

template <unsigned ThirdCount, unsigned FourthCount, bool Pid, bool HiddenPower>
struct Simd128Scan {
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
            const Vectors t = loadTestVectors<Simd128Vectors>(test, broadcast, 0);
            alignas(16) std::uint32_t starts[laneCount];
            laneStartStates(firstWindow, laneLength, laneCount, starts);

            // Per vector, before each step: the window's third state, and what the tests already
            // know of the window about to close (its first two states) and of the next one.
            v128_t third[vectorCount];
            unsigned thirdPasses[vectorCount];
            unsigned pidPasses[vectorCount];
            unsigned nextPidPasses[vectorCount];
            v128_t thirdType[vectorCount], thirdPower[vectorCount];
            for (unsigned v = 0; v < vectorCount; ++v) {
                third[v] = wasm_v128_load(starts + v * laneWidth);
                thirdPasses[v] = passesHalf<ThirdCount>(third[v], t.third);
                if constexpr (Pid) {
                    const v128_t second = stepBack(third[v]);
                    pidPasses[v] = passesPid(stepBack(second), second, t);
                    nextPidPasses[v] = passesPid(second, third[v], t);
                }
                if constexpr (HiddenPower) {
                    thirdType[v] = wasm_u32x4_shr(typeProduct(third[v]), 29);
                    thirdPower[v] = wasm_u32x4_shr(powerProduct(third[v]), 29);
                }
            }

            for (std::uint32_t step = 0; step < laneLength; ++step) {
                std::uint64_t passes = 0;  // bit v * 4 + l: lane l of vector v
                for (unsigned v = 0; v < vectorCount; ++v) {
                    const v128_t fourth = stepForward(third[v]);
                    unsigned lanes = thirdPasses[v] & passesHalf<FourthCount>(fourth, t.fourth);
                    if constexpr (Pid) {
                        lanes &= pidPasses[v];
                        pidPasses[v] = nextPidPasses[v];
                        nextPidPasses[v] = passesPid(third[v], fourth, t);
                    }
                    if constexpr (HiddenPower) {
                        const v128_t fourthType = typeProduct(fourth);
                        const v128_t fourthPower = powerProduct(fourth);
                        lanes &= passesHiddenPower(thirdType[v], thirdPower[v], fourthType, fourthPower, t);
                        thirdType[v] = wasm_u32x4_shr(fourthType, 29);
                        thirdPower[v] = wasm_u32x4_shr(fourthPower, 29);
                    }
                    passes |= std::uint64_t{lanes} << (v * laneWidth);
                    thirdPasses[v] = passesHalf<ThirdCount>(fourth, t.third);
                    third[v] = fourth;
                }
                if (passes == 0) [[likely]] {
                    continue;
                }
                alignas(16) std::uint32_t laneStates[laneCount];
                for (unsigned v = 0; v < vectorCount; ++v) {
                    wasm_v128_store(laneStates + v * laneWidth, third[v]);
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

ScanResult scanWindowsSimd128(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                              const PassBuffer& buffer)
{
    if (test.impossible) {
        return ScanResult{0, false};
    }
    return pickKernelVariant<Simd128Scan>(test)(test, firstWindow, windowCount, buffer);
}

#endif
