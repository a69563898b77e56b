// An engine's events gathered and counted (by the engines' own drainEngine), for the GoogleTest
// suites, the kernel agreement check, the fuzz targets and the benchmarks. It needs nothing but
// the project's libraries, so the browser edition's timing builds it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engines/engine.h"
#include "engines/engine_drain.h"
#include "engines/fast_walk.h"
#include "engines/plain_walk.h"
#include "engines/walk_events.h"

// Calls onBatch(batch) for every batch the plain walk fills over at most `iterations` iterations
// from where it stands.
template <typename OnBatch>
void drainPlainWalk(PlainWalk& walk, std::uint64_t iterations, OnBatch onBatch)
{
    EventBatch batch;
    while (iterations > 0 && !walk.finished) {
        batch.count = 0;
        iterations -= runPlainWalk(walk, batch, iterations);
        onBatch(static_cast<const EventBatch&>(batch));
    }
}

// The number of matches among the run's events.
std::uint64_t matchCount(EngineRun run);

inline constexpr std::size_t noEventLimit = std::numeric_limits<std::size_t>::max();

// Every event of the run, in order. More than `limit` events abort the process: a guard
// against criteria looser than the caller meant.
std::vector<WalkEvent> engineEvents(EngineRun run, std::size_t limit = noEventLimit);
std::vector<WalkEvent> engineEvents(const SearchCriteria& criteria, EngineKind kind, std::size_t limit = noEventLimit);
std::vector<WalkEvent> fastWalkEvents(const SearchCriteria& criteria, const FastWalkOptions& options);

// The plain walk's events over at most `iterations` iterations from where `walk` stands.
std::vector<WalkEvent> plainWalkEvents(PlainWalk walk, std::uint64_t iterations);

struct EventCounts {
    std::uint64_t dots = 0;
    std::uint64_t matches = 0;
};
EventCounts countEvents(EngineRun run);
EventCounts countEvents(const SearchCriteria& criteria, EngineKind kind);

bool sameEvent(const WalkEvent& a, const WalkEvent& b);
// The index of the first event that differs, the shorter length when one list is the start of
// the other, or noDifference.
inline constexpr std::size_t noDifference = std::numeric_limits<std::size_t>::max();
std::size_t firstDifference(const std::vector<WalkEvent>& expected, const std::vector<WalkEvent>& actual);
