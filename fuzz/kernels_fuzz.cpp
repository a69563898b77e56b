// Fuzz target across the kernels: the bytes become criteria and a segment of the walk; every
// window kernel this processor supports must find exactly the windows that the literal tests
// of the filters pass, and the fast walk with each kernel must hand out the plain walk's events
// on that segment.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engines/fast_walk.h"
#include "core/filters.h"
#include "core/generator.h"
#include "engines/plain_walk.h"
#include "engines/seed_schedule.h"
#include "core/spread.h"
#include "kernels/window_kernel.h"
#include "kernels/window_predicate.h"
#include "support/engine_events.h"

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// Reads the input a piece at a time; past its end every piece is 0.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint32_t take(unsigned count)
    {
        std::uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i) {
            value = value << 8 | (at < size ? data[at] : 0u);
            ++at;
        }
        return value;
    }
};

SearchCriteria criteriaFrom(Bytes& in)
{
    SearchCriteria c;
    for (std::uint16_t* target : {&c.targetIvs.hp, &c.targetIvs.attack, &c.targetIvs.defense, &c.targetIvs.speed,
                                  &c.targetIvs.specialAttack, &c.targetIvs.specialDefense}) {
        *target = static_cast<std::uint16_t>(in.take(1) % 34);  // 32 and 33 can never be met
    }
    const std::uint32_t flags = in.take(1);
    c.exactIvs = (flags & 1u) != 0;
    c.shiny = (flags & 2u) != 0;
    c.trainerId = static_cast<std::uint16_t>(in.take(2));
    c.secretId = static_cast<std::uint16_t>(in.take(2));
    const std::uint32_t nature = in.take(1);
    c.nature = nature < 128 ? -1 : static_cast<std::int32_t>(nature % 27);
    const std::uint32_t power = in.take(1);
    c.minHiddenPower = static_cast<std::uint16_t>(power < 96 ? 0 : 28 + power % 45);
    c.hiddenPowerTypeIndex = static_cast<std::int32_t>(in.take(1) % 18) - 1;
    c.minDelay = static_cast<std::uint16_t>(in.take(2) % 4200);
    c.maxDelay = static_cast<std::uint16_t>(c.minDelay + 2 + in.take(1) * 16);
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in{data, size};
    const SearchCriteria criteria = criteriaFrom(in);
    const std::uint32_t first = in.take(4);
    const std::uint32_t count = in.take(2) % 12000;
    const std::uint32_t capacity = 1u << (8 + in.take(1) % 8);  // 256 .. 32768 passes

    // The kernels against the literal tests.
    std::vector<std::uint32_t> expected;
    std::uint32_t state = lcgStateAt(first);
    for (std::uint32_t offset = 0; offset < count; ++offset, state = lcgNext(state)) {
        if (passesLiteralTests(criteria, outputsOf(windowEndingAt(state)))) {
            expected.push_back(offset);
        }
    }
    const WindowTest test = compileWindowTest(criteria);
    std::vector<WindowPass> passes(capacity), scratch(capacity + scratchPadding);
    for (const WindowKernel& kernel : windowKernels()) {
        if (!kernel.supported()) {
            continue;
        }
        const ScanResult result = kernel.scan(test, first, count, PassBuffer{passes.data(), scratch.data(), capacity});
        require(result.overflow || result.count == expected.size(), "a kernel found another number of windows");
        require(!result.overflow || expected.size() > capacity / 128, "a kernel overflowed with room to spare");
        require(count > capacity || !result.overflow, "a scan no longer than its buffer overflowed");
        for (std::uint32_t i = 0; !result.overflow && i < result.count; ++i) {
            require(passes[i].offset == expected[i], "a kernel found another window");
            require(passes[i].state == lcgStateAt(first + expected[i]), "a kernel reported another state");
        }
    }

    // The fast walk on a segment of the walk order against the plain walk there.
    const SeedSchedule schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
    if (!hasSeeds(schedule)) {
        return 0;
    }
    const std::uint32_t walkIndex = first % (examinedWindowCount - count);
    const std::vector<WalkEvent> plain =
        plainWalkEvents(startPlainWalkAt(criteria, schedule, firstExaminedWindow(schedule) + walkIndex), count);
    FastWalkOptions options;
    options.firstWalkIndex = walkIndex;
    options.walkCount = count;
    options.blockWindows = 1u << 10;
    options.slotPassCapacity = capacity;
    options.ringSlots = 2;
    options.threads = in.take(1) % 3;
    for (const WindowKernel& kernel : windowKernels()) {
        if (!kernel.supported()) {
            continue;
        }
        options.kernel = &kernel;
        const std::vector<WalkEvent> fast = fastWalkEvents(criteria, options);
        require(firstDifference(plain, fast) == noDifference, "the fast walk handed out other events");
    }
    return 0;
}
