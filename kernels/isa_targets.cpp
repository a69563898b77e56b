// The processor probes of the targets (isa_targets.def).
#include "kernels/isa_targets.h"

// x86: the processor says which features it has, and __builtin_cpu_supports checks as well that
// the system saves the wider registers. A build without the x86 kernels has nothing to probe
// (and on other processors no such builtin).
#if defined(TARVEX_X86_KERNELS)
#define TARVEX_PROBE_x86(features) (true features)
#else
#define TARVEX_PROBE_x86(features) false
#endif
// WebAssembly: a module with SIMD128 code in it does not even compile where the engine lacks
// SIMD128, so the page loads the module with those kernels only after checking: wherever they
// are linked in, they run (and whether they are is for the table's scan to say).
#define TARVEX_PROBE_wasm(features) true
#define TARVEX_FEATURE(feature) && __builtin_cpu_supports(#feature)

bool isaProbes::portable() { return true; }
#define TARVEX_ISA_TARGET(name, instructionSet, family, features) \
    bool isaProbes::name() { return TARVEX_PROBE_##family(features); }
#include "kernels/isa_targets.def"
#undef TARVEX_ISA_TARGET
