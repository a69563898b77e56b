// Recovering the generator states behind two consecutive outputs without trying all 2^16 low
// halves: one table lookup and at most a few checks per pair of outputs.
#pragma once

#include <array>
#include <cstdint>

// Every state s with lcgOutput(s) == first and lcgOutput(lcgNext(s)) == second, ascending.
// No pair of outputs has more than `capacity` such states (the multiplier puts at most that
// many low halves into any two neighbouring buckets of the table).
struct RecoveredStates {
    static constexpr std::uint32_t capacity = 4;
    std::array<std::uint32_t, capacity> states{};
    std::uint32_t count = 0;
};

// Builds the lookup table on first use (thread-safe, about 0.4 MiB, kept for the process's
// life); later calls only read it. A few nanoseconds per call once the table is there; building
// it costs as much as some thousands of calls of recoverStatesWithoutTable
// (bench/engine_costs_bench measures both: constraintCosts in engines/constraint_engine.h holds
// the figures).
RecoveredStates recoverStates(std::uint16_t first, std::uint16_t second);

// The same states, found by solving the congruence with Euclid's algorithm: no table, no setup,
// but far slower per call. For searches that solve few output pairs.
RecoveredStates recoverStatesWithoutTable(std::uint16_t first, std::uint16_t second);
