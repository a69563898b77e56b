// The ID search: one kernel call per delay, the delays shared out in chunks among the calling
// thread and the search's workers, and put back in order.
#include "clock/id_search.h"

#include <algorithm>
#include <atomic>

#include "clock/seed_clock.h"
#include "engines/threads.h"

namespace {

std::uint16_t lowOf(const IdSearchRange& range, int delay)
{
    return static_cast<std::uint16_t>(delay + range.year - firstClockYear);
}

void appendPasses(std::vector<IdSeed>& out, const IdPass* passes, std::uint32_t count, int delay)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        out.push_back(IdSeed{passes[i].seed, static_cast<std::uint16_t>(delay), idsOfOutput(passes[i].output)});
    }
}

// Delays a worker takes at a time: enough to make the shared counter cheap, few enough that the
// last chunks even out between the threads.
constexpr int chunkDelays = 4;

} // namespace

std::uint64_t seedCount(const IdSearchRange& range)
{
    return static_cast<std::uint64_t>(range.lastDelay - range.firstDelay + 1) * idSeedsPerLow;
}

std::vector<IdSeed> searchIds(const IdSearchRange& range, const IdWishes& wishes, const IdKernel& kernel,
                              unsigned threads)
{
    const IdTest test = compileIdTest(wishes);
    const int delayCount = range.lastDelay - range.firstDelay + 1;
    const int chunkCount = (delayCount + chunkDelays - 1) / chunkDelays;
    std::vector<std::vector<IdSeed>> chunks(static_cast<std::size_t>(chunkCount));
    std::atomic<int> nextChunk{0};
    const auto work = [&] {
        std::vector<IdPass> passes(idSeedsPerLow);
        for (int chunk = nextChunk++; chunk < chunkCount; chunk = nextChunk++) {
            const int first = range.firstDelay + chunk * chunkDelays;
            const int last = std::min(range.lastDelay, first + chunkDelays - 1);
            for (int delay = first; delay <= last; ++delay) {
                appendPasses(chunks[static_cast<std::size_t>(chunk)], passes.data(),
                             kernel.scan(test, lowOf(range, delay), passes.data()), delay);
            }
        }
    };
    // The calling thread is one of the `threads`: it takes chunks beside the workers, and finishes
    // them all should the system give no worker at all.
    {
        const unsigned sharing = std::min<unsigned>(threads, static_cast<unsigned>(chunkCount));
        const WorkerPool workers(sharing > 1 ? sharing - 1 : 0, [&](unsigned) { work(); });
        work();
    }
    std::vector<IdSeed> found;
    for (const std::vector<IdSeed>& chunk : chunks) {
        found.insert(found.end(), chunk.begin(), chunk.end());
    }
    return found;
}

std::vector<IdSeed> searchIds(const IdSearchRange& range, const IdWishes& wishes)
{
    return searchIds(range, wishes, bestIdKernel(), workerThreads());
}

std::vector<IdSeed> searchIdsPlainly(const IdSearchRange& range, const IdWishes& wishes)
{
    std::vector<IdSeed> found;
    std::vector<IdPass> passes(idSeedsPerLow);
    for (int delay = range.firstDelay; delay <= range.lastDelay; ++delay) {
        appendPasses(found, passes.data(), scanIdSeedsReference(wishes, lowOf(range, delay), passes.data()), delay);
    }
    return found;
}

IdSearch startIdSearch(const IdSearchRange& range, const IdWishes& wishes, const IdKernel& kernel)
{
    IdSearch search;
    search.range = range;
    search.test = compileIdTest(wishes);
    search.kernel = &kernel;
    search.nextDelay = range.firstDelay;
    search.passes.resize(idSeedsPerLow);
    return search;
}

bool continueIdSearch(IdSearch& search, int delays)
{
    const int last = std::min(search.range.lastDelay, search.nextDelay + std::max(delays, 1) - 1);
    for (; search.nextDelay <= last; ++search.nextDelay) {
        const std::uint32_t count = search.kernel->scan(search.test, lowOf(search.range, search.nextDelay), search.passes.data());
        appendPasses(search.found, search.passes.data(), count, search.nextDelay);
    }
    return idSearchDone(search);
}
