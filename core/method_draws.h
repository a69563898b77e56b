// The Method J and K draws run forward: from a start frame, the nature call (or the synch call
// and then the nature call), then PID pairs until one has the nature, then the IVs after the PID.
// The frame finders (method_frames.h) invert these draws; both read the rules below.
#pragma once

#include <cstdint>

#include "core/frame_spread.h"

enum class DrawMethod { methodJ, methodK };

// The nature a draw asks for, from one output: J divides the output into 25 bands, K takes it
// modulo 25.
constexpr unsigned jNature(std::uint16_t output) { return output / 2622u; }
constexpr unsigned kNature(std::uint16_t output) { return output % 25u; }
constexpr unsigned drawNature(DrawMethod method, std::uint16_t output)
{
    return method == DrawMethod::methodJ ? jNature(output) : kNature(output);
}

// Whether a lead's synch takes hold at a call: J on an output below 0x8000 (bit 15 clear), K on an
// even one (bit 0 clear). When it does not, the next call gives the nature.
constexpr bool jSynchHolds(std::uint16_t output) { return (output & 0x8000u) == 0; }
constexpr bool kSynchHolds(std::uint16_t output) { return (output & 1u) == 0; }
constexpr bool synchHolds(DrawMethod method, std::uint16_t output)
{
    return method == DrawMethod::methodJ ? jSynchHolds(output) : kSynchHolds(output);
}

// No lead with synch: the draw's own nature call decides.
inline constexpr int withoutSynch = -1;

// The draw started at `startFrame` (1 or more), given the state of that call: without synch
// (`synchNature` withoutSynch) the call gives the nature; with a lead of nature `synchNature`
// (0..24) the call is the synch's, and the nature is the lead's when it holds, the next call's
// otherwise. Then PID pairs (low half first) until one's nature is the draw's, and the IVs from
// the two calls after the PID. The PID is taken at a call after the start, at most a few hundred
// calls later for any real seed: each pair has the nature one time in 25.
FrameSpread drawSpread(DrawMethod method, std::uint32_t startState, std::uint32_t startFrame, int synchNature);
