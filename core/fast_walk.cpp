// The fast walk: workers sweep blocks of the walk order with an IV kernel into a bounded ring;
// the run's own thread merges the blocks in order into dots and matches.
#include "core/fast_walk.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/filters.h"
#include "core/generator.h"
#include "core/seed_schedule.h"
#include "core/spread.h"

namespace {

// Walk indices t and t + halfCycle are twins; dividing it by blockWindows also gives the first
// block of the second half.
constexpr std::uint32_t halfCycle = 1u << 31;
// XORed into a replayed pass's state, since the state 2^31 steps on differs only in bit 31.
constexpr std::uint32_t twinFlip = 0x80000000u;

// A stretch of the walk order within one block of the grid of blockWindows windows.
struct FastJob {
    std::uint32_t firstIndex = 0;  // walk index of its first window
    // Below blockWindows only for the first and last job, which makeJobs clips to the requested
    // range.
    std::uint32_t count = 0;
    std::uint32_t block = 0;       // firstIndex / blockWindows
};

// Set by fillSlot; a passes or replay slot is merged by mergePasses, an overflow slot by
// mergeWindows.
enum class SlotContent : std::uint8_t {
    passes,    // the slot holds the job's passes
    overflow,  // too many passes: merge window by window
    replay,    // the twin block's kept passes serve this job
};

// Job j uses slot j % slots.size(); the worker sets job and ready under the mutex, and the merge
// waits until both name the job it is on.
struct RingSlot {
    std::unique_ptr<IvPass[]> passes;
    std::uint32_t count = 0;
    SlotContent content = SlotContent::passes;
    std::size_t job = 0;
    bool ready = false;
};

// What became of a first-half block, for its twin in the second half.
enum class KeptKind : std::uint8_t { none, kept, overflowed };
struct KeptBlock {
    // Stays none for a first-half job whose passes did not fit in keptPassCapacity, so its twin is
    // scanned again.
    KeptKind kind = KeptKind::none;
    std::uint32_t firstIndex = 0;  // the walk indices it covered
    std::uint32_t count = 0;
    std::size_t begin = 0;         // its passes in the kept list, offsets from firstIndex
    std::uint32_t passCount = 0;
};

// Where the merge stands inside the job it is handing out.
struct MergeCursor {
    bool active = false;
    SlotContent content = SlotContent::passes;
    std::uint32_t firstWindow = 0;  // position of the job's first window
    // Passes (own or replayed): entry i is the window at job offset entry.offset + offsetShift.
    const IvPass* passes = nullptr;
    std::uint32_t passCount = 0;
    // Index of the next pass to hand out; kept across calls so one job can span several batches.
    std::uint32_t next = 0;
    // Zero for the job's own passes; for a replay it turns a twin offset into an offset in this
    // job.
    std::int64_t offsetShift = 0;
    // twinFlip for a replay, otherwise zero.
    std::uint32_t stateFlip = 0;
    std::uint64_t nextDot = 0;  // job offset of the next dot window
    // Window by window: windows before `done` are handed out.
    std::uint32_t done = 0;
    std::uint32_t state = 0;  // state of the last window handed out, and its outputs
    std::uint16_t newest = 0, second = 0, third = 0;
    std::uint32_t seedPosition = 0;
    std::uint32_t seedState = 0;
    bool seedStateKnown = false;
    std::size_t seedResidueIndex = 0;
    std::uint32_t nextSeedWindow = 0;  // first window of the next seed
};

} // namespace

// Shared by the workers and the merging thread; the mutex guards claimedJobs, mergedJobs, stopping
// and each slot's job and ready.
struct FastWalkRun {
    SearchCriteria criteria;
    SeedSchedule schedule;
    IvTest test;
    IvScanFunction scan = scanIvWindowsScalar;
    FastWalkOptions options;
    // Block index of walk index 2^31; block b from here on has twin block b -
    // firstBlockOfSecondHalf.
    std::uint32_t firstBlockOfSecondHalf = 0;
    std::vector<FastJob> jobs;

    std::mutex mutex;
    std::condition_variable slotFreed;
    std::condition_variable slotFilled;
    std::vector<RingSlot> slots;
    std::size_t claimedJobs = 0;  // jobs handed to workers
    std::size_t mergedJobs = 0;   // jobs fully handed out; their slots are free
    bool stopping = false;
    std::vector<std::thread> workers;
    std::vector<std::unique_ptr<IvPass[]>> scratch;  // one per worker

    // Touched by the merge only, except kept[] entries of merged jobs, which workers read.
    // kept[i] belongs to first-half job i (jobs[0] is the first job of the run).
    std::vector<KeptBlock> kept;
    std::vector<IvPass> keptPasses;
    MergeCursor cursor;
    bool finished = false;
};

namespace {

// The record of the twin of a second-half job's block, if the run had that block.
const KeptBlock* twinOf(const FastWalkRun& run, const FastJob& job)
{
    // Example: blocks of 2^22 windows give firstBlockOfSecondHalf 512, so block 515 has twin block
    // 3, kept[3] when jobs start at block 0. kept[i] matches jobs[i] because each block gives one
    // job, in order. A twin before the first job wraps the unsigned index but fails the first
    // test, giving null.
    const std::uint32_t twinBlock = job.block - run.firstBlockOfSecondHalf;
    const std::uint32_t index = twinBlock - run.jobs.front().block;
    return twinBlock >= run.jobs.front().block && index < run.kept.size() ? &run.kept[index] : nullptr;
}

void fillSlot(FastWalkRun& run, const FastJob& job, RingSlot& slot, IvPass* scratch)
{
    if (job.block >= run.firstBlockOfSecondHalf && twinOf(run, job) != nullptr) {
        const KeptBlock& twin = *twinOf(run, job);
        const std::uint32_t twinFirst = job.firstIndex - halfCycle;
        // The twin's recorded range must hold this job's whole shifted range; the sums are 64-bit
        // so they cannot wrap.
        const bool covered = twin.kind != KeptKind::none && twinFirst >= twin.firstIndex &&
                             std::uint64_t{twinFirst} + job.count <= std::uint64_t{twin.firstIndex} + twin.count;
        if (covered) {
            // No scan: a kept twin's passes are replayed, and an overflowed twin means this job is
            // merged window by window too.
            slot.content = twin.kind == KeptKind::kept ? SlotContent::replay : SlotContent::overflow;
            slot.count = 0;
            return;
        }
    }
    // Otherwise the kernel scans the job into the slot's buffer with the worker's scratch, up to
    // slotPassCapacity passes; on overflow the count is zeroed.
    const std::uint32_t firstWindow = firstExaminedWindow(run.schedule) + job.firstIndex;
    const IvScanResult result = run.scan(run.test, firstWindow, job.count,
                                         IvPassBuffer{slot.passes.get(), scratch, run.options.slotPassCapacity});
    slot.content = result.overflow ? SlotContent::overflow : SlotContent::passes;
    slot.count = result.overflow ? 0 : result.count;
}

void workerLoop(FastWalkRun& run, IvPass* scratch)
{
    std::unique_lock lock(run.mutex);
    for (;;) {
        if (run.stopping || run.claimedJobs == run.jobs.size()) {
            return;
        }
        // Jobs are claimed in index order under the lock, before the wait, so each job goes to
        // exactly one worker.
        const std::size_t job = run.claimedJobs++;
        // The slot is free once the job that last used it is merged; by then the merge has also
        // decided about the twin block of any second-half job (ringSlots <= first-half blocks).
        run.slotFreed.wait(lock, [&] { return run.stopping || job < run.mergedJobs + run.slots.size(); });
        if (run.stopping) {
            return;
        }
        RingSlot& slot = run.slots[job % run.slots.size()];
        // The scan runs without the lock so workers scan in parallel while the merge goes on.
        lock.unlock();
        fillSlot(run, run.jobs[job], slot, scratch);
        lock.lock();
        slot.job = job;
        slot.ready = true;
        run.slotFilled.notify_all();
    }
}

// Walk positions count steps from state 0, as lcgStateAt does.
std::uint32_t stateAt(std::uint32_t position) { return lcgAdvance(0, position); }

void beginMerge(FastWalkRun& run, RingSlot& slot)
{
    const FastJob& job = run.jobs[run.mergedJobs];
    MergeCursor& cursor = run.cursor;
    // A fresh cursor zeroes next, offsetShift, stateFlip and the window-by-window fields left by
    // the previous job.
    cursor = MergeCursor{};
    cursor.active = true;
    cursor.content = slot.content;
    cursor.firstWindow = firstExaminedWindow(run.schedule) + job.firstIndex;
    // Offset of the first window at a multiple of dotSpacing: e.g. firstWindow 37 with a spacing
    // of 16 gives 11, window 48.
    cursor.nextDot = (0u - cursor.firstWindow) & (dotSpacing - 1u);

    const bool firstHalf = job.block < run.firstBlockOfSecondHalf;
    switch (slot.content) {
    case SlotContent::passes:
        cursor.passes = slot.passes.get();
        cursor.passCount = slot.count;
        // First-half jobs are kept only whole; a block that would pass keptPassCapacity leaves
        // kept as none. The size never passes the reserved capacity, so inserts do not reallocate.
        if (firstHalf && run.keptPasses.size() + slot.count <= run.options.keptPassCapacity) {
            run.kept[run.mergedJobs] = KeptBlock{KeptKind::kept, job.firstIndex, job.count, run.keptPasses.size(), slot.count};
            run.keptPasses.insert(run.keptPasses.end(), slot.passes.get(), slot.passes.get() + slot.count);
        }
        break;
    case SlotContent::replay: {
        const KeptBlock& twin = *twinOf(run, job);
        cursor.passes = run.keptPasses.data() + twin.begin;
        cursor.passCount = twin.passCount;
        // Twin offsets count from twin.firstIndex. Example: a job at 2^31 + 100 with a twin from 0
        // gives shift -100, so twin offset 100 is job offset 0; earlier passes go negative and are
        // skipped below.
        cursor.offsetShift = std::int64_t{twin.firstIndex} + halfCycle - job.firstIndex;
        cursor.stateFlip = twinFlip;
        while (cursor.next < cursor.passCount && cursor.passes[cursor.next].offset + cursor.offsetShift < 0) {
            ++cursor.next;
        }
        break;
    }
    case SlotContent::overflow: {
        if (firstHalf) {
            // Recorded so that the second-half twin is merged window by window as well.
            run.kept[run.mergedJobs] = KeptBlock{KeptKind::overflowed, job.firstIndex, job.count, 0, 0};
        }
        const std::uint32_t t = cursor.firstWindow;
        // The state before the first window and the three outputs before it, so the first step in
        // mergeWindows lands on window t with its full history.
        cursor.state = stateAt(t - 1u);
        cursor.newest = lcgOutput(cursor.state);
        cursor.second = lcgOutput(lcgPrev(cursor.state));
        cursor.third = lcgOutput(lcgPrev(lcgPrev(cursor.state)));
        cursor.seedPosition = seedPositionOf(run.schedule, t);
        const std::vector<std::uint32_t>& residues = run.schedule.adoptedResidues;
        // lower_bound needs the adopted residues sorted; this finds the index of the current
        // seed's residue.
        cursor.seedResidueIndex = static_cast<std::size_t>(
            std::lower_bound(residues.begin(), residues.end(), cursor.seedPosition & (seedPeriod - 1u)) -
            residues.begin());
        const std::size_t i = cursor.seedResidueIndex;
        // Distance to the next adopted residue, wrapping past seedPeriod after the last one.
        const std::uint32_t gap = i + 1 < residues.size() ? residues[i + 1] - residues[i]
                                                          : residues[0] + seedPeriod - residues[i];
        // Window t has frame t - 3 - seed, so seed + 4 is the first window at frame 1 for the next
        // seed.
        cursor.nextSeedWindow = cursor.seedPosition + gap + 4u;
        break;
    }
    }
}

// Hands out the job's passes from the cursor on. Returns false when the batch is full first.
bool mergePasses(FastWalkRun& run, const FastJob& job, EventBatch& batch)
{
    MergeCursor& cursor = run.cursor;
    const SearchCriteria& criteria = run.criteria;
    constexpr std::uint32_t lastRoom = EventBatch::capacity - 2;
    for (;;) {
        if (batch.count > lastRoom) {
            return false;
        }
        const bool morePasses = cursor.next < cursor.passCount;
        // With no pass left the offset is job.count, so every remaining dot is pushed before
        // returning.
        const std::int64_t passOffset =
            morePasses ? cursor.passes[cursor.next].offset + cursor.offsetShift : std::int64_t{job.count};
        // A dot at the same offset as a pass goes first, matching mergeWindows, where a window's
        // dot precedes its tests.
        if (cursor.nextDot < job.count && static_cast<std::int64_t>(cursor.nextDot) <= passOffset) {
            pushDot(batch);
            cursor.nextDot += dotSpacing;
            continue;
        }
        // Replayed passes past this job's end belong to the twin's later windows and end the job.
        if (!morePasses || passOffset >= job.count) {
            return true;
        }
        const std::uint32_t t = cursor.firstWindow + static_cast<std::uint32_t>(passOffset);
        // The pass holds the state of the window's last output; the PID comes from outputs three
        // and two calls earlier, the IVs from the previous output and this one.
        const std::uint32_t state = cursor.passes[cursor.next].state ^ cursor.stateFlip;
        ++cursor.next;
        const std::uint32_t secondState = lcgPrev(state);
        const std::uint32_t thirdState = lcgPrev(secondState);
        const std::uint32_t pidLowState = lcgPrev(thirdState);
        const IvSet ivs = spreadIvs(lcgOutput(secondState), lcgOutput(state));
        const std::uint32_t pid = spreadPid(lcgOutput(pidLowState), lcgOutput(thirdState));
        // Passes are the windows the kernel marked, so only tests 2-4 run here.
        if (!passesPidAndHiddenPowerTests(pid, ivs, criteria)) {
            continue;
        }
        const std::uint32_t seed = seedPositionOf(run.schedule, t);
        // Frame t - 3 - seed counts from the seed to the PID's first call; the seed state costs a
        // 32-step jump per match.
        pushMatch(batch, SpreadMatch{pid, ivs, stateAt(seed), t - 3u - seed, pidLowState});
    }
}

// Hands out the job window by window, as the plain walk examines them.
bool mergeWindows(FastWalkRun& run, const FastJob& job, EventBatch& batch)
{
    MergeCursor& cursor = run.cursor;
    const SearchCriteria criteria = run.criteria;  // a local copy stays in registers
    const std::vector<std::uint32_t>& residues = run.schedule.adoptedResidues;
    // Working copies, written back to the cursor at the end so the next call resumes at window
    // done.
    std::uint32_t state = cursor.state;
    std::uint16_t newest = cursor.newest, second = cursor.second, third = cursor.third;
    std::uint32_t done = cursor.done;
    std::uint32_t eventCount = batch.count;
    constexpr std::uint32_t lastRoom = EventBatch::capacity - 2;
    bool complete = true;
    for (; done < job.count; ++done) {
        // Two free events are kept so one window's dot and match both fit.
        if (eventCount > lastRoom) {
            complete = false;
            break;
        }
        const std::uint32_t t = cursor.firstWindow + done;
        const std::uint16_t oldest = third;
        third = second;
        second = newest;
        state = lcgNext(state);
        newest = lcgOutput(state);
        // The seed changes before this window's tests, so the window at frame 1 already uses the
        // new seed.
        if (t == cursor.nextSeedWindow) [[unlikely]] {
            cursor.seedPosition = cursor.nextSeedWindow - 4u;
            cursor.seedStateKnown = false;
            std::size_t& i = cursor.seedResidueIndex;
            i = i + 1 < residues.size() ? i + 1 : 0;
            const std::uint32_t gap = i + 1 < residues.size() ? residues[i + 1] - residues[i]
                                                              : residues[0] + seedPeriod - residues[i];
            cursor.nextSeedWindow = cursor.seedPosition + gap + 4u;
        }
        // Same rule as nextDot in mergePasses: a dot at each window position divisible by
        // dotSpacing.
        if ((t & (dotSpacing - 1u)) == 0) [[unlikely]] {
            batch.events[eventCount++].kind = WalkEventKind::dot;
        }
        if (!passesIvTest(second, newest, criteria)) {
            continue;
        }
        const IvSet ivs = spreadIvs(second, newest);
        const std::uint32_t pid = spreadPid(oldest, third);
        if (!passesPidAndHiddenPowerTests(pid, ivs, criteria)) {
            continue;
        }
        // Computed at most once per seed, and only for a seed that has a match.
        if (!cursor.seedStateKnown) {
            cursor.seedState = stateAt(cursor.seedPosition);
            cursor.seedStateKnown = true;
        }
        WalkEvent& event = batch.events[eventCount++];
        event.kind = WalkEventKind::match;
        event.match = SpreadMatch{pid, ivs, cursor.seedState, t - 3u - cursor.seedPosition,
                                  lcgPrev(lcgPrev(lcgPrev(state)))};
    }
    batch.count = eventCount;
    cursor.state = state;
    cursor.newest = newest;
    cursor.second = second;
    cursor.third = third;
    cursor.done = done;
    return complete;
}

std::vector<FastJob> makeJobs(const SeedSchedule& schedule, const FastWalkOptions& options)
{
    std::vector<FastJob> jobs;
    // No seeds, or a start past the examined windows, leaves no jobs and the run finishes at once.
    if (!hasSeeds(schedule) || options.firstWalkIndex >= examinedWindowCount) {
        return jobs;
    }
    const std::uint64_t first = options.firstWalkIndex;
    // 64-bit, so first + walkCount cannot wrap.
    const std::uint64_t end = std::min<std::uint64_t>(first + options.walkCount, examinedWindowCount);
    const std::uint64_t size = options.blockWindows;
    // Blocks are aligned on multiples of blockWindows, with the first and last clipped. Example:
    // start 300, count 1000, blocks of 256 give [300,512), [512,768), [768,1024), [1024,1280) and
    // [1280,1300) in blocks 1 to 5.
    for (std::uint64_t block = first / size; block * size < end; ++block) {
        const std::uint64_t from = std::max(first, block * size);
        const std::uint64_t to = std::min(end, (block + 1) * size);
        if (to == from) {
            break;
        }
        jobs.push_back(FastJob{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from),
                               static_cast<std::uint32_t>(block)});
    }
    return jobs;
}

} // namespace

FastWalkOptions defaultFastWalkOptions()
{
    FastWalkOptions options;
    options.kernel = bestIvKernel();
    return options;
}

FastWalkHandle startFastWalk(const SearchCriteria& criteria)
{
    return startFastWalkWith(criteria, defaultFastWalkOptions());
}

FastWalkHandle startFastWalkWith(const SearchCriteria& criteria, const FastWalkOptions& requested)
{
    FastWalkHandle handle(new FastWalkRun);
    FastWalkRun& run = *handle;
    run.criteria = criteria;
    run.options = requested;
    FastWalkOptions& options = run.options;
    // Rounded down to a power of two in 2^8..2^30 (0 becomes 2^8), so firstBlockOfSecondHalf is
    // exact and between 2 and 2^23; 3000 gives 2048 and 2^20.
    options.blockWindows = std::clamp(std::bit_floor(options.blockWindows), 1u << 8, 1u << 30);
    options.slotPassCapacity = std::max(options.slotPassCapacity, 1u);
    run.firstBlockOfSecondHalf = halfCycle / options.blockWindows;
    // At most firstBlockOfSecondHalf slots, which the worker's wait relies on to find its twin
    // already decided.
    options.ringSlots = std::clamp(options.ringSlots, 1u, run.firstBlockOfSecondHalf);
    const IvKernelKind kernel = ivKernelSupported(options.kernel) ? options.kernel : IvKernelKind::scalar;
    run.scan = ivScanFunction(kernel);
    run.schedule = makeSeedSchedule(criteria.minDelay, criteria.maxDelay);
    run.test = makeIvTest(criteria);
    run.jobs = makeJobs(run.schedule, options);
    if (run.jobs.empty()) {
        run.finished = true;
        return handle;
    }
    // One entry per first-half job; these come first in jobs, so kept[i] matches jobs[i].
    run.kept.resize(static_cast<std::size_t>(
        std::count_if(run.jobs.begin(), run.jobs.end(),
                      [&](const FastJob& job) { return job.block < run.firstBlockOfSecondHalf; })));
    // Reserved, not touched: only the pages of passes actually kept become resident.
    run.keptPasses.reserve(options.keptPassCapacity);
    run.slots.resize(std::min<std::size_t>(options.ringSlots, run.jobs.size()));
    for (RingSlot& slot : run.slots) {
        slot.passes = std::make_unique_for_overwrite<IvPass[]>(options.slotPassCapacity);
    }
    unsigned threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
    // hardware_concurrency may return 0, so at least one thread and never more than jobs.
    threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, run.jobs.size()));
    for (unsigned i = 0; i < threads; ++i) {
        run.scratch.push_back(std::make_unique_for_overwrite<IvPass[]>(options.slotPassCapacity));
    }
    for (unsigned i = 0; i < threads; ++i) {
        // Workers hold a reference to the run, which lives on the heap behind the handle, so
        // moving the handle keeps their address valid.
        run.workers.emplace_back(workerLoop, std::ref(run), run.scratch[i].get());
    }
    return handle;
}

void FastWalkRunDeleter::operator()(FastWalkRun* run) const
{
    // Joining the workers first means none still touches the run when it is freed.
    stopFastWalk(*run);
    delete run;
}

bool nextFastWalkEvents(FastWalkRun& run, const SearchCriteria&, EventBatch& batch)
{
    while (!run.finished) {
        // Between jobs: end the run once all are merged, otherwise wait for the next job's slot
        // and set up its cursor.
        if (!run.cursor.active) {
            if (run.mergedJobs == run.jobs.size()) {
                run.finished = true;
                // Every job was claimed, so the workers have returned or are about to; this joins
                // them.
                stopFastWalk(run);
                break;
            }
            std::unique_lock lock(run.mutex);
            RingSlot& slot = run.slots[run.mergedJobs % run.slots.size()];
            // Waits for the slot to hold this very job, not the earlier job that used it.
            run.slotFilled.wait(lock, [&] { return slot.ready && slot.job == run.mergedJobs; });
            lock.unlock();
            beginMerge(run, slot);
        }
        const FastJob& job = run.jobs[run.mergedJobs];
        const bool jobDone = run.cursor.content == SlotContent::overflow ? mergeWindows(run, job, batch)
                                                                         : mergePasses(run, job, batch);
        // Batch full: the cursor stays active and the next call resumes mid-job.
        if (!jobDone) {
            return false;
        }
        run.cursor.active = false;
        std::lock_guard lock(run.mutex);
        // Clearing ready and counting the job merged frees this slot for job mergedJobs +
        // slots.size().
        run.slots[run.mergedJobs % run.slots.size()].ready = false;
        ++run.mergedJobs;
        run.slotFreed.notify_all();
    }
    return true;
}

void stopFastWalk(FastWalkRun& run)
{
    {
        std::lock_guard lock(run.mutex);
        // Set under the lock so a worker checking its wait predicate cannot miss it.
        run.stopping = true;
    }
    // Wakes workers waiting for a free slot; the merge is the caller, so nothing waits on
    // slotFilled.
    run.slotFreed.notify_all();
    for (std::thread& worker : run.workers) {
        worker.join();
    }
    // Cleared so a second stop, such as the deleter's after the run finished, joins nothing.
    run.workers.clear();
}
