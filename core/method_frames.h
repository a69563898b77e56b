// Method J and K start frames of a spread: the earliest frame after the seed at which a J or K
// draw, with or without synch, takes the spread's PID from the same two calls.
#pragma once

#include <cstdint>

#include "core/tarvex.h"

// Fills all five frames of a match: methodOne = frame, then the J and K frames, from the state
// of call F (the state whose output is the PID's low half) and the Method 1 frame F >= 1. Each is
// a start frame r with 1 <= r <= F-1, or 0 when none works: the walk goes back from call F two
// calls at a time and stops at the first pair of calls that would give a draw of the spread's
// nature its PID first.
void findMethodFrames(std::uint32_t pid, std::uint32_t frame, std::uint32_t pidLowState, MethodFrames& frames);
