// What a search engine hands to the search run, in walk order: progress dots and matches.
#pragma once

#include <array>
#include <cstdint>

#include "core/tarvex.h"

enum class WalkEventKind : std::uint8_t { dot, match };

struct WalkEvent {
    WalkEventKind kind = WalkEventKind::match;
    SpreadMatch match;  // meaningful for matches only
};

// A fixed-size batch of events, filled by an engine and drained by the run. Engines never
// allocate while they hand out events; the batch is their only output.
struct EventBatch {
    static constexpr std::uint32_t capacity = 1024;
    std::array<WalkEvent, capacity> events;
    std::uint32_t count = 0;
};

// One window gives at most a dot and a match. An engine hands out a window's events only while
// the batch has room for both, so no window's events are ever split between two batches.
constexpr bool hasRoomForWindow(std::uint32_t eventCount) { return eventCount + 2 <= EventBatch::capacity; }
inline bool hasRoomForWindow(const EventBatch& batch) { return hasRoomForWindow(batch.count); }

inline void pushDot(EventBatch& batch) { batch.events[batch.count++].kind = WalkEventKind::dot; }

inline void pushMatch(EventBatch& batch, const SpreadMatch& match)
{
    WalkEvent& event = batch.events[batch.count++];
    event.kind = WalkEventKind::match;
    event.match = match;
}
