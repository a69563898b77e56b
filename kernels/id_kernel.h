// The ID kernels: find, among the seeds of one low part (every top byte and every hour), those
// whose new-game IDs (checks/trainer_ids.h) meet the wishes. Each seed costs the twister's
// seeding up to element 398 (its second output reads elements 1, 2 and 398), so the kernels seed
// many twisters side by side in vector lanes. A plain reference, one portable kernel and, where
// the build has them, vector ones, all but the reference in one table; the dispatcher picks the
// best once per process.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "checks/trainer_ids.h"
#include "core/seed_layout.h"
#include "kernels/isa_targets.h"

// The wishes as one test of the twister's second output V, whose low half is the trainer ID and
// whose high half is the secret ID:
//   (V & idMask) == idValue  and  ((V ^ (V >> 16)) & shinyMask) == shinyValue
// A PID is shiny when tid ^ sid ^ (pid >> 16) ^ (pid & 0xFFFF) < 8, that is when bits 3..15 of
// tid ^ sid are those of the PID's halves xored: so every PID sets the same shiny bits, and two
// PIDs that disagree there leave a test that nothing passes (shinyMask 0, shinyValue 1).
struct IdTest {
    std::uint32_t idMask = 0;
    std::uint32_t idValue = 0;
    std::uint32_t shinyMask = 0;
    std::uint32_t shinyValue = 0;
};
IdTest compileIdTest(const IdWishes& wishes);
constexpr bool passesIdTest(const IdTest& test, std::uint32_t output)
{
    return (output & test.idMask) == test.idValue && ((output ^ (output >> 16)) & test.shinyMask) == test.shinyValue;
}

// The seeds of one low part: seedOf(top, hour, low) for top 0..255 and hour 0..23, ascending; the
// seed at index i = top * 24 + hour is idSeedHighs.of[i] | low.
inline constexpr std::uint32_t idSeedsPerLow = 256 * seedHourLimit;
struct IdSeedHighs {
    std::uint32_t of[idSeedsPerLow];
};
alignas(64) extern const IdSeedHighs idSeedHighs;

// A seed that passed, and the twister's second output for it. No member initializers, so a
// buffer of them can be allocated without touching its pages.
struct IdPass {
    std::uint32_t seed;
    std::uint32_t output;
};

// Scans the seeds of the low part (0..65535) and writes those that pass the test to `passes`
// (room for idSeedsPerLow), ascending by seed; returns how many.
using IdScanFunction = std::uint32_t (*)(const IdTest& test, std::uint16_t low, IdPass* passes);

// The plain reference, seed by seed: the twister of the checks and the wishes as written. Every
// kernel writes the same passes as it for the test compiled from the same wishes.
std::uint32_t scanIdSeedsReference(const IdWishes& wishes, std::uint16_t low, IdPass* passes);

// One ID kernel: its target (name, instructions), its scan, and supported().
struct IdKernel : TargetKernel<IdScanFunction> {
    // What a seed costs the kernel on one thread, in nanoseconds (bench/clock_bench idKernel/*):
    // the dispatcher takes the supported one with the lowest.
    double seedNanoseconds;
};

// Every kernel, supported or not, the portable one first: the one table the dispatcher, the
// tests and the benchmarks read.
std::span<const IdKernel> idKernels();
// The supported kernel with the lowest cost, decided once per process.
const IdKernel& bestIdKernel();
// The kernel with that name, or nullptr.
const IdKernel* findIdKernel(std::string_view name);

// The kernels themselves. The vector ones are declared only where they are built.
std::uint32_t scanIdSeedsPortable(const IdTest& test, std::uint16_t low, IdPass* passes);
#if defined(TARVEX_X86_KERNELS)
std::uint32_t scanIdSeedsAvx2(const IdTest& test, std::uint16_t low, IdPass* passes);
std::uint32_t scanIdSeedsAvx512(const IdTest& test, std::uint16_t low, IdPass* passes);
#endif
#if defined(__EMSCRIPTEN__)
// Weak, as the SIMD128 window kernel (window_kernel.h): null in the modules without SIMD128.
__attribute__((weak)) std::uint32_t scanIdSeedsSimd128(const IdTest& test, std::uint16_t low, IdPass* passes);
#endif
