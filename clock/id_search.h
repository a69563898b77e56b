// The ID search: the seeds of a year's new games, over a range of delays, whose IDs
// (checks/trainer_ids.h) meet the wishes: every seed top << 24 | hour << 16 | (delay + year -
// 2000) for top 0..255, hour 0..23 and delay in the range. Run by the ID kernels
// (kernels/id_kernel.h), all at once on worker threads for tarvex-time, or in slices on one
// thread for the page; the same seeds either way, and the same as the plain loop's.
#pragma once

#include <cstdint>
#include <vector>

#include "checks/trainer_ids.h"
#include "kernels/id_kernel.h"

// The delays guides ask of a new game: at least this many frames, longer than a Continue's.
inline constexpr int minNewGameDelay = 5000;
// The page's range when not told, a thousand delays from the least.
inline constexpr int defaultNewGameLastDelay = 6000;

// A year of the clock and its delays firstDelay..lastDelay, 0 <= firstDelay <= lastDelay <=
// lastDelayOf(year).
struct IdSearchRange {
    int year = 0;
    int firstDelay = 0;
    int lastDelay = 0;
    friend bool operator==(const IdSearchRange&, const IdSearchRange&) = default;
};
// How many seeds the range holds: 256 * 24 a delay.
std::uint64_t seedCount(const IdSearchRange& range);

struct IdSeed {
    std::uint32_t seed = 0;  // its hour is seedHour(seed)
    std::uint16_t delay = 0;
    TrainerIds ids;
    friend bool operator==(const IdSeed&, const IdSeed&) = default;
};

// Every seed of the range whose IDs meet the wishes, by delay, then seed: with the kernel, on
// `threads` threads of the worker pool (engines/threads.h), the calling one among them (0 or 1:
// on it alone).
std::vector<IdSeed> searchIds(const IdSearchRange& range, const IdWishes& wishes, const IdKernel& kernel,
                              unsigned threads);
// The same with the best kernel on every usable processor.
std::vector<IdSeed> searchIds(const IdSearchRange& range, const IdWishes& wishes);
// The same by the plain loop, seed by seed on one thread: the baseline the kernels are held to.
std::vector<IdSeed> searchIdsPlainly(const IdSearchRange& range, const IdWishes& wishes);

// The search in slices, for a caller that must stay responsive (the page's worker): started,
// then continued a few delays at a time until it is done.
struct IdSearch {
    IdSearchRange range;
    IdTest test;
    const IdKernel* kernel = nullptr;
    int nextDelay = 0;          // the first delay not yet searched
    std::vector<IdSeed> found;  // by delay, then seed, up to nextDelay
    std::vector<IdPass> passes; // the kernel's buffer, idSeedsPerLow entries
};
IdSearch startIdSearch(const IdSearchRange& range, const IdWishes& wishes, const IdKernel& kernel);
// Searches up to `delays` (1 or more) more delays; true when the range is done.
bool continueIdSearch(IdSearch& search, int delays);
constexpr bool idSearchDone(const IdSearch& search) { return search.nextDelay > search.range.lastDelay; }
