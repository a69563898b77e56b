// The AVX2 target's primitives: eight 32-bit lanes to a vector, for the window scan
// (lane_scan.h) and the ID scan (id_lanes.h), which say what each needs; beside each, what it
// does in one lane. Included by isa/avx2.cpp alone, the one file compiled with this target's
// flags (isa_targets.def). Internal linkage on purpose: no function compiled with those flags may
// be one the linker could keep for code that runs on processors without them
// (.ci/steps/45-isa-symbols.sh checks the object).
#pragma once

#if !defined(__AVX2__)
#error "the AVX2 primitives need -mavx2, which kernels/CMakeLists.txt sets for isa/avx2.cpp alone"
#endif

#include <immintrin.h>

#include <cstdint>

namespace {
namespace avx2 {

struct Isa {
    using Vector = __m256i;  // 8 lanes of std::uint32_t
    using Lanes = __m256i;   // a verdict being worked out: all ones in a lane that passes
    using Bits = unsigned;   // one bit per lane, bit l for lane l
    static constexpr bool masksInRegisters = false;
    static constexpr unsigned laneWidth = 8;
    static constexpr Bits allLanes = ~0u;
    // AVX2 compares signed "greater than" only: the at-least minimums are loaded one lower.
    static constexpr std::uint32_t minimumOffset = 1;

    // value
    static Vector broadcast(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    // *from
    static Vector load(const std::uint32_t* from) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(from)); }
    // *to = value
    static void store(std::uint32_t* to, Vector value) { _mm256_store_si256(reinterpret_cast<__m256i*>(to), value); }
    static Vector add(Vector a, Vector b) { return _mm256_add_epi32(a, b); }             // a + b
    static Vector sub(Vector a, Vector b) { return _mm256_sub_epi32(a, b); }             // a - b
    static Vector multiply(Vector a, Vector b) { return _mm256_mullo_epi32(a, b); }      // a * b
    static Vector bitAnd(Vector a, Vector b) { return _mm256_and_si256(a, b); }          // a & b
    static Vector bitOr(Vector a, Vector b) { return _mm256_or_si256(a, b); }            // a | b
    static Vector bitXor(Vector a, Vector b) { return _mm256_xor_si256(a, b); }          // a ^ b
    static Vector xor3(Vector a, Vector b, Vector c) { return bitXor(bitXor(a, b), c); }  // a ^ b ^ c
    template <unsigned Count>
    static Vector shiftRight(Vector a)
    {
        return _mm256_srli_epi32(a, Count);  // a >> Count
    }
    template <unsigned Count>
    static Vector shiftLeft(Vector a)
    {
        return _mm256_slli_epi32(a, Count);  // a << Count
    }
    static Bits zeroLanes(Vector a)  // a == 0
    {
        const __m256i zero = _mm256_cmpeq_epi32(a, _mm256_setzero_si256());
        return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(zero)));
    }

    static Lanes begin(Bits) { return _mm256_set1_epi32(-1); }  // verdict = lanes
    static Bits end(Bits lanes, Lanes verdict)                  // lanes && verdict
    {
        return lanes & static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(verdict)));
    }
    static Lanes andEqual(Lanes lanes, Vector a, Vector b)  // lanes && a == b
    {
        return _mm256_and_si256(lanes, _mm256_cmpeq_epi32(a, b));
    }
    static Lanes andAtMost(Lanes lanes, Vector a, Vector b)  // lanes && a <= b, as min(a, b) == a
    {
        return _mm256_and_si256(lanes, _mm256_cmpeq_epi32(_mm256_min_epu32(a, b), a));
    }
    static Lanes andAtLeast(Lanes lanes, Vector a, Vector b) { return andAtMost(lanes, b, a); }  // lanes && a >= b
    // lanes && field > minimumLess1: masked IV fields lie below 2^31, so the signed compare orders
    // them as unsigned values.
    static Lanes andFieldAtLeast(Lanes lanes, Vector field, Vector minimumLess1)
    {
        return _mm256_and_si256(lanes, _mm256_cmpgt_epi32(field, minimumLess1));
    }
};

} // namespace avx2
} // namespace
