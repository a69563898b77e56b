// Jump-ahead and distance for the generator, built on the 32 jumps of 2^b steps.
#include "core/generator.h"

LcgJump lcgJumpOf(std::uint32_t steps)
{
    // Without branches: the bits of a step count are as good as random, and a mispredicted
    // branch per bit would cost more than the multiplies it saves.
    LcgJump total{};
    for (unsigned bit = 0; bit < 32; ++bit) {
        const LcgJump& step = lcgPowerOfTwoJumps[bit];
        const std::uint32_t take = 0u - ((steps >> bit) & 1u);  // all ones when the bit is set
        const std::uint32_t multiplier = (step.multiplier & take) | (1u & ~take);
        const std::uint32_t increment = step.increment & take;
        total = LcgJump{total.multiplier * multiplier, total.increment * multiplier + increment};
    }
    return total;
}

std::uint32_t lcgAdvance(std::uint32_t state, std::uint32_t steps) { return applyJump(lcgJumpOf(steps), state); }

std::uint32_t lcgDistance(std::uint32_t from, std::uint32_t to) { return lcgDistanceLowBits(from, to, 32); }

std::uint32_t lcgDistanceLowBits(std::uint32_t from, std::uint32_t to, unsigned bits)
{
    // The low b+1 bits of the state have period 2^(b+1) and a jump of 2^b steps flips bit b while
    // keeping the bits below it, so the distance is fixed bit by bit from the lowest.
    // Without branches, as in lcgJumpOf: whether a bit differs is as good as random.
    std::uint32_t steps = 0;
    std::uint32_t state = from;
    for (unsigned bit = 0; bit < bits; ++bit) {
        const std::uint32_t differs = ((state ^ to) >> bit) & 1u;
        const std::uint32_t take = 0u - differs;
        state = (applyJump(lcgPowerOfTwoJumps[bit], state) & take) | (state & ~take);
        steps |= differs << bit;
    }
    return steps;
}
