// The portable IV kernel: one state per step. It is the reference for the vector kernels and
// scans their tails.
#include "core/generator.h"
#include "core/iv_kernel.h"

// The loop starts from the state just before window fromOffset and advances one state per window.
// The previous-half result carries over to the next window. It returns false when a pass finds
// `passes` full, leaving count at capacity.
bool scanIvWindowsTail(const IvTest& test, std::uint32_t firstWindow, std::uint32_t fromOffset,
                       std::uint32_t windowCount, IvPass* passes, std::uint32_t capacity, std::uint32_t& count)
{
    if (fromOffset >= windowCount) {
        return true;
    }
    // When firstWindow + fromOffset is 0, the - 1u wraps to position 2^32 - 1.
    std::uint32_t state = lcgAdvance(0, firstWindow + fromOffset - 1u);
    bool previousPasses = passesIvHalf(test.previous, state);
    for (std::uint32_t offset = fromOffset; offset < windowCount; ++offset) {
        state = lcgNext(state);
        if (previousPasses && passesIvHalf(test.current, state)) {
            if (count == capacity) {
                return false;
            }
            // Offsets are appended in increasing order because the loop only moves forward.
            passes[count++] = IvPass{offset, state};
        }
        previousPasses = passesIvHalf(test.previous, state);
    }
    return true;
}

IvScanResult scanIvWindowsScalar(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                                 const IvPassBuffer& buffer)
{
    IvScanResult result;
    if (test.impossible) {
        return result;
    }
    result.overflow = !scanIvWindowsTail(test, firstWindow, 0, windowCount, buffer.passes, buffer.capacity, result.count);
    return result;
}
