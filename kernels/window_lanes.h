// What the vector kernels share, compiled once without their instruction-set flags: where each
// lane starts, and the end of a scan (passes put in order, the windows left over scanned one by
// one).
#pragma once

#include <cstdint>

#include "kernels/window_kernel.h"
#include "kernels/window_predicate.h"

// The most lanes a vector kernel runs side by side.
inline constexpr unsigned maxLanes = 128;

// starts[l] = the third state of lane l's first window, whose position is
// firstWindow + l * laneLength: lcgStateAt(firstWindow + l * laneLength - 1), l < laneCount.
void laneStartStates(std::uint32_t firstWindow, std::uint32_t laneLength, unsigned laneCount, std::uint32_t* starts);

// A lane scan collects each lane's passes in its own region of buffer.scratch, `WindowPass{step
// within the lane, state}`, so the passes need only be joined in lane order afterwards, never
// sorted. Each region holds laneRegion entries; lane l's begins at l * laneStride, a cache line
// more than the region, so that regions of a power-of-two size do not all fall into the same
// cache sets. Static: the vector files call them, and no copy compiled with their flags may be
// shared.
static constexpr std::uint32_t laneRegion(const PassBuffer& buffer, unsigned laneCount)
{
    return buffer.capacity / laneCount;
}
static constexpr std::uint32_t laneStride(const PassBuffer& buffer, unsigned laneCount)
{
    return laneRegion(buffer, laneCount) + 8;
}
static_assert(maxLanes * 8 <= scratchPadding);

// The end of a lane scan whose lane l found laneCounts[l] passes (lane l covers offsets
// l * laneLength .. l * laneLength + laneLength - 1, each lane's passes ascending): joins them
// into buffer.passes ascending by offset, then scans the windows from offset
// laneLength * laneCount on, one by one, and appends their passes.
ScanResult finishLaneScan(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                          std::uint32_t laneLength, unsigned laneCount, const PassBuffer& buffer,
                          const std::uint32_t* laneCounts);

// The portable scan of the windows at offsets fromOffset .. windowCount - 1, appending to
// passes[count ..]; false when more than `capacity` passes would be written.
bool scanWindowsOneByOne(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t fromOffset,
                         std::uint32_t windowCount, WindowPass* passes, std::uint32_t capacity, std::uint32_t& count);
