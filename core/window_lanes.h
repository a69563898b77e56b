// What the vector kernels share, compiled once without their instruction-set flags: where each
// lane starts, and the end of a scan (passes put in order, the windows left over scanned one by
// one).
#pragma once

#include <cstdint>

#include "core/window_kernel.h"
#include "core/window_test.h"

// The most lanes a vector kernel runs side by side.
inline constexpr unsigned maxLanes = 128;

// starts[l] = the third state of lane l's first window, whose position is
// firstWindow + l * laneLength: lcgStateAt(firstWindow + l * laneLength - 1), l < laneCount.
void laneStartStates(std::uint32_t firstWindow, std::uint32_t laneLength, unsigned laneCount, std::uint32_t* starts);

// The end of a lane scan that found `foundCount` passes in buffer.scratch (lane l covers offsets
// l * laneLength .. l * laneLength + laneLength - 1, each lane's passes ascending): writes them to
// buffer.passes ascending, then scans the windows from offset laneLength * laneCount on, one by
// one, and appends their passes.
ScanResult finishLaneScan(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                          std::uint32_t laneLength, unsigned laneCount, const PassBuffer& buffer,
                          std::uint32_t foundCount);

// The portable scan of the windows at offsets fromOffset .. windowCount - 1, appending to
// passes[count ..]; false when more than `capacity` passes would be written.
bool scanWindowsOneByOne(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t fromOffset,
                         std::uint32_t windowCount, WindowPass* passes, std::uint32_t capacity, std::uint32_t& count);
