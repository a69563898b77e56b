// The wishes of an ID search that the ID suites share: some that many seeds of a delay meet
// (of the IDs of seed 8705028b, 25673 and 8399, and the shiny PID 3f6a3d8a of its spread), and
// some that none can.
#pragma once

#include <cstdint>
#include <vector>

#include "checks/trainer_ids.h"

inline constexpr std::uint32_t chosenPid = 0x3f6a3d8a;

struct WishCase {
    const char* name;
    IdWishes wishes;
};
std::vector<WishCase> wishCases();
