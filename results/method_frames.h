// Method J and K start frames of a spread: the earliest frame after the seed at which a J or K
// draw, with or without synch, takes the spread's PID from the same two calls.
#pragma once

#include <cstdint>

#include "core/tarvex.h"

// All four take the state of call F (the state whose output is the PID's low half), the Method 1
// frame F >= 1 and the spread's nature N = PID mod 25 (0..24), and return a start frame r with
// 1 <= r <= F-1, or 0 when none works. They walk back from call F two calls at a time and stop at
// the first pair of calls that would give a draw of nature N its PID first.
std::uint32_t findJFrameSynch(std::uint32_t pidLowState, std::uint32_t frame, std::uint16_t nature);
std::uint32_t findJFrameNoSynch(std::uint32_t pidLowState, std::uint32_t frame, std::uint16_t nature);
std::uint32_t findKFrameSynch(std::uint32_t pidLowState, std::uint32_t frame, std::uint16_t nature);
std::uint32_t findKFrameNoSynch(std::uint32_t pidLowState, std::uint32_t frame, std::uint16_t nature);

// Fills all five frames of a match: methodOne = frame, then the four finders.
void findMethodFrames(std::uint32_t pid, std::uint32_t frame, std::uint32_t pidLowState, MethodFrames& frames);
