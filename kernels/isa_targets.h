// The instruction-set targets of the kernels (isa_targets.def) as records, the kernel of one
// target, and the one dispatcher over a kernel table. The window kernels and the ID kernels each
// have one table (window_kernel.cpp, id_kernel.cpp): the portable kernel first, then one kernel
// for each target; the dispatcher takes the cheapest that this build has and this processor runs.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

struct IsaTarget {
    const char* name;            // "portable", "avx2", "avx512", "simd128": the values TARVEX_KERNEL takes
    const char* instructionSet;  // what the processor needs, for messages
    bool (*processorHas)();      // whether this processor runs the target's instructions
};

// The processor probes (isa_targets.cpp): the portable one, and one for each line of
// isa_targets.def, isaProbes::avx2() and so on.
namespace isaProbes {
bool portable();
#define TARVEX_ISA_TARGET(name, instructionSet, family, features) bool name();
#include "kernels/isa_targets.def"
#undef TARVEX_ISA_TARGET
} // namespace isaProbes

// The targets: the plain C++ every processor runs, and one for each line of isa_targets.def,
// avx2Target and so on.
inline constexpr IsaTarget portableTarget{"portable", "none", isaProbes::portable};
#define TARVEX_ISA_TARGET(name, instructionSet, family, features) \
    inline constexpr IsaTarget name##Target{#name, instructionSet, isaProbes::name};
#include "kernels/isa_targets.def"
#undef TARVEX_ISA_TARGET

// A target's scan in a kernel table: the function where this build compiles the target's family,
// nullptr where it does not. The x86 kernels are built where kernels/CMakeLists.txt sets
// TARVEX_X86_KERNELS; the WebAssembly ones under Emscripten, where their functions are weak and
// so null in the modules that do not link them.
#if defined(TARVEX_X86_KERNELS)
#define TARVEX_X86_SCAN(function) function
#else
#define TARVEX_X86_SCAN(function) nullptr
#endif
#if defined(__EMSCRIPTEN__)
#define TARVEX_WASM_SCAN(function) function
#else
#define TARVEX_WASM_SCAN(function) nullptr
#endif

// One kernel of a table: its target, and its scan (nullptr where this build lacks it).
template <typename Scan>
struct TargetKernel : IsaTarget {
    Scan scan;
    // Whether this build has the kernel and this processor runs it.
    bool supported() const { return scan != nullptr && processorHas(); }
};

// The supported kernel with the lowest cost, the first one (the portable kernel) if none is lower.
template <typename Kernel>
const Kernel& cheapestSupported(std::span<const Kernel> kernels, double Kernel::*cost)
{
    const Kernel* cheapest = &kernels.front();
    for (const Kernel& kernel : kernels) {
        if (kernel.supported() && kernel.*cost < cheapest->*cost) {
            cheapest = &kernel;
        }
    }
    return *cheapest;
}

// The kernel with that name, or nullptr.
template <typename Kernel>
const Kernel* kernelNamed(std::span<const Kernel> kernels, std::string_view name)
{
    const auto found =
        std::find_if(kernels.begin(), kernels.end(), [&](const Kernel& kernel) { return name == kernel.name; });
    return found == kernels.end() ? nullptr : &*found;
}
