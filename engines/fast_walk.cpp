// The fast walk: workers scan blocks of the walk order into a bounded ring of slots; the run's
// own thread merges the blocks in order into dots and matches.
#include "engines/fast_walk.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

#include "engines/walk_merge.h"

namespace {

// A stretch of the walk order: walk indices first .. first + count - 1, within one block.
struct Job {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct RingSlot {
    std::unique_ptr<WindowPass[]> passes;
    std::uint32_t count = 0;
    bool overflow = false;  // more matches than the slot holds: the merge scans the job again
    std::uint64_t jobIndex = 0;  // the job whose passes the slot holds, once ready
    bool ready = false;
};

// Where the merge stands in the job it is handing out. Its passes cover the job offsets
// pieceStart .. pieceEnd - 1: the whole job, or one piece of a job scanned again.
struct MergeCursor {
    bool active = false;
    Job job;
    std::uint32_t firstWindow = 0;  // position of the job's first window
    const WindowPass* passes = nullptr;
    std::uint32_t passCount = 0;
    std::uint32_t next = 0;
    std::uint32_t pieceStart = 0;
    std::uint32_t pieceEnd = 0;
    DotCursor dots;  // the job's dots still to come
};

// The smallest buffers a walk runs with; below them the run gives up and says so.
constexpr std::uint32_t smallestSlotCapacity = 1u << 8;

// A pass buffer allocated untouched: WindowPass has no initializers, so default-initialised
// entries leave the memory as it is and only the pages a scan fills become resident. (What
// std::make_unique_for_overwrite does; not every standard library has it.)
std::unique_ptr<WindowPass[]> untouchedPasses(std::size_t count)
{
    return std::unique_ptr<WindowPass[]>(new WindowPass[count]);
}

} // namespace

struct FastWalkRun {
    WindowTest test;
    SeedSchedule schedule;
    WindowScanFunction scan = scanWindowsPortable;
    std::uint64_t firstIndex = 0;  // walk indices handed out: firstIndex .. endIndex - 1
    std::uint64_t endIndex = 0;
    std::uint64_t blockWindows = 0;
    std::uint64_t jobCount = 0;
    std::uint32_t capacity = 0;  // passes per slot and per scratch buffer

    std::mutex mutex;
    std::condition_variable slotFreed;
    std::condition_variable slotFilled;
    std::vector<RingSlot> slots;
    std::uint64_t claimedJobs = 0;  // jobs taken by workers
    std::uint64_t mergedJobs = 0;   // jobs fully handed out; their slots are free
    bool stopping = false;
    std::vector<std::unique_ptr<WindowPass[]>> workerScratch;  // one per worker, allocated before they start
    std::optional<WorkerPool> workers;

    // The merge's own: its scratch buffer (for jobs it scans itself), its place and the seeds.
    std::unique_ptr<WindowPass[]> mergeScratch;
    MergeCursor cursor;
    SeedCursor seeds;
    bool finished = false;
};

namespace {

Job jobAt(const FastWalkRun& run, std::uint64_t index)
{
    const std::uint64_t block = run.firstIndex / run.blockWindows + index;
    const std::uint64_t first = std::max(run.firstIndex, block * run.blockWindows);
    const std::uint64_t end = std::min(run.endIndex, (block + 1) * run.blockWindows);
    return Job{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end - first)};
}

std::uint32_t firstWindowOf(const FastWalkRun& run, const Job& job) { return firstExaminedWindow(run.schedule) + job.first; }

void fillSlot(const FastWalkRun& run, const Job& job, RingSlot& slot, WindowPass* scratch)
{
    const ScanResult result =
        run.scan(run.test, firstWindowOf(run, job), job.count, PassBuffer{slot.passes.get(), scratch, run.capacity});
    slot.overflow = result.overflow;
    slot.count = result.overflow ? 0 : result.count;
}

void workerLoop(FastWalkRun& run, WindowPass* scratch)
{
    std::unique_lock lock(run.mutex);
    for (;;) {
        if (run.stopping || run.claimedJobs == run.jobCount) {
            return;
        }
        const std::uint64_t job = run.claimedJobs++;
        // The slot is free once the job that used it before has been merged.
        run.slotFreed.wait(lock, [&] { return run.stopping || job < run.mergedJobs + run.slots.size(); });
        if (run.stopping) {
            return;
        }
        RingSlot& slot = run.slots[job % run.slots.size()];
        lock.unlock();
        fillSlot(run, jobAt(run, job), slot, scratch);
        lock.lock();
        slot.jobIndex = job;
        slot.ready = true;
        run.slotFilled.notify_all();
    }
}

// The passes of the piece of the job from cursor.pieceStart on, scanned by the merge into the
// slot's buffer: a piece never has more windows than the buffer has room.
void scanPiece(FastWalkRun& run, RingSlot& slot)
{
    MergeCursor& cursor = run.cursor;
    cursor.pieceEnd = static_cast<std::uint32_t>(std::min<std::uint64_t>(cursor.job.count, std::uint64_t{cursor.pieceStart} + run.capacity));
    const ScanResult result = run.scan(run.test, cursor.firstWindow + cursor.pieceStart, cursor.pieceEnd - cursor.pieceStart,
                                       PassBuffer{slot.passes.get(), run.mergeScratch.get(), run.capacity});
    cursor.passes = slot.passes.get();
    cursor.passCount = result.count;
    cursor.next = 0;
}

void beginMerge(FastWalkRun& run, RingSlot& slot)
{
    MergeCursor& cursor = run.cursor;
    cursor = MergeCursor{};
    cursor.active = true;
    cursor.job = jobAt(run, run.mergedJobs);
    cursor.firstWindow = firstWindowOf(run, cursor.job);
    cursor.dots = dotsBetween(run.schedule, cursor.job.first, std::uint64_t{cursor.job.first} + cursor.job.count);
    if (slot.overflow) {
        scanPiece(run, slot);
    } else {
        cursor.passes = slot.passes.get();
        cursor.passCount = slot.count;
        cursor.pieceEnd = cursor.job.count;
    }
}

// The job's matches for the merge, piece after piece.
struct JobMatches {
    FastWalkRun& run;
    RingSlot& slot;

    std::uint64_t nextIndex()
    {
        MergeCursor& cursor = run.cursor;
        while (cursor.next == cursor.passCount) {
            if (cursor.pieceEnd == cursor.job.count) {
                return noWalkIndex;
            }
            cursor.pieceStart = cursor.pieceEnd;
            scanPiece(run, slot);
        }
        return std::uint64_t{cursor.job.first} + cursor.pieceStart + cursor.passes[cursor.next].offset;
    }
    std::uint32_t take() { return run.cursor.passes[run.cursor.next++].state; }
};

// Hands out the job's events from the cursor on. Returns false when the batch fills first.
bool mergeJob(FastWalkRun& run, RingSlot& slot, EventBatch& batch)
{
    JobMatches matches{run, slot};
    return mergeWalkEvents(run.cursor.dots, matches, run.seeds, run.schedule, batch);
}

// Buffers for `slots` slots and the merge; on a shortage of memory first smaller slots, then a
// single one. Throws std::bad_alloc when not even one slot of the smallest size fits.
void allocateSlots(FastWalkRun& run, std::uint32_t capacity, unsigned slots)
{
    for (;;) {
        try {
            run.capacity = capacity;
            run.slots = std::vector<RingSlot>(slots);
            for (RingSlot& slot : run.slots) {
                slot.passes = untouchedPasses(capacity);
            }
            run.mergeScratch = untouchedPasses(capacity + scratchPadding);
            return;
        } catch (const std::bad_alloc&) {
            run.slots.clear();
            run.mergeScratch.reset();
            if (capacity > smallestSlotCapacity) {
                capacity = std::max(capacity / 4, smallestSlotCapacity);
            } else if (slots > 1) {
                slots = 1;
            } else {
                throw;
            }
        }
    }
}

// Starts up to `wanted` workers, each with its scratch buffer: as many as there is memory for
// scratch, and of those as many as the system gives threads. With none, the merge scans every job
// itself.
void startWorkers(FastWalkRun& run, unsigned wanted)
{
    try {
        run.workerScratch.reserve(wanted);
        for (unsigned i = 0; i < wanted; ++i) {
            run.workerScratch.push_back(untouchedPasses(run.capacity + scratchPadding));
        }
    } catch (const std::bad_alloc&) {
    }
    run.workers.emplace(static_cast<unsigned>(run.workerScratch.size()),
                        [&run](unsigned worker) { workerLoop(run, run.workerScratch[worker].get()); });
}

bool hasWorkers(const FastWalkRun& run) { return run.workers && run.workers->size() != 0; }

void stopWorkers(FastWalkRun& run)
{
    {
        std::lock_guard lock(run.mutex);
        run.stopping = true;
    }
    run.slotFreed.notify_all();
    if (run.workers) {
        run.workers->join();
    }
}

} // namespace

FastWalkHandle startFastWalk(const CompiledCriteria& compiled, const FastWalkOptions& options)
{
    FastWalkHandle handle(new FastWalkRun);
    FastWalkRun& run = *handle;
    run.test = compiled.test;
    const WindowKernel* kernel = options.kernel != nullptr ? options.kernel : &bestWindowKernel();
    run.scan = kernel->supported() ? kernel->scan : portableWindowKernel().scan;
    run.schedule = makeSeedSchedule(compiled.criteria.minDelay, compiled.criteria.maxDelay);
    run.blockWindows = std::clamp(std::bit_floor(options.blockWindows), 1u << 8, 1u << 30);
    run.firstIndex = options.firstWalkIndex;
    run.endIndex = std::min<std::uint64_t>(run.firstIndex + options.walkCount, examinedWindowCount);
    if (!hasSeeds(run.schedule) || run.firstIndex >= run.endIndex) {
        run.finished = true;  // nothing is examined: no events at all
        return handle;
    }
    run.jobCount = (run.endIndex - 1) / run.blockWindows - run.firstIndex / run.blockWindows + 1;
    run.seeds = seedCursorAt(run.schedule, options.firstWalkIndex);

    // Two slots per worker at least, so that no worker waits for a slot while another finishes;
    // never more slots than jobs.
    const unsigned workers = static_cast<unsigned>(std::min<std::uint64_t>(options.threads, run.jobCount));
    const std::uint64_t wantedSlots = std::max<std::uint64_t>(options.ringSlots, std::uint64_t{2} * workers);
    const auto slots = static_cast<unsigned>(std::clamp<std::uint64_t>(wantedSlots, 1, run.jobCount));
    // A slot never needs more passes than a block has windows.
    const auto blockWindows = static_cast<std::uint32_t>(run.blockWindows);
    allocateSlots(run, std::clamp(options.slotPassCapacity, smallestSlotCapacity, blockWindows), slots);
    startWorkers(run, workers);
    return handle;
}

void FastWalkRunDeleter::operator()(FastWalkRun* run) const
{
    stopWorkers(*run);
    delete run;
}

bool nextFastWalkEvents(FastWalkRun& run, EventBatch& batch)
{
    while (!run.finished) {
        RingSlot& slot = run.slots[run.mergedJobs % run.slots.size()];
        if (!run.cursor.active) {
            if (run.mergedJobs == run.jobCount) {
                run.finished = true;
                stopWorkers(run);
                break;
            }
            if (!hasWorkers(run)) {
                fillSlot(run, jobAt(run, run.mergedJobs), slot, run.mergeScratch.get());
            } else {
                std::unique_lock lock(run.mutex);
                run.slotFilled.wait(lock, [&] { return slot.ready && slot.jobIndex == run.mergedJobs; });
            }
            beginMerge(run, slot);
        }
        if (!mergeJob(run, slot, batch)) {
            return false;
        }
        run.cursor.active = false;
        std::lock_guard lock(run.mutex);
        slot.ready = false;
        ++run.mergedJobs;
        run.slotFreed.notify_all();
        // Back to the caller after each block but the last, so that a caller on a single thread
        // (the page's worker, where the merge scans every block itself) can show progress or stop.
        if (run.mergedJobs < run.jobCount) {
            return false;
        }
    }
    return true;
}

FastWalkLayout fastWalkLayout(const FastWalkRun& run)
{
    return FastWalkLayout{run.workers ? run.workers->size() : 0u, static_cast<unsigned>(run.slots.size()), run.capacity};
}
