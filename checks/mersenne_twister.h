// The 32-bit Mersenne Twister (MT19937) with its reference seeding, twist and tempering: the same
// outputs as std::mt19937 seeded with the same value. The coin tosses of the Method J games come
// from it.
//
// The state is seeded and twisted one element at a time, as the outputs need them: output i of
// the first round reads elements i, i + 1 and i + 397 only, so the first few outputs cost about
// 400 seeding steps instead of the 624 seeding steps and 624 twists of the whole state.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::size_t mersenneTwisterSize = 624;

// The reference definition's constants and steps, written once: the lazy generator below and the
// vector kernels that seed many twisters side by side (kernels/id_kernel.h) both use them.
inline constexpr std::size_t mersenneFarOffset = 397;  // the element each twist mixes in
inline constexpr std::uint32_t mersenneSeedingMultiplier = 1812433253u;
inline constexpr unsigned mersenneSeedingShift = 30;
inline constexpr std::uint32_t mersenneTwistMatrix = 0x9908B0DFu;
inline constexpr std::uint32_t mersenneUpperBit = 0x80000000u;
inline constexpr unsigned mersenneTemperShift1 = 11;
inline constexpr unsigned mersenneTemperShift2 = 7;
inline constexpr std::uint32_t mersenneTemperMask2 = 0x9D2C5680u;
inline constexpr unsigned mersenneTemperShift3 = 15;
inline constexpr std::uint32_t mersenneTemperMask3 = 0xEFC60000u;
inline constexpr unsigned mersenneTemperShift4 = 18;

// Element k of the seeding from element k - 1.
constexpr std::uint32_t mersenneSeedingStep(std::uint32_t before, std::uint32_t k)
{
    return mersenneSeedingMultiplier * (before ^ (before >> mersenneSeedingShift)) + k;
}
// The new value of element i from its old value, the old value of element i + 1 and the value of
// element i + 397 that the reference order gives it.
constexpr std::uint32_t mersenneTwisted(std::uint32_t element, std::uint32_t next, std::uint32_t far)
{
    const std::uint32_t y = (element & mersenneUpperBit) | (next & ~mersenneUpperBit);
    return far ^ (y >> 1) ^ ((y & 1u) != 0 ? mersenneTwistMatrix : 0u);
}
// The output of a twisted element.
constexpr std::uint32_t mersenneTempered(std::uint32_t y)
{
    y ^= y >> mersenneTemperShift1;
    y ^= (y << mersenneTemperShift2) & mersenneTemperMask2;
    y ^= (y << mersenneTemperShift3) & mersenneTemperMask3;
    y ^= y >> mersenneTemperShift4;
    return y;
}

struct MersenneTwister {
    std::array<std::uint32_t, mersenneTwisterSize> state;  // state[0..seeded) hold their values
    std::size_t seeded = 0;
    std::size_t next = 0;  // the element the next output twists and tempers
};

// The reference seeding: state[0] = seed, state[i] = 1812433253 * (state[i-1] ^ (state[i-1] >> 30)) + i.
void seedMersenneTwister(MersenneTwister& twister, std::uint32_t seed);

// The next 32-bit output.
std::uint32_t nextMersenneTwister(MersenneTwister& twister);
