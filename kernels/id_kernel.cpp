// The wishes compiled into the ID test, the seeds of a low part, the one table of ID kernels and
// the dispatcher that reads it.
#include "kernels/id_kernel.h"

#include <algorithm>

namespace {

constexpr IdSeedHighs seedHighs()
{
    IdSeedHighs highs{};
    for (std::uint32_t i = 0; i < idSeedsPerLow; ++i) {
        highs.of[i] = seedOf(i / seedHourLimit, i % seedHourLimit, 0);
    }
    return highs;
}

// The bits of tid ^ sid that a shiny PID fixes: all but the three below 8.
constexpr std::uint32_t shinyBits = 0xFFF8u;

bool alwaysSupported() { return true; }

#if defined(TARVEX_X86_KERNELS)
bool avx2Supported() { return __builtin_cpu_supports("avx2"); }
bool avx512Supported() { return __builtin_cpu_supports("avx512f"); }
constexpr IdScanFunction avx2Scan = scanIdSeedsAvx2;
constexpr IdScanFunction avx512Scan = scanIdSeedsAvx512;
#else
bool avx2Supported() { return false; }
bool avx512Supported() { return false; }
constexpr IdScanFunction avx2Scan = nullptr;
constexpr IdScanFunction avx512Scan = nullptr;
#endif

#if defined(__EMSCRIPTEN__)
// Linked into the modules that have SIMD128, and there it runs (window_kernel.cpp says why).
bool simd128Supported() { return scanIdSeedsSimd128 != nullptr; }
constexpr IdScanFunction simd128Scan = scanIdSeedsSimd128;
#else
bool simd128Supported() { return false; }
constexpr IdScanFunction simd128Scan = nullptr;
#endif

// Costs measured with bench/clock_bench (idKernel/*, delays 5000-10000 of 2027) on a development
// machine with AVX-512 (one thread, under taskset): a seed scanned by one thread. SIMD128's is the
// page's own search of the same wish (bench/web/ids_times.js, one worker) per seed, which is
// close to twice AVX2's, as its lanes are half as many.
constexpr IdKernel kernels[] = {
    {"portable", "none", alwaysSupported, scanIdSeedsPortable, 156.0},
    {"avx2", "AVX2", avx2Supported, avx2Scan, 23.0},
    {"avx512", "AVX-512 F", avx512Supported, avx512Scan, 12.0},
    {"simd128", "WebAssembly SIMD128", simd128Supported, simd128Scan, 38.0},
};

} // namespace

alignas(64) constinit const IdSeedHighs idSeedHighs = seedHighs();

IdTest compileIdTest(const IdWishes& wishes)
{
    IdTest test;
    if (wishes.trainerId) {
        test.idMask |= 0x0000FFFFu;
        test.idValue |= *wishes.trainerId;
    }
    if (wishes.secretId) {
        test.idMask |= 0xFFFF0000u;
        test.idValue |= static_cast<std::uint32_t>(*wishes.secretId) << 16;
    }
    for (std::size_t i = 0; i < wishes.shinyPids.size(); ++i) {
        const std::uint32_t pid = wishes.shinyPids[i];
        const std::uint32_t bits = ((pid >> 16) ^ (pid & 0xFFFFu)) & shinyBits;
        if (i == 0) {
            test.shinyMask = shinyBits;
            test.shinyValue = bits;
        } else if (bits != test.shinyValue) {
            return IdTest{0, 0, 0, 1};  // no IDs make both shiny
        }
    }
    return test;
}

std::uint32_t scanIdSeedsReference(const IdWishes& wishes, std::uint16_t low, IdPass* passes)
{
    std::uint32_t count = 0;
    for (std::uint32_t top = 0; top < 256; ++top) {
        for (std::uint32_t hour = 0; hour < seedHourLimit; ++hour) {
            const std::uint32_t seed = seedOf(top, hour, low);
            const TrainerIds ids = newGameIds(seed);
            if (meetsWishes(wishes, ids)) {
                passes[count++] = IdPass{seed, static_cast<std::uint32_t>(ids.secretId) << 16 | ids.trainerId};
            }
        }
    }
    return count;
}

std::span<const IdKernel> idKernels() { return kernels; }

const IdKernel& bestIdKernel()
{
    static const IdKernel& best = []() -> const IdKernel& {
        const IdKernel* fastest = &kernels[0];
        for (const IdKernel& kernel : kernels) {
            if (kernel.supported() && kernel.seedNanoseconds < fastest->seedNanoseconds) {
                fastest = &kernel;
            }
        }
        return *fastest;
    }();
    return best;
}

const IdKernel* findIdKernel(std::string_view name)
{
    const auto found = std::find_if(std::begin(kernels), std::end(kernels),
                                    [&](const IdKernel& kernel) { return name == kernel.name; });
    return found == std::end(kernels) ? nullptr : &*found;
}
