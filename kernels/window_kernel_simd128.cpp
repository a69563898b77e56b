// The WebAssembly SIMD128 window kernel: the lane scan (lane_scan.h) on vectors of 4 lanes.
// Each test's lanes are taken out as a bit mask at once, so the masks live in ordinary registers
// and the vector registers hold states. WebAssembly compares unsigned 32-bit lanes directly, so
// the at-least minimums are loaded as they are.
#include "kernels/window_kernel.h"

#if defined(__EMSCRIPTEN__)

#if !defined(__wasm_simd128__)
#error "this kernel needs -msimd128, which kernels/CMakeLists.txt sets for this file alone"
#endif

#include <wasm_simd128.h>

#include "kernels/lane_scan.h"

namespace {
namespace simd128 {

struct Isa {
    using Vector = v128_t;
    using Lanes = v128_t;  // all ones in a lane that passes
    using Bits = unsigned;
    static constexpr bool masksInRegisters = false;
    static constexpr unsigned laneWidth = 4;
    static constexpr Bits allLanes = ~0u;
    static constexpr std::uint32_t minimumOffset = 0;
    static constexpr unsigned vectorCount(bool heavyTests) { return heavyTests ? 4 : 8; }

    static Vector broadcast(std::uint32_t value) { return wasm_u32x4_splat(value); }
    static Vector load(const std::uint32_t* from) { return wasm_v128_load(from); }
    static void store(std::uint32_t* to, Vector value) { wasm_v128_store(to, value); }
    static Vector add(Vector a, Vector b) { return wasm_i32x4_add(a, b); }
    static Vector sub(Vector a, Vector b) { return wasm_i32x4_sub(a, b); }
    static Vector multiply(Vector a, Vector b) { return wasm_i32x4_mul(a, b); }
    static Vector bitAnd(Vector a, Vector b) { return wasm_v128_and(a, b); }
    static Vector bitOr(Vector a, Vector b) { return wasm_v128_or(a, b); }
    static Vector xor3(Vector a, Vector b, Vector c) { return wasm_v128_xor(wasm_v128_xor(a, b), c); }
    template <int Count>
    static Vector shiftRight(Vector a)
    {
        return wasm_u32x4_shr(a, Count);
    }

    static Lanes begin(Bits) { return wasm_i32x4_splat(-1); }
    static Bits end(Bits lanes, Lanes verdict) { return lanes & wasm_i32x4_bitmask(verdict); }
    static Lanes andEqual(Lanes lanes, Vector a, Vector b) { return wasm_v128_and(lanes, wasm_i32x4_eq(a, b)); }
    static Lanes andAtMost(Lanes lanes, Vector a, Vector b) { return wasm_v128_and(lanes, wasm_u32x4_le(a, b)); }
    static Lanes andAtLeast(Lanes lanes, Vector a, Vector b) { return wasm_v128_and(lanes, wasm_u32x4_ge(a, b)); }
    static Lanes andFieldAtLeast(Lanes lanes, Vector field, Vector minimum) { return andAtLeast(lanes, field, minimum); }
};

} // namespace simd128
} // namespace

ScanResult scanWindowsSimd128(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                              const PassBuffer& buffer)
{
    return scanLanes<simd128::Isa>(test, firstWindow, windowCount, buffer);
}

#endif
