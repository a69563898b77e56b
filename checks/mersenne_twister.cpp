// MT19937 by its reference definition, seeded and twisted lazily in the reference order.
#include "checks/mersenne_twister.h"

namespace {

constexpr std::size_t farOffset = 397;  // the element each twist mixes in
constexpr std::uint32_t twistMatrix = 0x9908B0DFu;
constexpr std::uint32_t upperBit = 0x80000000u;
constexpr std::uint32_t seedingMultiplier = 1812433253u;

std::uint32_t tempered(std::uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

} // namespace

void seedMersenneTwister(MersenneTwister& twister, std::uint32_t seed)
{
    twister.state[0] = seed;
    twister.seeded = 1;
    twister.next = 0;
}

std::uint32_t nextMersenneTwister(MersenneTwister& twister)
{
    const std::size_t i = twister.next;
    // The twist of element i in the first round reads the seeding up to element i + 397 (every
    // element from i = 227 on); later rounds find the whole state seeded.
    const std::size_t wanted = i + farOffset + 1 < mersenneTwisterSize ? i + farOffset + 1 : mersenneTwisterSize;
    for (std::size_t k = twister.seeded; k < wanted; ++k) {
        const std::uint32_t before = twister.state[k - 1];
        twister.state[k] = seedingMultiplier * (before ^ (before >> 30)) + static_cast<std::uint32_t>(k);
    }
    if (twister.seeded < wanted) {
        twister.seeded = wanted;
    }
    // In place and in order, as the reference twists the whole state: element i + 1 is still
    // this round's old value, element i + 397 (mod 624) is already the new one from i = 227 on.
    const std::uint32_t y = (twister.state[i] & upperBit) | (twister.state[(i + 1) % mersenneTwisterSize] & ~upperBit);
    twister.state[i] = twister.state[(i + farOffset) % mersenneTwisterSize] ^ (y >> 1) ^ ((y & 1u) != 0 ? twistMatrix : 0u);
    twister.next = (i + 1) % mersenneTwisterSize;
    return tempered(twister.state[i]);
}
