// A stand-alone check, built and run by scripts/windows-check.sh for the Windows build: the fast
// walk on worker threads hands out exactly the plain walk's events with every window kernel this
// processor supports, on segments of the walk. The GoogleTest suites prove the same on Linux;
// this one needs nothing but the libraries, so it also runs where they cannot.
//
// It fails when it compared no vector kernel, since a check that compared the portable kernel
// alone says nothing about the vector code it was built for; `--portable-only` says that this
// is expected (a processor or a build without vector kernels).
#include <cstdio>
#include <cstring>
#include <vector>

#include "engines/fast_walk.h"
#include "engines/plain_walk.h"
#include "engines/seed_schedule.h"
#include "kernels/window_kernel.h"
#include "support/agreement_criteria.h"
#include "support/engine_events.h"
#include "support/supported_kernels.h"

int main(int argc, char** argv)
{
    const bool portableOnlyExpected = argc > 1 && std::strcmp(argv[1], "--portable-only") == 0;
    const std::vector<const WindowKernel*> kernels = supportedKernels();
    const bool comparesAVectorKernel = kernels.size() > 1;  // the portable kernel is always one
    const std::vector<AgreementCriteria>& table = agreementCriteria();

    // Small blocks, a short ring and two workers, so segments span many blocks and the merge
    // waits on the threads; a slot smaller than a loose block's passes takes the other merge. A
    // build without threads (WebAssembly) has the merge scan every block itself.
    FastWalkOptions layout;
    layout.blockWindows = 1u << 12;
    layout.slotPassCapacity = 1u << 10;
    layout.ringSlots = 3;
    layout.threads = workerThreads() == 0 ? 0 : 2;
    constexpr std::uint32_t segmentLength = 200001;  // odd: a tail for the portable code
    unsigned segments = 0;
    unsigned failures = 0;
    std::size_t matches = 0;
    for (unsigned ci = 0; ci < table.size(); ++ci) {
        const SearchCriteria& criteria = table[ci].criteria;
        const SeedSchedule schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
        // The starts take in both halves of the walk and its end.
        for (const std::uint32_t start : {0u, 12345u, (1u << 31) - 100000u, 0xA5A5A5A5u, 0xFFFFFFFCu - segmentLength}) {
            const std::vector<WalkEvent> expected = plainWalkEvents(
                startPlainWalkAt(criteria, schedule, firstExaminedWindow(schedule) + start), segmentLength);
            for (const WalkEvent& event : expected) {
                matches += event.kind == WalkEventKind::match;
            }
            for (const WindowKernel* kernel : kernels) {
                FastWalkOptions options = layout;
                options.kernel = kernel;
                options.firstWalkIndex = start;
                options.walkCount = segmentLength;
                const std::size_t differs = firstDifference(expected, fastWalkEvents(criteria, options));
                if (differs != noDifference) {
                    std::printf("FAIL: kernel %s, criteria \"%s\", walk index %lu: event %zu differs from the plain walk's\n",
                                kernel->name, table[ci].name, static_cast<unsigned long>(start), differs);
                    ++failures;
                }
                ++segments;
            }
        }
    }

    std::printf("kernels:");
    for (const WindowKernel* kernel : kernels) {
        std::printf(" %s", kernel->name);
    }
    std::printf(" against the plain walk: %u fast-walk segments (%zu matches), %u failure(s)\n", segments, matches,
                failures);
    if (!comparesAVectorKernel && !portableOnlyExpected) {
        std::printf("FAIL: no vector kernel is supported here, so only the portable kernel was compared "
                    "(--portable-only when that is expected)\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
