// The WebAssembly SIMD128 target's primitives: four 32-bit lanes to a vector, for the window scan
// (lane_scan.h) and the ID scan (id_lanes.h), which say what each needs; beside each, what it
// does in one lane. Included by isa/simd128.cpp alone, the one file compiled with this target's
// flags (isa_targets.def), with internal linkage as isa/avx2.h says.
#pragma once

#if !defined(__wasm_simd128__)
#error "the SIMD128 primitives need -msimd128, which kernels/CMakeLists.txt sets for isa/simd128.cpp alone"
#endif

#include <wasm_simd128.h>

#include <cstdint>

namespace {
namespace simd128 {

struct Isa {
    using Vector = v128_t;  // 4 lanes of std::uint32_t
    using Lanes = v128_t;   // a verdict being worked out: all ones in a lane that passes
    using Bits = unsigned;  // one bit per lane, bit l for lane l
    static constexpr bool masksInRegisters = false;
    static constexpr unsigned laneWidth = 4;
    static constexpr Bits allLanes = ~0u;
    // WebAssembly compares unsigned 32-bit lanes directly: the minimums are loaded as they are.
    static constexpr std::uint32_t minimumOffset = 0;

    static Vector broadcast(std::uint32_t value) { return wasm_u32x4_splat(value); }          // value
    static Vector load(const std::uint32_t* from) { return wasm_v128_load(from); }            // *from
    static void store(std::uint32_t* to, Vector value) { wasm_v128_store(to, value); }        // *to = value
    static Vector add(Vector a, Vector b) { return wasm_i32x4_add(a, b); }                    // a + b
    static Vector sub(Vector a, Vector b) { return wasm_i32x4_sub(a, b); }                    // a - b
    static Vector multiply(Vector a, Vector b) { return wasm_i32x4_mul(a, b); }               // a * b
    static Vector bitAnd(Vector a, Vector b) { return wasm_v128_and(a, b); }                  // a & b
    static Vector bitOr(Vector a, Vector b) { return wasm_v128_or(a, b); }                    // a | b
    static Vector bitXor(Vector a, Vector b) { return wasm_v128_xor(a, b); }                  // a ^ b
    static Vector xor3(Vector a, Vector b, Vector c) { return bitXor(bitXor(a, b), c); }       // a ^ b ^ c
    template <unsigned Count>
    static Vector shiftRight(Vector a)
    {
        return wasm_u32x4_shr(a, Count);  // a >> Count
    }
    template <unsigned Count>
    static Vector shiftLeft(Vector a)
    {
        return wasm_i32x4_shl(a, Count);  // a << Count
    }
    static Bits zeroLanes(Vector a) { return wasm_i32x4_bitmask(wasm_i32x4_eq(a, wasm_i32x4_splat(0))); }  // a == 0

    static Lanes begin(Bits) { return wasm_i32x4_splat(-1); }                                   // verdict = lanes
    static Bits end(Bits lanes, Lanes verdict) { return lanes & wasm_i32x4_bitmask(verdict); }  // lanes && verdict
    // lanes && a == b, lanes && a <= b, lanes && a >= b, unsigned; an IV field against its minimum the same
    static Lanes andEqual(Lanes lanes, Vector a, Vector b) { return wasm_v128_and(lanes, wasm_i32x4_eq(a, b)); }
    static Lanes andAtMost(Lanes lanes, Vector a, Vector b) { return wasm_v128_and(lanes, wasm_u32x4_le(a, b)); }
    static Lanes andAtLeast(Lanes lanes, Vector a, Vector b) { return wasm_v128_and(lanes, wasm_u32x4_ge(a, b)); }
    static Lanes andFieldAtLeast(Lanes lanes, Vector field, Vector minimum) { return andAtLeast(lanes, field, minimum); }
};

} // namespace simd128
} // namespace
