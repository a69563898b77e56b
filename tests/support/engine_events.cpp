// Draining engines into events.
#include "support/engine_events.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

// Appends only the first batch.count events of each batch, in order. The limit is checked after
// each batch, so the vector can pass it by up to one batch before the abort.
std::vector<WalkEvent> engineEvents(EngineRun run, std::size_t limit)
{
    std::vector<WalkEvent> events;
    drainEngine(run, [&](const EventBatch& batch) {
        events.insert(events.end(), batch.events.begin(), batch.events.begin() + batch.count);
        if (events.size() > limit) {
            std::fprintf(stderr, "engineEvents: more than %zu events\n", limit);
            std::abort();
        }
    });
    return events;
}

std::vector<WalkEvent> engineEvents(const SearchCriteria& criteria, EngineKind kind, std::size_t limit)
{
    return engineEvents(startEngine(criteria, kind), limit);
}

std::vector<WalkEvent> fastWalkEvents(const SearchCriteria& criteria, const FastWalkOptions& options)
{
    return engineEvents(EngineRun{startFastWalk(compileCriteria(criteria), options)});
}

// Has no event limit; `iterations` bounds how far the walk is drained.
std::vector<WalkEvent> plainWalkEvents(PlainWalk walk, std::uint64_t iterations)
{
    std::vector<WalkEvent> events;
    drainPlainWalk(walk, iterations, [&](const EventBatch& batch) {
        events.insert(events.end(), batch.events.begin(), batch.events.begin() + batch.count);
    });
    return events;
}

EventCounts countEvents(EngineRun run)
{
    EventCounts counts;
    drainEngine(run, [&](const EventBatch& batch) {
        for (std::uint32_t i = 0; i < batch.count; ++i) {
            // Every event that is not a dot counts as a match.
            ++(batch.events[i].kind == WalkEventKind::dot ? counts.dots : counts.matches);
        }
    });
    return counts;
}

// EngineRun is taken by value and moved on to countEvents.
std::uint64_t matchCount(EngineRun run) { return countEvents(std::move(run)).matches; }

EventCounts countEvents(const SearchCriteria& criteria, EngineKind kind) { return countEvents(startEngine(criteria, kind)); }

bool sameEvent(const WalkEvent& a, const WalkEvent& b)
{
    // Dots are equal by kind alone; the match payload is compared only for match events.
    return a.kind == b.kind && (a.kind == WalkEventKind::dot || a.match == b.match);
}

// Returns the index of the first unequal pair. If one list is a prefix of the other, it returns
// the shorter length: with 5 expected and 3 equal actual events, the result is 3. It returns
// noDifference only when the two lists are equal.
std::size_t firstDifference(const std::vector<WalkEvent>& expected, const std::vector<WalkEvent>& actual)
{
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (!sameEvent(expected[i], actual[i])) {
            return i;
        }
    }
    return expected.size() == actual.size() ? noDifference : common;
}
