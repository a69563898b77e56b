// The AVX2 ID kernel: the lane scan (id_lanes.h) on vectors of 8 lanes.
#include "kernels/id_kernel.h"

#if defined(TARVEX_X86_KERNELS)

#if !defined(__AVX2__)
#error "this kernel needs -mavx2, which kernels/CMakeLists.txt sets for this file alone"
#endif

#include <immintrin.h>

#include "kernels/id_lanes.h"

namespace {
namespace avx2 {

// The AVX2 primitives the lane scan reads, each applying one 32-bit operation to all eight lanes
// at once.
struct Isa {
    using Vector = __m256i;
    using Bits = unsigned;
    static constexpr unsigned laneWidth = 8;
    // Sixteen vector registers: eight states, the multiplier and the step.
    static constexpr unsigned chains = 8;

    static Vector broadcast(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    // Aligned load and store need 32-byte addresses; the seed table and the scan's buffers are
    // aligned to 64, and lane offsets step by eight words.
    static Vector load(const std::uint32_t* from) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(from)); }
    static void store(std::uint32_t* to, Vector value) { _mm256_store_si256(reinterpret_cast<__m256i*>(to), value); }
    static Vector add(Vector a, Vector b) { return _mm256_add_epi32(a, b); }
    static Vector sub(Vector a, Vector b) { return _mm256_sub_epi32(a, b); }
    // Keeps the low 32 bits of each product, the wrap-around arithmetic the seeding needs.
    static Vector multiply(Vector a, Vector b) { return _mm256_mullo_epi32(a, b); }
    static Vector bitAnd(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector bitOr(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector bitXor(Vector a, Vector b) { return _mm256_xor_si256(a, b); }
    template <unsigned Count>
    static Vector shiftRight(Vector a)
    {
        // A logical shift that fills with zeros, as the unsigned >> of the seeding and tempering
        // does.
        return _mm256_srli_epi32(a, Count);
    }
    template <unsigned Count>
    static Vector shiftLeft(Vector a)
    {
        return _mm256_slli_epi32(a, Count);
    }
    static Bits zeroLanes(Vector a)
    {
        // The compare sets all ones in each zero lane, and movemask collects each lane's top bit;
        // for example, zero lanes 0 and 3 give 0b1001.
        const __m256i zero = _mm256_cmpeq_epi32(a, _mm256_setzero_si256());
        return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(zero)));
    }
};

} // namespace avx2
} // namespace

std::uint32_t scanIdSeedsAvx2(const IdTest& test, std::uint16_t low, IdPass* passes)
{
    return scanIdLanes<avx2::Isa>(test, low, passes);
}

#endif
