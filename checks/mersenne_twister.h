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

struct MersenneTwister {
    std::array<std::uint32_t, mersenneTwisterSize> state;  // state[0..seeded) hold their values
    std::size_t seeded = 0;
    std::size_t next = 0;  // the element the next output twists and tempers
};

// The reference seeding: state[0] = seed, state[i] = 1812433253 * (state[i-1] ^ (state[i-1] >> 30)) + i.
void seedMersenneTwister(MersenneTwister& twister, std::uint32_t seed);

// The next 32-bit output.
std::uint32_t nextMersenneTwister(MersenneTwister& twister);
