// The one merge of a search's dots and matches into walk order, which both the fast walk and the
// constraint engine hand out through. Each comes as an ascending sequence of walk indices: the
// dots as arithmetic (the dot windows are dotSpacing apart), the matches from the engine.
#pragma once

#include <cstdint>

#include "engines/seed_schedule.h"
#include "engines/walk_events.h"
#include "engines/window_match.h"

// No walk index: where a sequence has come to its end.
inline constexpr std::uint64_t noWalkIndex = ~std::uint64_t{0};

// The dots still to come among the walk indices up to `end` (exclusive): the next at `next`,
// the others dotSpacing apart.
struct DotCursor {
    std::uint64_t next = 0;
    std::uint64_t end = 0;  // with next >= end, none is left
};

// The dots of the walk indices first .. end - 1 of that schedule's walk.
inline DotCursor dotsBetween(const SeedSchedule& schedule, std::uint64_t first, std::uint64_t end)
{
    // The window at walk index i is at position firstExaminedWindow + i; a dot's is a multiple
    // of dotSpacing.
    const auto firstPosition = static_cast<std::uint32_t>(firstExaminedWindow(schedule) + first);
    return DotCursor{first + ((0u - firstPosition) & (dotSpacing - 1u)), end};
}

// Appends the events of the walk indices ahead of both cursors in walk order, while the batch has
// room for a window's events: a window's dot goes before its match, in the same batch. Each match
// is attributed by the seed cursor, so the matches must come in walk order. Returns true once
// both sequences are spent.
//
// Matches supplies the engine's matches, ascending by walk index:
//   std::uint64_t nextIndex()  the walk index of the next match, or noWalkIndex after the last
//                              (it may work to find it: the fast walk scans a piece again);
//   std::uint32_t take()       that match's fourth state; moves on to the match after it.
template <typename Matches>
bool mergeWalkEvents(DotCursor& dots, Matches& matches, SeedCursor& seeds, const SeedSchedule& schedule,
                     EventBatch& batch)
{
    for (;;) {
        const std::uint64_t match = matches.nextIndex();
        const bool dotFirst = dots.next < dots.end && dots.next <= match;
        if (!dotFirst && match == noWalkIndex) {
            return true;
        }
        if (!hasRoomForWindow(batch)) {
            return false;
        }
        if (dotFirst) {
            pushDot(batch);
            const bool dotWindowMatches = dots.next == match;
            dots.next += dotSpacing;
            if (!dotWindowMatches) {
                continue;
            }
        }
        const auto walkIndex = static_cast<std::uint32_t>(match);
        pushMatch(batch, scheduledMatch(seeds, schedule, walkIndex, matches.take()));
    }
}
