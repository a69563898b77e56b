// MT19937 by its reference definition, seeded and twisted lazily in the reference order.
#include "checks/mersenne_twister.h"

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
    const std::size_t wanted = i + mersenneFarOffset + 1 < mersenneTwisterSize ? i + mersenneFarOffset + 1 : mersenneTwisterSize;
    for (std::size_t k = twister.seeded; k < wanted; ++k) {
        twister.state[k] = mersenneSeedingStep(twister.state[k - 1], static_cast<std::uint32_t>(k));
    }
    if (twister.seeded < wanted) {
        twister.seeded = wanted;
    }
    // In place and in order, as the reference twists the whole state: element i + 1 is still
    // this round's old value, element i + 397 (mod 624) is already the new one from i = 227 on.
    twister.state[i] = mersenneTwisted(twister.state[i], twister.state[(i + 1) % mersenneTwisterSize],
                                       twister.state[(i + mersenneFarOffset) % mersenneTwisterSize]);
    twister.next = (i + 1) % mersenneTwisterSize;
    return mersenneTempered(twister.state[i]);
}
