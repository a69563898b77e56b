// The variants of a vector kernel, one per shape of the window test (at-least fields of each IV
// half, PID tests on or off, Hidden Power on or off), so no lane runs a test that cannot fail.
// Included by the instruction-set files only. Everything here has internal linkage on purpose:
// no function compiled with one file's vector flags can then be taken by the linker for another
// file that runs on processors without them.
#pragma once

#include <cstddef>
#include <utility>

#include "kernels/window_kernel.h"
#include "kernels/window_test.h"

namespace {

// The window test's constants, each broadcast into every lane of a vector. `minimumOffset` is
// taken off the at-least minimums, for instruction sets that compare "greater than" only. The
// vector type comes inside a record (Isa::Vector): as a template argument itself it would lose
// its attributes.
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

template <typename Isa, typename Broadcast>
TestVectors<Isa> loadTestVectors(const WindowTest& test, Broadcast broadcast, std::uint32_t minimumOffset)
{
    const auto half = [&](const IvHalfTest& h) {
        typename TestVectors<Isa>::Half v;
        v.equalMask = broadcast(h.equalMask);
        v.equalValue = broadcast(h.equalValue);
        for (unsigned f = 0; f < 3; ++f) {
            v.masks[f] = broadcast(h.atLeastMasks[f]);
            v.minimums[f] = broadcast(h.atLeastMinimums[f] - minimumOffset);
        }
        return v;
    };
    return TestVectors<Isa>{half(test.third),           half(test.fourth),
                               broadcast(test.shinyKey),     broadcast(test.shinyLimit),
                               broadcast(test.nature),       broadcast(test.natureLimit),
                               broadcast(test.typePatterns.low), broadcast(test.typePatterns.span),
                               broadcast(test.powerPatterns.low), broadcast(test.powerPatterns.span)};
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

// Kernel<thirdAtLeast 0..3, fourthAtLeast 0..3, pidTests, hiddenPowerTests>::scan.
template <template <unsigned, unsigned, bool, bool> class Kernel>
struct KernelVariants {
    template <std::size_t... Shape>
    static constexpr KernelVariants make(std::index_sequence<Shape...>)
    {
        return KernelVariants{{&Kernel<(Shape >> 4) & 3u, (Shape >> 2) & 3u, ((Shape >> 1) & 1u) != 0,
                                       (Shape & 1u) != 0>::scan...}};
    }
    WindowScanFunction functions[64];
};

template <template <unsigned, unsigned, bool, bool> class Kernel>
WindowScanFunction pickKernelVariant(const WindowTest& test)
{
    static constexpr KernelVariants<Kernel> variants = KernelVariants<Kernel>::make(std::make_index_sequence<64>{});
    const std::size_t shape = std::size_t{test.third.atLeastCount} << 4 | std::size_t{test.fourth.atLeastCount} << 2 |
                              std::size_t{test.pidTests} << 1 | std::size_t{test.hiddenPowerTests};
    return variants.functions[shape];
}

} // namespace
