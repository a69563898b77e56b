// The one dispatcher of the window kernels: what this processor supports, decided once.
#include "core/window_kernel.h"

#include <initializer_list>

bool windowKernelSupported(WindowKernelKind kind)
{
    switch (kind) {
    case WindowKernelKind::scalar: return true;
#if defined(TARVEX_X86_KERNELS)
    case WindowKernelKind::avx2: return __builtin_cpu_supports("avx2");
    case WindowKernelKind::avx512:
        // The AVX-512 kernel needs all three of the foundation, byte/word and vector-length
        // subsets; if any one is missing, the kernel counts as unsupported.
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
#else
    case WindowKernelKind::avx2:
    case WindowKernelKind::avx512: return false;
#endif
    }
    return false;
}

WindowKernelKind bestWindowKernel()
{
    // A function-local static, so the processor is probed only on the first call, and every later
    // call returns that same choice.
    static const WindowKernelKind best = [] {
        // Tried fastest first, AVX-512 then AVX2; scalar is the fallback because it is always
        // supported.
        for (const WindowKernelKind kind : {WindowKernelKind::avx512, WindowKernelKind::avx2}) {
            if (windowKernelSupported(kind)) {
                return kind;
            }
        }
        return WindowKernelKind::scalar;
    }();
    return best;
}

WindowScanFunction windowScanFunction(WindowKernelKind kind)
{
    // With support checked first, a vector kernel that is built in but unsupported by this
    // processor gives nullptr rather than its function.
    if (!windowKernelSupported(kind)) {
        return nullptr;
    }
    switch (kind) {
    case WindowKernelKind::scalar: return scanWindowsScalar;
#if defined(TARVEX_X86_KERNELS)
    case WindowKernelKind::avx2: return scanWindowsAvx2;
    case WindowKernelKind::avx512: return scanWindowsAvx512;
#else
    case WindowKernelKind::avx2:
    case WindowKernelKind::avx512: break;
#endif
    }
    // Reached only by a kind outside the enum's three members.
    return nullptr;
}

const char* windowKernelName(WindowKernelKind kind)
{
    switch (kind) {
    case WindowKernelKind::scalar: return "scalar";
    case WindowKernelKind::avx2: return "avx2";
    case WindowKernelKind::avx512: return "avx512";
    }
    return "?";
}
