// Lane set-up and the end of a lane scan, shared by the vector kernels.
#include "kernels/window_lanes.h"

#include "core/generator.h"

// Lane starts are reached by one precomputed jump of laneLength states per lane, so lane l starts
// l * laneLength windows after the first; starts[0] is the state before firstWindow, the third
// state of a window whose position is its fourth.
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
                          const std::uint32_t* laneCounts)
{
    ScanResult result;
    const std::uint32_t stride = laneStride(buffer, laneCount);
    // With laneLength 0 no lane scanned anything, so the join is skipped and every window is
    // scanned one by one from offset 0.
    for (unsigned lane = 0; laneLength != 0 && lane < laneCount; ++lane) {
        const WindowPass* found = buffer.scratch + std::size_t{lane} * stride;
        const std::uint32_t laneStart = lane * laneLength;
        for (std::uint32_t i = 0; i < laneCounts[lane]; ++i) {
            // Stored offsets count steps within the lane; adding laneStart turns them into window
            // offsets, and joining lanes in order keeps them ascending.
            buffer.passes[result.count++] = WindowPass{laneStart + found[i].offset, found[i].state};
        }
    }
    // Windows past the last full lane, from offset laneLength * laneCount, are appended after the
    // lane passes.
    result.overflow = !scanWindowsOneByOne(test, firstWindow, laneLength * laneCount, windowCount, buffer.passes,
                                           buffer.capacity, result.count);
    return result;
}
