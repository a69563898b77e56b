// The fast walk: the cycle cut into blocks, vector kernels on worker threads marking the rare
// windows that can match, and a merge that hands out events in walk order.
//
// It hands out exactly the events of the plain walk. Window t and window t + 2^31 have the same
// IVs (the state 2^31 steps on is the same state with bit 31 flipped), the same seed residue and
// the same frame, so the kernels sweep only the first half of the walk order; the passes found
// there are kept (up to a fixed number) and replayed for the second half, whose blocks are
// swept again only when their first-half passes were not kept. A block with more passes than a
// slot holds is merged window by window instead, so memory stays bounded whatever matches.
#pragma once

#include <cstdint>
#include <memory>

#include "core/iv_kernel.h"
#include "core/tarvex.h"
#include "core/walk_events.h"

struct FastWalkRun;
// Owns a run; the deleter stops the workers first.
struct FastWalkRunDeleter {
    void operator()(FastWalkRun* run) const;
};
using FastWalkHandle = std::unique_ptr<FastWalkRun, FastWalkRunDeleter>;

// How a fast walk is laid out. The defaults are the program's; tests narrow the walk to a
// segment and shrink the buffers to reach every path.
struct FastWalkOptions {
    IvKernelKind kernel = IvKernelKind::scalar;  // an unsupported kernel falls back to scalar
    // The windows handed out: walk indices firstWalkIndex .. firstWalkIndex + walkCount - 1,
    // clipped to the examined windows 0 .. 2^32 - 5 (walk index 0 is the first examined window).
    std::uint32_t firstWalkIndex = 0;
    std::uint32_t walkCount = 0xFFFFFFFCu;
    std::uint32_t blockWindows = 1u << 22;       // a power of two, 2^8 .. 2^30
    std::uint32_t slotPassCapacity = 1u << 16;   // passes one block may have before it is merged window by window
    std::uint32_t keptPassCapacity = 1u << 22;   // first-half passes kept for the second half
    unsigned ringSlots = 8;                      // blocks the workers may run ahead of the merge
    unsigned threads = 0;                        // 0: one per hardware thread, at least 1
};

// The program's layout with the best kernel of this processor.
FastWalkOptions defaultFastWalkOptions();

FastWalkHandle startFastWalk(const SearchCriteria& criteria);
FastWalkHandle startFastWalkWith(const SearchCriteria& criteria, const FastWalkOptions& options);
// Appends the next events; returns true once the last event has been handed out. Leaves at least
// two free events per window it hands out, so the batch never overflows; may block while the
// workers catch up and may return with the batch only partly filled.
bool nextFastWalkEvents(FastWalkRun& run, const SearchCriteria& criteria, EventBatch& batch);
// Stops and joins the workers.
void stopFastWalk(FastWalkRun& run);
