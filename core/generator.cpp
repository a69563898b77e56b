// Jump-ahead and distance for the generator, built on the 32 jumps of 2^b steps.
#include "core/generator.h"

LcgJump lcgJumpOf(std::uint32_t steps)
{
    LcgJump total{};
    for (unsigned bit = 0; bit < 32; ++bit) {
        if ((steps >> bit) & 1u) {
            const LcgJump& step = lcgPowerOfTwoJumps[bit];
            total = LcgJump{total.multiplier * step.multiplier,
                            total.increment * step.multiplier + step.increment};
        }
    }
    return total;
}

std::uint32_t lcgAdvance(std::uint32_t state, std::uint32_t steps) { return applyJump(lcgJumpOf(steps), state); }

std::uint32_t lcgDistance(std::uint32_t from, std::uint32_t to) { return lcgDistanceLowBits(from, to, 32); }

std::uint32_t lcgDistanceLowBits(std::uint32_t from, std::uint32_t to, unsigned bits)
{
    // The low b+1 bits of the state have period 2^(b+1) and a jump of 2^b steps flips bit b while
    // keeping the bits below it, so the distance is fixed bit by bit from the lowest.
    std::uint32_t steps = 0;
    std::uint32_t state = from;
    for (unsigned bit = 0; bit < bits; ++bit) {
        const std::uint32_t mask = 1u << bit;
        if ((state ^ to) & mask) {
            state = applyJump(lcgPowerOfTwoJumps[bit], state);
            steps |= mask;
        }
    }
    return steps;
}
