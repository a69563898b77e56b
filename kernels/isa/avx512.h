// The AVX-512 target's primitives: sixteen 32-bit lanes to a vector and verdicts in mask
// registers, for the window scan (lane_scan.h) and the ID scan (id_lanes.h), which say what each
// needs; beside each, what it does in one lane. Included by isa/avx512.cpp alone, the one file
// compiled with this target's flags (isa_targets.def), with internal linkage as isa/avx2.h says.
#pragma once

#if !defined(__AVX512F__) || !defined(__AVX512BW__) || !defined(__AVX512VL__)
#error "the AVX-512 primitives need -mavx512f -mavx512bw -mavx512vl, which kernels/CMakeLists.txt sets for isa/avx512.cpp"
#endif

// GCC 12 takes the undefined source vector inside its shift intrinsics for an uninitialized
// read; the lanes it means are never used. For the whole of isa/avx512.cpp, where the scans
// instantiate them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

#include <immintrin.h>

#include <cstdint>

namespace {
namespace avx512 {

struct Isa {
    using Vector = __m512i;   // 16 lanes of std::uint32_t
    using Lanes = __mmask16;  // the verdict is a mask register from the start
    using Bits = __mmask16;   // one bit per lane, bit l for lane l
    static constexpr bool masksInRegisters = true;
    static constexpr unsigned laneWidth = 16;
    static constexpr Bits allLanes = 0xFFFF;
    static constexpr std::uint32_t minimumOffset = 0;

    static Vector broadcast(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }  // value
    static Vector load(const std::uint32_t* from) { return _mm512_load_si512(from); }                 // *from
    static void store(std::uint32_t* to, Vector value) { _mm512_store_si512(to, value); }             // *to = value
    static Vector add(Vector a, Vector b) { return _mm512_add_epi32(a, b); }                          // a + b
    static Vector sub(Vector a, Vector b) { return _mm512_sub_epi32(a, b); }                          // a - b
    static Vector multiply(Vector a, Vector b) { return _mm512_mullo_epi32(a, b); }                   // a * b
    static Vector bitAnd(Vector a, Vector b) { return _mm512_and_si512(a, b); }                       // a & b
    static Vector bitOr(Vector a, Vector b) { return _mm512_or_si512(a, b); }                         // a | b
    static Vector bitXor(Vector a, Vector b) { return _mm512_xor_si512(a, b); }                       // a ^ b
    // a ^ b ^ c in one instruction: 0x96 is the truth table of a three-way xor
    static Vector xor3(Vector a, Vector b, Vector c) { return _mm512_ternarylogic_epi32(a, b, c, 0x96); }
    template <unsigned Count>
    static Vector shiftRight(Vector a)
    {
        return _mm512_srli_epi32(a, Count);  // a >> Count
    }
    template <unsigned Count>
    static Vector shiftLeft(Vector a)
    {
        return _mm512_slli_epi32(a, Count);  // a << Count
    }
    static Bits zeroLanes(Vector a) { return _mm512_testn_epi32_mask(a, a); }  // a == 0, as (a & a) == 0

    static Lanes begin(Bits lanes) { return lanes; }          // verdict = lanes
    static Bits end(Bits, Lanes verdict) { return verdict; }  // lanes && verdict: it began as lanes
    // lanes && a == b, lanes && a <= b, lanes && a >= b, unsigned; an IV field against its minimum the same
    static Lanes andEqual(Lanes lanes, Vector a, Vector b) { return _mm512_mask_cmpeq_epi32_mask(lanes, a, b); }
    static Lanes andAtMost(Lanes lanes, Vector a, Vector b) { return _mm512_mask_cmple_epu32_mask(lanes, a, b); }
    static Lanes andAtLeast(Lanes lanes, Vector a, Vector b) { return _mm512_mask_cmpge_epu32_mask(lanes, a, b); }
    static Lanes andFieldAtLeast(Lanes lanes, Vector field, Vector minimum) { return andAtLeast(lanes, field, minimum); }
    // Four vectors' lane bits in each 64-bit word: words[w] = bits[4w] | bits[4w + 1] << 16 | ...
    template <unsigned N>
    static void joinWords(const Bits (&bits)[N], std::uint64_t* words)
    {
        static_assert(N % 4 == 0);
        for (unsigned w = 0; w < N / 4; ++w) {
            words[w] = _mm512_kunpackd(_mm512_kunpackw(bits[4 * w + 3], bits[4 * w + 2]),
                                       _mm512_kunpackw(bits[4 * w + 1], bits[4 * w]));
        }
    }
};

} // namespace avx512
} // namespace
