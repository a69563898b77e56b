// The IV kernels: find, in a run of consecutive windows, the few whose IVs pass the IV test.
// One portable kernel and, on x86, AVX2 and AVX-512 ones; the best is picked once at run time.
#pragma once

#include <cstdint>

#include "core/tarvex.h"

// The vector kernels exist on x86 with GCC or Clang, which compile them with per-file
// instruction-set flags; everywhere else only the portable kernel is built.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define TARVEX_X86_KERNELS 1
#endif

// The IV test of window t reads only bits 16..30 of two states: state t-1 carries HP, Attack and
// Defense (bits 16-20, 21-25, 26-30), state t Speed, Special Attack and Special Defense. Each half
// is an equality on some bits plus up to three at-least comparisons of masked fields.
struct IvHalfTest {
    std::uint32_t equalMask = 0;   // (state & equalMask) == equalValue
    std::uint32_t equalValue = 0;
    std::uint32_t atLeastCount = 0;                // 0..3 fields compared at least
    std::uint32_t atLeastMasks[3] = {0, 0, 0};     // (state & mask) >= minimum, unsigned
    std::uint32_t atLeastMinimums[3] = {1, 1, 1};  // each 1..30 shifted into place
};

struct IvTest {
    bool impossible = false;  // some target can never be met: no window passes
    IvHalfTest previous;      // applied to state t-1
    IvHalfTest current;       // applied to state t
};

// Exact targets and at-least targets of 31 become equalities; at-least targets of 0 vanish;
// a target above 31 makes the test impossible. passesIvTest(third, fourth, criteria) holds
// exactly when both halves pass on the states behind those outputs.
IvTest makeIvTest(const SearchCriteria& criteria);

// The share of windows whose states pass the test, taking every state bit as equally likely.
double ivPassProbability(const IvTest& test);

constexpr bool passesIvHalf(const IvHalfTest& half, std::uint32_t state)
{
    if ((state & half.equalMask) != half.equalValue) {
        return false;
    }
    for (std::uint32_t i = 0; i < half.atLeastCount; ++i) {
        if ((state & half.atLeastMasks[i]) < half.atLeastMinimums[i]) {
            return false;
        }
    }
    return true;
}

// A window that passed: its offset from the first window of the scan and the state at the window
// (the state whose output is its newest). No member initializers, so pass buffers can be
// allocated without touching their pages.
struct IvPass {
    std::uint32_t offset;
    std::uint32_t state;
};

struct IvScanResult {
    std::uint32_t count = 0;  // passes written, ascending by offset
    bool overflow = false;    // more than `capacity` windows passed; `passes` is then incomplete
};

enum class IvKernelKind { scalar, avx2, avx512 };

// Where a scan writes its passes: `passes` and `scratch` each hold `capacity` entries; the vector
// kernels collect passes lane by lane in `scratch` and put them in order into `passes`.
struct IvPassBuffer {
    IvPass* passes = nullptr;
    IvPass* scratch = nullptr;
    std::uint32_t capacity = 0;
};

// Scans the windows at positions firstWindow .. firstWindow + windowCount - 1 (mod 2^32), where
// the state at position p is lcgAdvance(0, p). Writes at most `capacity` passes. Every kernel
// gives the same result for the same arguments.
using IvScanFunction = IvScanResult (*)(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                                        const IvPassBuffer& buffer);

IvScanResult scanIvWindowsScalar(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                                 const IvPassBuffer& buffer);
#if defined(TARVEX_X86_KERNELS)
IvScanResult scanIvWindowsAvx2(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                               const IvPassBuffer& buffer);
IvScanResult scanIvWindowsAvx512(const IvTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                                 const IvPassBuffer& buffer);
#endif

// Whether this processor (and this build) can run the kernel. scalar is always supported.
bool ivKernelSupported(IvKernelKind kind);
// The fastest supported kernel, decided once per process.
IvKernelKind bestIvKernel();
// The kernel's scan function; `kind` must be supported.
IvScanFunction ivScanFunction(IvKernelKind kind);
const char* ivKernelName(IvKernelKind kind);

// Shared by the kernels: the scalar scan of a tail, appending to `passes` from `count` on.
// Returns false on overflow.
bool scanIvWindowsTail(const IvTest& test, std::uint32_t firstWindow, std::uint32_t fromOffset,
                       std::uint32_t windowCount, IvPass* passes, std::uint32_t capacity, std::uint32_t& count);
// The most lanes a vector kernel runs side by side.
inline constexpr unsigned maxIvLanes = 128;

// Shared by the vector kernels: `found` holds passes of lanes that each cover laneLength
// windows (lane l: offsets l * laneLength ..), every lane's passes ascending; writes them to
// `ordered` ascending by offset.
void orderLanePasses(const IvPass* found, std::uint32_t count, std::uint32_t laneLength, unsigned laneCount,
                     IvPass* ordered);
