// The AVX2 window kernel: the lane scan (lane_scan.h) on vectors of 8 lanes. Each test's lanes
// are taken out as a bit mask at once, so the masks live in ordinary registers and the vector
// registers hold states.
#include "kernels/window_kernel.h"

#if defined(TARVEX_X86_KERNELS)

#if !defined(__AVX2__)
#error "this kernel needs -mavx2, which kernels/CMakeLists.txt sets for this file alone"
#endif

#include <immintrin.h>

#include "kernels/lane_scan.h"

namespace {
namespace avx2 {

struct Isa {
    using Vector = __m256i;
    using Lanes = __m256i;  // all ones in a lane that passes
    using Bits = unsigned;
    static constexpr bool masksInRegisters = false;
    static constexpr unsigned laneWidth = 8;
    static constexpr Bits allLanes = ~0u;
    // AVX2 compares signed "greater than" only: the at-least minimums are loaded one lower.
    static constexpr std::uint32_t minimumOffset = 1;
    static constexpr unsigned vectorCount(bool heavyTests) { return heavyTests ? 4 : 8; }

    static Vector broadcast(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static Vector load(const std::uint32_t* from) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(from)); }
    static void store(std::uint32_t* to, Vector value) { _mm256_store_si256(reinterpret_cast<__m256i*>(to), value); }
    static Vector add(Vector a, Vector b) { return _mm256_add_epi32(a, b); }
    static Vector sub(Vector a, Vector b) { return _mm256_sub_epi32(a, b); }
    static Vector multiply(Vector a, Vector b) { return _mm256_mullo_epi32(a, b); }
    static Vector bitAnd(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector bitOr(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector xor3(Vector a, Vector b, Vector c) { return _mm256_xor_si256(_mm256_xor_si256(a, b), c); }
    template <int Count>
    static Vector shiftRight(Vector a)
    {
        return _mm256_srli_epi32(a, Count);
    }

    static Lanes begin(Bits) { return _mm256_set1_epi32(-1); }
    static Bits end(Bits lanes, Lanes verdict)
    {
        return lanes & static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(verdict)));
    }
    static Lanes andEqual(Lanes lanes, Vector a, Vector b) { return _mm256_and_si256(lanes, _mm256_cmpeq_epi32(a, b)); }
    // a <= b, unsigned: min(a, b) == a
    static Lanes andAtMost(Lanes lanes, Vector a, Vector b)
    {
        return _mm256_and_si256(lanes, _mm256_cmpeq_epi32(_mm256_min_epu32(a, b), a));
    }
    static Lanes andAtLeast(Lanes lanes, Vector a, Vector b) { return andAtMost(lanes, b, a); }
    // Masked IV fields lie below 2^31, so the signed compare orders them as unsigned values.
    static Lanes andFieldAtLeast(Lanes lanes, Vector field, Vector minimumLess1)
    {
        return _mm256_and_si256(lanes, _mm256_cmpgt_epi32(field, minimumLess1));
    }
};

} // namespace avx2
} // namespace

ScanResult scanWindowsAvx2(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                           const PassBuffer& buffer)
{
    return scanLanes<avx2::Isa>(test, firstWindow, windowCount, buffer);
}

#endif
