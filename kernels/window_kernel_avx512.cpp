// The AVX-512 window kernel: the lane scan (lane_scan.h) on vectors of 16 lanes, the whole
// window test chained in mask registers.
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

#include "kernels/lane_scan.h"

namespace {
namespace avx512 {

struct Isa {
    using Vector = __m512i;
    using Lanes = __mmask16;  // the verdict is a mask register from the start
    using Bits = __mmask16;
    static constexpr bool masksInRegisters = true;
    static constexpr unsigned laneWidth = 16;
    static constexpr Bits allLanes = 0xFFFF;
    static constexpr std::uint32_t minimumOffset = 0;
    static constexpr unsigned vectorCount(bool heavyTests) { return heavyTests ? 4 : 8; }

    static Vector broadcast(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }
    static Vector load(const std::uint32_t* from) { return _mm512_load_si512(from); }
    static void store(std::uint32_t* to, Vector value) { _mm512_store_si512(to, value); }
    static Vector add(Vector a, Vector b) { return _mm512_add_epi32(a, b); }
    static Vector sub(Vector a, Vector b) { return _mm512_sub_epi32(a, b); }
    static Vector multiply(Vector a, Vector b) { return _mm512_mullo_epi32(a, b); }
    static Vector bitAnd(Vector a, Vector b) { return _mm512_and_si512(a, b); }
    static Vector bitOr(Vector a, Vector b) { return _mm512_or_si512(a, b); }
    static Vector xor3(Vector a, Vector b, Vector c) { return _mm512_ternarylogic_epi32(a, b, c, 0x96); }
    template <int Count>
    static Vector shiftRight(Vector a)
    {
        return _mm512_srli_epi32(a, Count);
    }

    static Lanes begin(Bits lanes) { return lanes; }
    static Bits end(Bits, Lanes verdict) { return verdict; }
    static Lanes andEqual(Lanes lanes, Vector a, Vector b) { return _mm512_mask_cmpeq_epi32_mask(lanes, a, b); }
    static Lanes andAtMost(Lanes lanes, Vector a, Vector b) { return _mm512_mask_cmple_epu32_mask(lanes, a, b); }
    static Lanes andAtLeast(Lanes lanes, Vector a, Vector b) { return _mm512_mask_cmpge_epu32_mask(lanes, a, b); }
    static Lanes andFieldAtLeast(Lanes lanes, Vector field, Vector minimum) { return andAtLeast(lanes, field, minimum); }
    // Four vectors' lane bits in each 64-bit word.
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

ScanResult scanWindowsAvx512(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const PassBuffer& buffer)
{
    return scanLanes<avx512::Isa>(test, firstWindow, windowCount, buffer);
}

#endif
