// The spread a seed gives at a frame: the four outputs from the call where the PID is taken, and
// the frames of the draw. Method 1 takes the PID at the frame itself; the Method J and K draws
// (core/method_draws.h) start at a frame and take it at a later call.
#pragma once

#include <cstdint>

#include "core/generator.h"
#include "core/spread.h"
#include "core/tarvex.h"

// A seed's listing covers frames 1..maxSeedSpreadFrames: enough for any wait the player can
// time by hand, few enough to list at once in the page.
inline constexpr std::uint32_t maxSeedSpreadFrames = 10000;

struct FrameSpread {
    std::uint32_t drawFrame = 0;  // the frame the draw starts at (Method 1: the PID's own call)
    std::uint32_t pidFrame = 0;   // the call whose output is the PID's low half
    SpreadWindow window;          // the outputs of calls pidFrame .. pidFrame + 3

    std::uint32_t pid() const { return spreadPid(window.first, window.second); }
    IvSet ivs() const { return spreadIvs(window.third, window.fourth); }
    friend bool operator==(const FrameSpread&, const FrameSpread&) = default;
};

// The four outputs from the call whose state is `state` on: the window the search decodes.
constexpr SpreadWindow windowFrom(std::uint32_t state)
{
    const std::uint32_t second = lcgNext(state);
    const std::uint32_t third = lcgNext(second);
    return SpreadWindow{lcgOutput(state), lcgOutput(second), lcgOutput(third), lcgOutput(lcgNext(third))};
}

// The Method 1 spread at `frame` (1 or more), given the state of that call (`frame` steps after
// the seed): the PID from calls F and F+1, the IVs from F+2 and F+3.
constexpr FrameSpread methodOneSpread(std::uint32_t callState, std::uint32_t frame)
{
    return FrameSpread{frame, frame, windowFrom(callState)};
}
