// The one scan of the vector window kernels, written over the primitives of one target (an `Isa`
// record of kernels/isa/<target>.h): load, store, add, multiply, the logic ops, the compares
// folded into a lane verdict, and how a verdict becomes one bit per lane. Each lane steps its own
// contiguous run of windows; a variant per shape of the window test (at-least fields of each IV
// half, PID tests on or off, Hidden Power on or off) runs no test that cannot fail.
//
// Included by the targets' files only (kernels/isa/). Everything here has internal linkage on
// purpose, as the primitives have: no function compiled with one target's vector flags can then
// be taken by the linker for code that runs on processors without them
// (.ci/steps/45-isa-symbols.sh checks the objects).
//
// What the scan reads of an Isa record:
//   Vector, Lanes, Bits   a vector of 32-bit lanes; a lane verdict while a test is worked out;
//                         one bit per lane (bit l: lane l), the verdict kept between tests
//   laneWidth, allLanes   lanes per vector; the Bits of a test that every lane passes so far
//   minimumOffset         taken off the at-least minimums (1 where only "greater than" exists)
//   broadcast, load, store, add, sub, multiply, bitAnd, bitOr, xor3, shiftRight<n>
//   begin(bits) -> Lanes, end(bits, lanes) -> Bits: a test's verdict, started from the lanes
//                         still passing and ended as their bits (lanes &= the test)
//   andEqual, andAtLeast, andAtMost (unsigned), andFieldAtLeast (an IV field against its
//                         minimum as loaded, both below 2^31)
//   masksInRegisters      true where Bits are mask registers: the step's Bits are then joined
//                         after it by joinWords(bits[], words[]) (bit b of word w is lane
//                         64w + b); false where they are ordinary integers, shifted into one
//                         word as each vector is done (an array of them would go through memory)
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/generator.h"
#include "kernels/window_kernel.h"
#include "kernels/window_lanes.h"
#include "kernels/window_predicate.h"

namespace {

// The window test's constants, each broadcast into every lane of a vector.
template <typename Isa>
struct TestVectors {
    using Vector = typename Isa::Vector;
    struct Half {
        Vector equalMask, equalValue;
        Vector masks[3], minimums[3];
    };
    Half third, fourth;
    Vector shinyKey, shinyLimit, nature, natureLimit;
    Vector typeLow, typeSpan, powerLow, powerSpan;
};

template <typename Isa>
TestVectors<Isa> loadTestVectors(const WindowTest& test)
{
    const auto half = [&](const IvHalfTest& h) {
        typename TestVectors<Isa>::Half v;
        v.equalMask = Isa::broadcast(h.equalMask);
        v.equalValue = Isa::broadcast(h.equalValue);
        for (unsigned f = 0; f < 3; ++f) {
            v.masks[f] = Isa::broadcast(h.atLeastMasks[f]);
            v.minimums[f] = Isa::broadcast(h.atLeastMinimums[f] - Isa::minimumOffset);
        }
        return v;
    };
    return TestVectors<Isa>{half(test.third),
                            half(test.fourth),
                            Isa::broadcast(test.shinyKey),
                            Isa::broadcast(test.shinyLimit),
                            Isa::broadcast(test.nature),
                            Isa::broadcast(test.natureLimit),
                            Isa::broadcast(test.typePatterns.low),
                            Isa::broadcast(test.typePatterns.span),
                            Isa::broadcast(test.powerPatterns.low),
                            Isa::broadcast(test.powerPatterns.span)};
}

// Notes the passes of one step: bit b of `bits` is lane firstLane + b, whose state is
// laneStates[firstLane + b]. Each lane's passes go to its own region of the scratch buffer (see
// window_lanes.h). Returns false when a lane's region is full.
inline bool noteLanePasses(std::uint64_t bits, unsigned firstLane, const std::uint32_t* laneStates, std::uint32_t step,
                           std::uint32_t* laneCounts, std::uint32_t region, std::uint32_t stride, WindowPass* scratch)
{
    for (; bits != 0; bits &= bits - 1) {
        const unsigned lane = firstLane + static_cast<unsigned>(__builtin_ctzll(bits));
        if (laneCounts[lane] == region) {
            return false;
        }
        scratch[lane * stride + laneCounts[lane]++] = WindowPass{step, laneStates[lane]};
    }
    return true;
}

template <typename Isa>
struct LaneTests {
    using Vector = typename Isa::Vector;
    using Bits = typename Isa::Bits;
    using Vectors = TestVectors<Isa>;

    // state = lcgNext(state)
    static Vector stepForward(Vector state)
    {
        return Isa::add(Isa::multiply(state, Isa::broadcast(lcgMultiplier)), Isa::broadcast(lcgIncrement));
    }
    // state = lcgPrev(state)
    static Vector stepBack(Vector state)
    {
        return Isa::add(Isa::multiply(state, Isa::broadcast(lcgInverseMultiplier)), Isa::broadcast(lcgInverseIncrement));
    }

    // lanes &= passesIvHalf(half, state)
    template <unsigned AtLeastCount>
    static Bits passesHalf(Bits lanes, Vector state, const typename Vectors::Half& half)
    {
        // (state & equalMask) == equalValue
        auto verdict = Isa::andEqual(Isa::begin(lanes), Isa::bitAnd(state, half.equalMask), half.equalValue);
        for (unsigned f = 0; f < AtLeastCount; ++f) {
            // (state & mask) >= minimum
            verdict = Isa::andFieldAtLeast(verdict, Isa::bitAnd(state, half.masks[f]), half.minimums[f]);
        }
        return Isa::end(lanes, verdict);
    }

    // lanes &= passesPidTests(test, first, second)
    static Bits passesPid(Bits lanes, Vector first, Vector second, const Vectors& t)
    {
        // (first ^ second ^ shinyKey) <= shinyLimit
        auto verdict = Isa::andAtMost(Isa::begin(lanes), Isa::xor3(first, second, t.shinyKey), t.shinyLimit);
        // pid = (second & 0xFFFF0000) | (first >> 16)
        const Vector pid = Isa::bitOr(Isa::bitAnd(second, Isa::broadcast(0xFFFF0000u)), Isa::template shiftRight<16>(first));
        // pid >= nature
        verdict = Isa::andAtLeast(verdict, pid, t.nature);
        // (pid - nature) * inverseOf25 <= natureLimit
        verdict = Isa::andAtMost(verdict, Isa::multiply(Isa::sub(pid, t.nature), Isa::broadcast(inverseOf25)),
                                 t.natureLimit);
        return Isa::end(lanes, verdict);
    }

    // The bit gathers of window_predicate.h: typeBitsOf(state) == typeProduct(state) >> 29, and
    // powerBitsOf(state) == powerProduct(state) >> 29.
    static Vector typeProduct(Vector state)
    {
        return Isa::multiply(Isa::bitAnd(state, Isa::broadcast(typeGather.mask)), Isa::broadcast(typeGather.multiplier));
    }
    static Vector powerProduct(Vector state)
    {
        return Isa::multiply(Isa::bitAnd(state, Isa::broadcast(powerGather.mask)), Isa::broadcast(powerGather.multiplier));
    }
    static Vector gatheredBits(Vector product) { return Isa::template shiftRight<bitGatherShift>(product); }

    // lanes &= passesHiddenPowerTests(test, third, fourth), given typeBitsOf(third) and
    // powerBitsOf(third) and the products of the fourth state.
    static Bits passesHiddenPower(Bits lanes, Vector thirdType, Vector thirdPower, Vector fourthType, Vector fourthPower,
                                  const Vectors& t)
    {
        // The fourth state's bits, 29-31 of its product, as bits 3-5 of the pattern.
        const Vector sixBitsHigh = Isa::broadcast(0x38u);
        // pattern = thirdBits | fourthBits << 3, and (pattern - low) <= span
        const Vector type =
            Isa::bitOr(thirdType, Isa::bitAnd(Isa::template shiftRight<bitGatherShift - 3>(fourthType), sixBitsHigh));
        auto verdict = Isa::andAtMost(Isa::begin(lanes), Isa::sub(type, t.typeLow), t.typeSpan);
        const Vector power =
            Isa::bitOr(thirdPower, Isa::bitAnd(Isa::template shiftRight<bitGatherShift - 3>(fourthPower), sixBitsHigh));
        verdict = Isa::andAtMost(verdict, Isa::sub(power, t.powerLow), t.powerSpan);
        return Isa::end(lanes, verdict);
    }
};

template <typename Isa>
struct LaneScan {
    template <unsigned ThirdCount, unsigned FourthCount, bool Pid, bool HiddenPower>
    struct Variant {
        using Vector = typename Isa::Vector;
        using Bits = typename Isa::Bits;
        using Tests = LaneTests<Isa>;
        static constexpr unsigned laneWidth = Isa::laneWidth;
        // Vectors stepped side by side, on every target: more lanes hide the multiply's latency;
        // the heavier tests need the registers instead.
        static constexpr unsigned vectorCount = Pid || HiddenPower ? 4 : 8;
        static constexpr unsigned laneCount = vectorCount * laneWidth;
        static constexpr unsigned wordCount = (laneCount + 63) / 64;
        static_assert(laneCount <= maxLanes);

        static ScanResult scan(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                               const PassBuffer& buffer)
        {
            const std::uint32_t laneLength = windowCount / laneCount;
            std::uint32_t laneCounts[laneCount] = {};
            if (laneLength > 0) {
                const std::uint32_t region = laneRegion(buffer, laneCount);
                const std::uint32_t stride = laneStride(buffer, laneCount);
                const TestVectors<Isa> t = loadTestVectors<Isa>(test);
                alignas(sizeof(Vector)) std::uint32_t starts[laneCount];
                laneStartStates(firstWindow, laneLength, laneCount, starts);

                // Per vector, before each step: each lane's newest state, the third of the window
                // the step closes (the step makes its fourth the newest), and what the tests
                // already know of that window (its first two states) and of the next one.
                Vector newest[vectorCount];
                Bits thirdPasses[vectorCount];
                Bits pidPasses[vectorCount];      // the closing window's first and second states
                Bits nextPidPasses[vectorCount];  // the next window's
                Vector thirdType[vectorCount], thirdPower[vectorCount];
                for (unsigned v = 0; v < vectorCount; ++v) {
                    newest[v] = Isa::load(starts + v * laneWidth);
                    thirdPasses[v] = Tests::template passesHalf<ThirdCount>(Isa::allLanes, newest[v], t.third);
                    if constexpr (Pid) {
                        const Vector second = Tests::stepBack(newest[v]);
                        pidPasses[v] = Tests::passesPid(Isa::allLanes, Tests::stepBack(second), second, t);
                        nextPidPasses[v] = Tests::passesPid(Isa::allLanes, second, newest[v], t);
                    }
                    if constexpr (HiddenPower) {
                        thirdType[v] = Tests::gatheredBits(Tests::typeProduct(newest[v]));
                        thirdPower[v] = Tests::gatheredBits(Tests::powerProduct(newest[v]));
                    }
                }

                for (std::uint32_t step = 0; step < laneLength; ++step) {
                    Bits passes[vectorCount];
                    std::uint64_t words[wordCount] = {};
                    for (unsigned v = 0; v < vectorCount; ++v) {
                        const Vector fourth = Tests::stepForward(newest[v]);
                        Bits lanes = Tests::template passesHalf<FourthCount>(thirdPasses[v], fourth, t.fourth);
                        if constexpr (Pid) {
                            lanes = static_cast<Bits>(lanes & pidPasses[v]);
                            pidPasses[v] = nextPidPasses[v];
                            nextPidPasses[v] = Tests::passesPid(Isa::allLanes, newest[v], fourth, t);
                        }
                        if constexpr (HiddenPower) {
                            const Vector fourthType = Tests::typeProduct(fourth);
                            const Vector fourthPower = Tests::powerProduct(fourth);
                            lanes = Tests::passesHiddenPower(lanes, thirdType[v], thirdPower[v], fourthType, fourthPower, t);
                            thirdType[v] = Tests::gatheredBits(fourthType);
                            thirdPower[v] = Tests::gatheredBits(fourthPower);
                        }
                        if constexpr (Isa::masksInRegisters) {
                            passes[v] = lanes;
                        } else {
                            static_assert(wordCount == 1);
                            words[0] |= std::uint64_t{lanes} << (v * laneWidth);
                        }
                        thirdPasses[v] = Tests::template passesHalf<ThirdCount>(Isa::allLanes, fourth, t.third);
                        newest[v] = fourth;  // the next window's third
                    }
                    if constexpr (Isa::masksInRegisters) {
                        Isa::joinWords(passes, words);
                    }
                    std::uint64_t any = words[0];
                    for (unsigned w = 1; w < wordCount; ++w) {
                        any |= words[w];
                    }
                    if (any == 0) [[likely]] {
                        continue;
                    }
                    // The fourth states of the windows the step closed.
                    alignas(sizeof(Vector)) std::uint32_t laneStates[laneCount];
                    for (unsigned v = 0; v < vectorCount; ++v) {
                        Isa::store(laneStates + v * laneWidth, newest[v]);
                    }
                    for (unsigned w = 0; w < wordCount; ++w) {
                        if (!noteLanePasses(words[w], 64 * w, laneStates, step, laneCounts, region, stride,
                                            buffer.scratch)) {
                            return ScanResult{0, true};
                        }
                    }
                }
            }
            return finishLaneScan(test, firstWindow, windowCount, laneLength, laneCount, buffer, laneCounts);
        }
    };
};

// Kernel<thirdAtLeast 0..3, fourthAtLeast 0..3, pidTests, hiddenPowerTests>::scan, one function
// for each of the 64 shapes.
template <typename Isa>
struct KernelVariants {
    template <std::size_t... Shape>
    static constexpr KernelVariants make(std::index_sequence<Shape...>)
    {
        return KernelVariants{{&LaneScan<Isa>::template Variant<(Shape >> 4) & 3u, (Shape >> 2) & 3u,
                                                                 ((Shape >> 1) & 1u) != 0, (Shape & 1u) != 0>::scan...}};
    }
    WindowScanFunction functions[64];
};

// The kernel: the variant for the test's shape.
template <typename Isa>
ScanResult scanLanes(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                     const PassBuffer& buffer)
{
    if (test.impossible) {
        return ScanResult{0, false};
    }
    static constexpr KernelVariants<Isa> variants = KernelVariants<Isa>::make(std::make_index_sequence<64>{});
    const std::size_t shape = std::size_t{test.third.atLeastCount} << 4 | std::size_t{test.fourth.atLeastCount} << 2 |
                              std::size_t{test.pidTests} << 1 | std::size_t{test.hiddenPowerTests};
    return variants.functions[shape](test, firstWindow, windowCount, buffer);
}

} // namespace
