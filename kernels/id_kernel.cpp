// The wishes compiled into the ID test, the seeds of a low part, and the one table of ID kernels,
// read by the dispatcher of isa_targets.h.
#include "kernels/id_kernel.h"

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

// Costs measured with bench/clock_bench (idKernel/*, delays 5000-10000 of 2027) on a development
// machine with AVX-512 (one thread, under taskset): a seed scanned by one thread. SIMD128's is the
// page's own search of the same wish (bench/web/ids_times.js, one worker) per seed, which is
// close to twice AVX2's, as its lanes are half as many.
constexpr IdKernel kernels[] = {
    {{portableTarget, scanIdSeedsPortable}, 156.0},
    {{avx2Target, TARVEX_X86_SCAN(scanIdSeedsAvx2)}, 23.0},
    {{avx512Target, TARVEX_X86_SCAN(scanIdSeedsAvx512)}, 12.0},
    {{simd128Target, TARVEX_WASM_SCAN(scanIdSeedsSimd128)}, 38.0},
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
    static const IdKernel& best = cheapestSupported(idKernels(), &IdKernel::seedNanoseconds);
    return best;
}

const IdKernel* findIdKernel(std::string_view name) { return kernelNamed(idKernels(), name); }
