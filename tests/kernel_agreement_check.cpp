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
#include "support/engine_drain.h"

namespace {

std::vector<SearchCriteria> criteriaTable()
{
    std::vector<SearchCriteria> table;
    SearchCriteria c;
    c.targetIvs = IvSet{20, 20, 20, 20, 20, 20};  // at least: three compares per half
    table.push_back(c);
    c.targetIvs = IvSet{31, 0, 25, 31, 10, 0};  // equalities mixed with compares
    c.nature = 3;
    table.push_back(c);
    c = SearchCriteria{};
    c.exactIvs = true;
    c.targetIvs = IvSet{0, 0, 0, 0, 0, 0};  // exact: masked equalities only
    table.push_back(c);
    c = SearchCriteria{};
    c.targetIvs = IvSet{8, 8, 8, 8, 8, 8};  // loose: more passes than a small slot holds
    c.shiny = true;
    c.trainerId = 12345;
    c.secretId = 54321;
    c.minDelay = 1;
    c.maxDelay = 4095;
    table.push_back(c);
    c = SearchCriteria{};
    c.nature = 10;  // Hidden Power and a nature, no IV targets
    c.minHiddenPower = 60;
    c.hiddenPowerTypeIndex = 8;
    table.push_back(c);
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    const bool portableOnlyExpected = argc > 1 && std::strcmp(argv[1], "--portable-only") == 0;
    std::vector<const WindowKernel*> kernels;
    unsigned vectorKernels = 0;
    for (const WindowKernel& kernel : windowKernels()) {
        if (kernel.supported()) {
            kernels.push_back(&kernel);
            vectorKernels += &kernel != &portableWindowKernel();
        }
    }
    const std::vector<SearchCriteria> table = criteriaTable();

    // Small blocks, a short ring and two workers, so segments span many blocks and the merge
    // waits on the threads; a slot smaller than a loose block's passes takes the other merge. A
    // build without threads (WebAssembly) has the merge scan every block itself.
    FastWalkOptions layout;
    layout.blockWindows = 1u << 12;
    layout.slotPassCapacity = 1u << 10;
    layout.ringSlots = 3;
    layout.threads = walkWorkerThreads() == 0 ? 0 : 2;
    constexpr std::uint32_t segmentLength = 200001;  // odd: a tail for the portable code
    unsigned segments = 0;
    unsigned failures = 0;
    std::size_t matches = 0;
    for (unsigned ci = 0; ci < table.size(); ++ci) {
        const SeedSchedule schedule = makeSeedSchedule(table[ci].minDelay, table[ci].maxDelay);
        // The starts take in both halves of the walk and its end.
        for (const std::uint32_t start : {0u, 12345u, (1u << 31) - 100000u, 0xA5A5A5A5u, 0xFFFFFFFCu - segmentLength}) {
            const std::vector<WalkEvent> expected = plainWalkEvents(
                startPlainWalkAt(table[ci], schedule, firstExaminedWindow(schedule) + start), segmentLength);
            for (const WalkEvent& event : expected) {
                matches += event.kind == WalkEventKind::match;
            }
            for (const WindowKernel* kernel : kernels) {
                FastWalkOptions options = layout;
                options.kernel = kernel;
                options.firstWalkIndex = start;
                options.walkCount = segmentLength;
                const std::size_t differs = firstDifference(expected, fastWalkEvents(table[ci], options));
                if (differs != noDifference) {
                    std::printf("FAIL: kernel %s, criteria %u, walk index %lu: event %zu differs from the plain walk's\n",
                                kernel->name, ci, static_cast<unsigned long>(start), differs);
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
    if (vectorKernels == 0 && !portableOnlyExpected) {
        std::printf("FAIL: no vector kernel is supported here, so only the portable kernel was compared "
                    "(--portable-only when that is expected)\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
