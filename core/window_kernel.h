// The window kernels: find, in a run of consecutive windows, exactly those that pass the whole
// window test. One portable kernel and, where the build has them, AVX2 and AVX-512 ones; the
// dispatcher picks the best once per process.
#pragma once

#include <cstdint>

#include "core/window_test.h"

// TARVEX_X86_KERNELS is set by the build (core/CMakeLists.txt) when it compiles the vector
// kernels, each file with its own instruction-set flags; without it only the portable kernel
// exists.

// A window that passed: its offset from the first window of the scan, and its fourth state.
// No member initializers, so pass buffers can be allocated without touching their pages.
struct WindowPass {
    std::uint32_t offset;
    std::uint32_t state;
};

struct ScanResult {
    std::uint32_t count = 0;  // passes written, ascending by offset
    bool overflow = false;    // too many windows passed for the buffer: the passes are then incomplete
};

// Where a scan writes its passes: `passes` holds `capacity` entries and `scratch` capacity +
// scratchPadding; the vector kernels collect each lane's passes in its share of `scratch`, then
// join them in order into `passes`. A scan overflows when more than `capacity` windows pass, and a vector kernel
// also when one lane finds more than its share; a scan of at most `capacity` windows never
// overflows.
inline constexpr std::uint32_t scratchPadding = 1024;

struct PassBuffer {
    WindowPass* passes = nullptr;
    WindowPass* scratch = nullptr;
    std::uint32_t capacity = 0;
};

// Scans the windows at positions firstWindow .. firstWindow + windowCount - 1 (mod 2^32), where
// windowCount is at most 2^30; the window at position p is the one whose fourth state is
// lcgStateAt(p). Every kernel gives the
// same result for the same arguments: the passing windows in ascending order, or overflow.
using WindowScanFunction = ScanResult (*)(const WindowTest& test, std::uint32_t firstWindow,
                                          std::uint32_t windowCount, const PassBuffer& buffer);

enum class WindowKernelKind { scalar, avx2, avx512 };

// Whether this build and this processor can run the kernel; scalar always can.
bool windowKernelSupported(WindowKernelKind kind);
// The fastest supported kernel, decided once per process.
WindowKernelKind bestWindowKernel();
// The kernel's scan function, or nullptr when the kernel is not supported.
WindowScanFunction windowScanFunction(WindowKernelKind kind);
const char* windowKernelName(WindowKernelKind kind);

// The kernels themselves. The vector ones are declared only where they are built.
ScanResult scanWindowsScalar(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const PassBuffer& buffer);
#if defined(TARVEX_X86_KERNELS)
ScanResult scanWindowsAvx2(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                           const PassBuffer& buffer);
ScanResult scanWindowsAvx512(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const PassBuffer& buffer);
#endif
