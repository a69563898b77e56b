// The fast walk: the walk order cut into blocks, worker threads scanning them with a window
// kernel that applies the whole window test, and a merge on the run's own thread that hands out
// the dots and matches in walk order. It hands out exactly the plain walk's events.
//
// Only matches leave the kernels, so the merge (engines/walk_merge.h) does no testing: it puts
// in the dots, attributes each match to its seed and frame, and fills the batch. A block with
// more matches than a slot holds is scanned again by the merge in pieces no larger than a slot,
// so memory stays bounded whatever the criteria.
#pragma once

#include <cstdint>
#include <memory>

#include "engines/compiled_criteria.h"
#include "engines/seed_schedule.h"
#include "engines/threads.h"
#include "engines/walk_events.h"
#include "kernels/window_kernel.h"

struct FastWalkRun;
// Owns a run; the deleter stops the workers first.
struct FastWalkRunDeleter {
    void operator()(FastWalkRun* run) const;
};
using FastWalkHandle = std::unique_ptr<FastWalkRun, FastWalkRunDeleter>;

// How a fast walk is laid out. The defaults are the program's; tests narrow the walk to a
// segment, pick the kernel and shrink the buffers to reach every path.
struct FastWalkOptions {
    const WindowKernel* kernel = nullptr;  // nullptr: the best one; an unsupported kernel is replaced by the portable one
    // The windows handed out: walk indices firstWalkIndex .. firstWalkIndex + walkCount - 1,
    // clipped to the examined windows 0 .. 2^32 - 5 (walk index 0 is the first examined window).
    std::uint32_t firstWalkIndex = 0;
    std::uint32_t walkCount = examinedWindowCount;
    std::uint32_t blockWindows = 1u << 22;      // rounded down to a power of two in 2^8 .. 2^30
    // Matches a block may have before the merge scans it again: 2^8 at least, and never more than
    // the block's windows.
    std::uint32_t slotPassCapacity = 1u << 16;
    // Blocks the workers may finish ahead of the merge: the ring has this many slots, and two per
    // worker at least, but never more than the walk has blocks.
    unsigned ringSlots = 8;
    unsigned threads = workerThreads();         // workers; with 0 the run's own thread scans the blocks
};

// Starts the workers. When the system refuses threads, the walk runs with those it got, and
// with none the run's own thread scans each block as the merge needs it; when memory is short,
// the slots shrink. Throws std::bad_alloc when memory runs out for the run's own record or its
// seed schedule, or when not even the smallest buffers fit.
FastWalkHandle startFastWalk(const CompiledCriteria& compiled, const FastWalkOptions& options = FastWalkOptions{});

// Appends the next events while the batch has room for a window's events; returns true once the
// last event has been handed out. May block while the workers catch up; returns after each block
// it has handed out, with the batch only partly filled (or empty) then.
bool nextFastWalkEvents(FastWalkRun& run, EventBatch& batch);

// What the run ended up with, for tests: workers started and the slots' capacity.
struct FastWalkLayout {
    unsigned workers = 0;
    unsigned ringSlots = 0;
    std::uint32_t slotPassCapacity = 0;
};
FastWalkLayout fastWalkLayout(const FastWalkRun& run);
