// The AVX-512 ID kernel: the lane scan (id_lanes.h) on vectors of 16 lanes; AVX-512 F alone.
#include "kernels/id_kernel.h"

#if defined(TARVEX_X86_KERNELS)

#if !defined(__AVX512F__)
#error "this kernel needs -mavx512f, which kernels/CMakeLists.txt sets for this file alone"
#endif

// GCC 12 takes the undefined source vector inside its shift intrinsics for an uninitialized
// read; the lanes it means are never used.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

#include <immintrin.h>

#include "kernels/id_lanes.h"

namespace {
namespace avx512 {

struct Isa {
    using Vector = __m512i;
    using Bits = __mmask16;
    static constexpr unsigned laneWidth = 16;
    // Thirty-two vector registers: room for more seeds side by side than AVX2 has.
    static constexpr unsigned chains = 8;

    static Vector broadcast(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }
    static Vector load(const std::uint32_t* from) { return _mm512_load_si512(from); }
    static void store(std::uint32_t* to, Vector value) { _mm512_store_si512(to, value); }
    static Vector add(Vector a, Vector b) { return _mm512_add_epi32(a, b); }
    static Vector sub(Vector a, Vector b) { return _mm512_sub_epi32(a, b); }
    static Vector multiply(Vector a, Vector b) { return _mm512_mullo_epi32(a, b); }
    static Vector bitAnd(Vector a, Vector b) { return _mm512_and_si512(a, b); }
    static Vector bitOr(Vector a, Vector b) { return _mm512_or_si512(a, b); }
    static Vector bitXor(Vector a, Vector b) { return _mm512_xor_si512(a, b); }
    template <unsigned Count>
    static Vector shiftRight(Vector a)
    {
        return _mm512_srli_epi32(a, Count);
    }
    template <unsigned Count>
    static Vector shiftLeft(Vector a)
    {
        return _mm512_slli_epi32(a, Count);
    }
    static Bits zeroLanes(Vector a) { return _mm512_testn_epi32_mask(a, a); }
};

} // namespace avx512
} // namespace

std::uint32_t scanIdSeedsAvx512(const IdTest& test, std::uint16_t low, IdPass* passes)
{
    return scanIdLanes<avx512::Isa>(test, low, passes);
}

#endif
