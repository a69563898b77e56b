// A stand-alone check, built and run by scripts/windows-check.sh for the Windows build: the fast
// walk on worker threads hands out the same events with every window kernel this processor supports
// as with the portable kernel on one thread. The GoogleTest suites prove the
// same on Linux; this one needs nothing but the library, so it also runs where they cannot.
#include <cstdio>
#include <memory>
#include <vector>

#include "core/fast_walk.h"
#include "core/tarvex.h"
#include "core/walk_events.h"
#include "core/window_kernel.h"

namespace {

int failures = 0;

void fail(const char* what, WindowKernelKind kernel, unsigned caseIndex, std::uint32_t start)
{
    std::printf("FAIL: %s, kernel %s, case %u, walk index %lu\n", what, windowKernelName(kernel), caseIndex,
                static_cast<unsigned long>(start));
    ++failures;
}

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

std::vector<WalkEvent> fastEvents(const SearchCriteria& criteria, const FastWalkOptions& options)
{
    std::vector<WalkEvent> events;
    const auto batch = std::make_unique<EventBatch>();
    const FastWalkHandle run = startFastWalk(criteria, options);
    for (bool finished = false; !finished;) {
        batch->count = 0;
        finished = nextFastWalkEvents(*run, *batch);
        events.insert(events.end(), batch->events.begin(), batch->events.begin() + batch->count);
    }
    return events;
}

bool sameEvents(const std::vector<WalkEvent>& a, const std::vector<WalkEvent>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || (a[i].kind == WalkEventKind::match && !(a[i].match == b[i].match))) {
            return false;
        }
    }
    return true;
}

} // namespace

int main()
{
    std::vector<WindowKernelKind> vectorKernels;
    for (const WindowKernelKind kind : {WindowKernelKind::avx2, WindowKernelKind::avx512}) {
        if (windowKernelSupported(kind)) {
            vectorKernels.push_back(kind);
        }
    }
    const std::vector<SearchCriteria> table = criteriaTable();

    // Small blocks, a short ring and two workers, so segments span many blocks and the merge
    // waits on the threads; a slot smaller than a loose block's passes takes the other merge.
    FastWalkOptions layout;
    layout.blockWindows = 1u << 12;
    layout.slotPassCapacity = 1u << 10;
    layout.ringSlots = 3;
    layout.threads = 2;
    unsigned segments = 0;
    std::size_t matches = 0;
    for (unsigned ci = 0; ci < table.size(); ++ci) {
        // Odd lengths leave a tail for the portable code; the starts take in both halves of the
        // walk and its end.
        for (const std::uint32_t start : {0u, 12345u, (1u << 31) - 100000u, 0xA5A5A5A5u, 0xFFFFFFFCu - 200001u}) {
            FastWalkOptions portable = layout;
            portable.kernel = WindowKernelKind::scalar;
            portable.threads = 1;
            portable.firstWalkIndex = start;
            portable.walkCount = 200001;
            const std::vector<WalkEvent> expected = fastEvents(table[ci], portable);
            for (const WalkEvent& event : expected) matches += event.kind == WalkEventKind::match;
            for (const WindowKernelKind kernel : vectorKernels) {
                FastWalkOptions options = portable;
                options.kernel = kernel;
                options.threads = layout.threads;
                if (!sameEvents(expected, fastEvents(table[ci], options))) fail("fast walk differs", kernel, ci, start);
                ++segments;
            }
        }
    }

    std::printf("kernels:");
    for (const WindowKernelKind kernel : vectorKernels) std::printf(" %s", windowKernelName(kernel));
    std::printf(" against %s: %u fast-walk segments (%zu matches), %d failure(s)\n",
                windowKernelName(WindowKernelKind::scalar), segments, matches, failures);
    if (vectorKernels.empty()) {
        std::printf("no vector kernel is supported here: nothing was compared\n");
    }
    return failures == 0 ? 0 : 1;
}
