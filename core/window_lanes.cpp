// Lane set-up and the end of a lane scan, shared by the vector kernels.
#include "core/window_lanes.h"

#include "core/generator.h"

void laneStartStates(std::uint32_t firstWindow, std::uint32_t laneLength, unsigned laneCount, std::uint32_t* starts)
{
    const LcgJump laneJump = lcgJumpOf(laneLength);
    starts[0] = lcgStateAt(firstWindow - 1u);
    for (unsigned lane = 1; lane < laneCount; ++lane) {
        starts[lane] = applyJump(laneJump, starts[lane - 1]);
    }
}

ScanResult finishLaneScan(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                          std::uint32_t laneLength, unsigned laneCount, const PassBuffer& buffer,
                          std::uint32_t foundCount)
{
    // A counting sort by lane: linear, and stable, so each lane's order is kept.
    std::uint32_t starts[maxLanes + 1] = {};
    for (std::uint32_t i = 0; laneLength != 0 && i < foundCount; ++i) {
        ++starts[buffer.scratch[i].offset / laneLength + 1];
    }
    for (unsigned lane = 1; lane <= laneCount; ++lane) {
        starts[lane] += starts[lane - 1];
    }
    for (std::uint32_t i = 0; laneLength != 0 && i < foundCount; ++i) {
        buffer.passes[starts[buffer.scratch[i].offset / laneLength]++] = buffer.scratch[i];
    }
    ScanResult result;
    result.count = foundCount;
    result.overflow = !scanWindowsOneByOne(test, firstWindow, laneLength * laneCount, windowCount, buffer.passes,
                                           buffer.capacity, result.count);
    return result;
}
