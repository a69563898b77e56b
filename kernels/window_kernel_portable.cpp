// The portable window kernel: one window per step, the window test as written. It scans the
// vector kernels' leftover windows too.
#include "core/generator.h"
#include "kernels/window_kernel.h"
#include "kernels/window_lanes.h"

bool scanWindowsOneByOne(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t fromOffset,
                         std::uint32_t windowCount, WindowPass* passes, std::uint32_t capacity, std::uint32_t& count)
{
    if (fromOffset >= windowCount || test.impossible) {
        return true;
    }
    // Not windowEndingAt: the fourth state comes in the loop, and this start keeps the loop
    // where it was placed when engine_costs_bench measured the kernel (moved a few bytes on, it
    // measured slower there).
    const std::uint32_t third = lcgStateAt(firstWindow + fromOffset - 1u);
    const std::uint32_t second = lcgPrev(third);
    WindowStates window{lcgPrev(second), second, third, 0};
    for (std::uint32_t offset = fromOffset; offset < windowCount; ++offset) {
        window.fourth = lcgNext(window.third);
        if (passesWindowTest(test, window)) {
            if (count == capacity) {
                return false;
            }
            passes[count++] = WindowPass{offset, window.fourth};
        }
        window = WindowStates{window.second, window.third, window.fourth, 0};
    }
    return true;
}

ScanResult scanWindowsPortable(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const PassBuffer& buffer)
{
    ScanResult result;
    result.overflow = !scanWindowsOneByOne(test, firstWindow, 0, windowCount, buffer.passes, buffer.capacity, result.count);
    return result;
}
