// The window kernels: find, in a run of consecutive windows, exactly those that pass the whole
// window test. One portable kernel and, where the build has them, vector ones, all in one table;
// the dispatcher picks the best once per process.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "kernels/isa_targets.h"
#include "kernels/window_predicate.h"

// TARVEX_X86_KERNELS is set by the build (kernels/CMakeLists.txt) when it compiles the x86 vector
// kernels, each target's file with its own instruction-set flags (isa_targets.def). Under
// Emscripten the SIMD128 kernel is in the targets that link it alone. Without them only the
// portable kernel exists.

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
// scratchPadding (capacity at most 2^30). The vector kernels collect each lane's passes in its
// share of `scratch`, then join them in order into `passes`. A scan overflows when more than
// `capacity` windows pass, and a vector kernel also when one lane finds more than its share, so
// only a scan of more than `capacity` windows can overflow.
inline constexpr std::uint32_t scratchPadding = 1024;

struct PassBuffer {
    WindowPass* passes = nullptr;
    WindowPass* scratch = nullptr;
    std::uint32_t capacity = 0;
};

// Scans the windows at positions firstWindow .. firstWindow + windowCount - 1 (mod 2^32), where
// windowCount is at most 2^30; the window at position p is the one whose fourth state is
// lcgStateAt(p). Writes the passing windows to buffer.passes in ascending order, or reports
// overflow, in which case the passes written are incomplete and must not be used.
using WindowScanFunction = ScanResult (*)(const WindowTest& test, std::uint32_t firstWindow,
                                          std::uint32_t windowCount, const PassBuffer& buffer);

// One window kernel: its target (name, instructions), its scan, and supported(). Every kernel that
// does not report overflow hands out the same passes for the same arguments; only when a scan may
// overflow (more windows than `capacity`) can one kernel overflow where another does not.
struct WindowKernel : TargetKernel<WindowScanFunction> {
    // What a window costs the kernel on one thread, in nanoseconds, for criteria with IV targets
    // alone and for criteria with PID or Hidden Power tests as well (bench/engine_costs_bench).
    double ivOnlyNanoseconds;
    double allTestsNanoseconds;
};

// Every kernel, supported or not, the portable one first. The one table that the dispatcher,
// the chooser, the tests and the checks read.
std::span<const WindowKernel> windowKernels();
// The portable kernel: always built, always supported.
const WindowKernel& portableWindowKernel();
// The supported kernel with the lowest cost, decided once per process.
const WindowKernel& bestWindowKernel();
// The kernel with that name, or nullptr.
const WindowKernel* findWindowKernel(std::string_view name);
// The nanoseconds per window and thread of this kernel for this test.
double nanosecondsPerWindow(const WindowKernel& kernel, const WindowTest& test);

// The kernels themselves. The vector ones are declared only where they are built.
ScanResult scanWindowsPortable(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                               const PassBuffer& buffer);
#if defined(TARVEX_X86_KERNELS)
ScanResult scanWindowsAvx2(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                           const PassBuffer& buffer);
ScanResult scanWindowsAvx512(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const PassBuffer& buffer);
#endif
#if defined(__EMSCRIPTEN__)
// Weak: defined in the modules that link the SIMD128 kernel's object (kernels/CMakeLists.txt),
// and null in the others, which the table reads as a kernel this module lacks.
__attribute__((weak)) ScanResult scanWindowsSimd128(const WindowTest& test, std::uint32_t firstWindow,
                                                    std::uint32_t windowCount, const PassBuffer& buffer);
#endif
