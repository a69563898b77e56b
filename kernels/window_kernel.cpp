// The one table of window kernels, read by the dispatcher of isa_targets.h.
#include "kernels/window_kernel.h"

#include "kernels/window_predicate.h"

namespace {

// Costs measured with bench/engine_costs_bench (windowScan/*) on a development machine with
// AVX-512 (2 cores, quiet): a window scanned by one thread. On a processor with AVX2 alone the
// same bench keeps the kernels in this order, and the chooser needs no more than that and the
// figures' size.
constexpr WindowKernel kernels[] = {
    {{portableTarget, scanWindowsPortable}, 4.4, 10.0},
    {{avx2Target, TARVEX_X86_SCAN(scanWindowsAvx2)}, 0.44, 1.31},
    {{avx512Target, TARVEX_X86_SCAN(scanWindowsAvx512)}, 0.24, 0.67},
    // The AVX2 figures times what SIMD128 in WebAssembly under Node took over AVX2 natively, one
    // thread each, on one machine (bench/web/engine_timing.cpp: rows f, and a and b), so that
    // the browser's chooser weighs the kernel against the same constraint-engine costs.
    {{simd128Target, TARVEX_WASM_SCAN(scanWindowsSimd128)}, 0.44, 1.64},
};

} // namespace

std::span<const WindowKernel> windowKernels() { return kernels; }

const WindowKernel& portableWindowKernel() { return kernels[0]; }

const WindowKernel& bestWindowKernel()
{
    static const WindowKernel& best = cheapestSupported(windowKernels(), &WindowKernel::allTestsNanoseconds);
    return best;
}

const WindowKernel* findWindowKernel(std::string_view name) { return kernelNamed(windowKernels(), name); }

double nanosecondsPerWindow(const WindowKernel& kernel, const WindowTest& test)
{
    return test.pidTests || test.hiddenPowerTests ? kernel.allTestsNanoseconds : kernel.ivOnlyNanoseconds;
}
