// The WebAssembly SIMD128 ID kernel: the lane scan (id_lanes.h) on vectors of 4 lanes.
#include "kernels/id_kernel.h"

#if defined(__EMSCRIPTEN__)

#if !defined(__wasm_simd128__)
#error "this kernel needs -msimd128, which kernels/CMakeLists.txt sets for this file alone"
#endif

#include <wasm_simd128.h>

#include "kernels/id_lanes.h"

namespace {
namespace simd128 {

struct Isa {
    using Vector = v128_t;
    using Bits = unsigned;
    static constexpr unsigned laneWidth = 4;
    // Twelve vectors side by side: the page's search of a thousand delays took a fifth less time
    // than with eight (bench/web/ids_times.js).
    static constexpr unsigned chains = 12;

    static Vector broadcast(std::uint32_t value) { return wasm_u32x4_splat(value); }
    static Vector load(const std::uint32_t* from) { return wasm_v128_load(from); }
    static void store(std::uint32_t* to, Vector value) { wasm_v128_store(to, value); }
    static Vector add(Vector a, Vector b) { return wasm_i32x4_add(a, b); }
    static Vector sub(Vector a, Vector b) { return wasm_i32x4_sub(a, b); }
    static Vector multiply(Vector a, Vector b) { return wasm_i32x4_mul(a, b); }
    static Vector bitAnd(Vector a, Vector b) { return wasm_v128_and(a, b); }
    static Vector bitOr(Vector a, Vector b) { return wasm_v128_or(a, b); }
    static Vector bitXor(Vector a, Vector b) { return wasm_v128_xor(a, b); }
    template <unsigned Count>
    static Vector shiftRight(Vector a)
    {
        return wasm_u32x4_shr(a, Count);
    }
    template <unsigned Count>
    static Vector shiftLeft(Vector a)
    {
        return wasm_i32x4_shl(a, Count);
    }
    static Bits zeroLanes(Vector a) { return wasm_i32x4_bitmask(wasm_i32x4_eq(a, wasm_i32x4_splat(0))); }
};

} // namespace simd128
} // namespace

std::uint32_t scanIdSeedsSimd128(const IdTest& test, std::uint16_t low, IdPass* passes)
{
    return scanIdLanes<simd128::Isa>(test, low, passes);
}

#endif
