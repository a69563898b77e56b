// The game's 32-bit linear congruential generator: single steps, jumps of any length, and the
// number of steps between two states.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::uint32_t lcgMultiplier = 0x41C64E6Du;
inline constexpr std::uint32_t lcgIncrement = 0x6073u;
inline constexpr std::uint32_t lcgInverseMultiplier = 0xEEB9EB65u;
inline constexpr std::uint32_t lcgInverseIncrement = 0x0A3561A1u;

// next = state * 0x41C64E6D + 0x6073 (mod 2^32). The generator has the full period 2^32.
constexpr std::uint32_t lcgNext(std::uint32_t state) { return state * lcgMultiplier + lcgIncrement; }

// The inverse of lcgNext: lcgPrev(lcgNext(s)) == s and lcgNext(lcgPrev(s)) == s for every s.
constexpr std::uint32_t lcgPrev(std::uint32_t state)
{
    return state * lcgInverseMultiplier + lcgInverseIncrement;
}

// A generator output: the upper 16 bits of the state it comes from.
constexpr std::uint16_t lcgOutput(std::uint32_t state) { return static_cast<std::uint16_t>(state >> 16); }

// k steps as one affine map: state after k steps = multiplier * state + increment (mod 2^32).
struct LcgJump {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;
};

// The jumps of 2^b steps, b = 0..31.
constexpr std::array<LcgJump, 32> makePowerOfTwoJumps()
{
    std::array<LcgJump, 32> jumps{};
    LcgJump jump{lcgMultiplier, lcgIncrement};
    for (LcgJump& entry : jumps) {
        entry = jump;
        // Doubling: applying (a, c) twice gives (a*a, c*(a+1)).
        jump = LcgJump{jump.multiplier * jump.multiplier, jump.increment * (jump.multiplier + 1u)};
    }
    return jumps;
}
inline constexpr std::array<LcgJump, 32> lcgPowerOfTwoJumps = makePowerOfTwoJumps();

// The jump of `steps` steps, for any 32-bit step count (2^32 steps is the identity).
LcgJump lcgJumpOf(std::uint32_t steps);

constexpr std::uint32_t applyJump(LcgJump jump, std::uint32_t state)
{
    return jump.multiplier * state + jump.increment;
}

// The state `steps` steps after `state` (O(32)).
std::uint32_t lcgAdvance(std::uint32_t state, std::uint32_t steps);

// The number of steps d in 0..2^32-1 with lcgAdvance(from, d) == to (O(32), exact).
std::uint32_t lcgDistance(std::uint32_t from, std::uint32_t to);

// The distance from `from` to `to` counted only on their low `bits` bits (1..32): the number of
// steps d in 0..2^bits-1 after which the low bits of `from` equal those of `to`. The low `bits`
// bits of the state repeat with period 2^bits.
std::uint32_t lcgDistanceLowBits(std::uint32_t from, std::uint32_t to, unsigned bits);

// Walk positions count steps from state 0: the state at a position, and the position of a state.
inline std::uint32_t lcgStateAt(std::uint32_t position) { return lcgAdvance(0, position); }
inline std::uint32_t lcgPosition(std::uint32_t state) { return lcgDistance(0, state); }
