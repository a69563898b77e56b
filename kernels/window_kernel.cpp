// The one table of window kernels, and the dispatcher that reads it.
#include "kernels/window_kernel.h"

#include <algorithm>

#include "kernels/window_predicate.h"

namespace {

bool alwaysSupported() { return true; }

#if defined(TARVEX_X86_KERNELS)
bool avx2Supported() { return __builtin_cpu_supports("avx2"); }
bool avx512Supported()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}
constexpr WindowScanFunction avx2Scan = scanWindowsAvx2;
constexpr WindowScanFunction avx512Scan = scanWindowsAvx512;
#else
bool avx2Supported() { return false; }
bool avx512Supported() { return false; }
constexpr WindowScanFunction avx2Scan = nullptr;
constexpr WindowScanFunction avx512Scan = nullptr;
#endif

#if defined(__EMSCRIPTEN__)
// A WebAssembly module with SIMD128 code in it does not even compile where the engine lacks
// SIMD128, so the page loads the module with this kernel only after checking: wherever the
// kernel is linked in, it runs.
bool simd128Supported() { return scanWindowsSimd128 != nullptr; }
constexpr WindowScanFunction simd128Scan = scanWindowsSimd128;
#else
bool simd128Supported() { return false; }
constexpr WindowScanFunction simd128Scan = nullptr;
#endif

// Costs measured with bench/engine_costs_bench (windowScan/*) on a development machine with
// AVX-512 (2 cores, quiet): a window scanned by one thread. On a processor with AVX2 alone the
// same bench keeps the kernels in this order, and the chooser needs no more than that and the
// figures' size.
constexpr WindowKernel kernels[] = {
    {"portable", "none", alwaysSupported, scanWindowsPortable, 4.4, 10.0},
    {"avx2", "AVX2", avx2Supported, avx2Scan, 0.44, 1.31},
    {"avx512", "AVX-512 F, BW and VL", avx512Supported, avx512Scan, 0.24, 0.67},
    // The AVX2 figures times what SIMD128 in WebAssembly under Node took over AVX2 natively, one
    // thread each, on one machine (bench/web/engine_timing.cpp: rows f, and a and b), so that
    // the browser's chooser weighs the kernel against the same constraint-engine costs.
    {"simd128", "WebAssembly SIMD128", simd128Supported, simd128Scan, 0.44, 1.64},
};

} // namespace

std::span<const WindowKernel> windowKernels() { return kernels; }

const WindowKernel& portableWindowKernel() { return kernels[0]; }

const WindowKernel& bestWindowKernel()
{
    static const WindowKernel& best = []() -> const WindowKernel& {
        const WindowKernel* fastest = &portableWindowKernel();
        for (const WindowKernel& kernel : kernels) {
            if (kernel.supported() && kernel.allTestsNanoseconds < fastest->allTestsNanoseconds) {
                fastest = &kernel;
            }
        }
        return *fastest;
    }();
    return best;
}

const WindowKernel* findWindowKernel(std::string_view name)
{
    const auto found = std::find_if(std::begin(kernels), std::end(kernels),
                                    [&](const WindowKernel& kernel) { return name == kernel.name; });
    return found == std::end(kernels) ? nullptr : &*found;
}

double nanosecondsPerWindow(const WindowKernel& kernel, const WindowTest& test)
{
    return test.pidTests || test.hiddenPowerTests ? kernel.allTestsNanoseconds : kernel.ivOnlyNanoseconds;
}
