// The merge of dots and matches at the edges the engines' drains from empty batches seldom reach:
// a batch with room for less than a window, a dot window that matches at the batch's end, and a
// batch that is full just as both sequences end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/generator.h"
#include "engines/seed_schedule.h"
#include "engines/walk_merge.h"

namespace {

// Matches at given walk indices, with the fourth states the walk has there.
struct ListMatches {
    const SeedSchedule& schedule;
    std::vector<std::uint64_t> indices;
    std::size_t next = 0;

    std::uint64_t nextIndex() const { return next < indices.size() ? indices[next] : noWalkIndex; }
    std::uint32_t take()
    {
        return lcgStateAt(firstExaminedWindow(schedule) + static_cast<std::uint32_t>(indices[next++]));
    }
};

// What a batch holds from `from` on: the walk index of each match, noWalkIndex for each dot.
constexpr std::uint64_t dot = noWalkIndex;
std::vector<std::uint64_t> eventsOf(const SeedSchedule& schedule, const EventBatch& batch, std::uint32_t from)
{
    std::vector<std::uint64_t> events;
    for (std::uint32_t i = from; i < batch.count; ++i) {
        const WalkEvent& event = batch.events[i];
        const std::uint32_t window = lcgPosition(event.match.pidLowState) + 3u;
        events.push_back(event.kind == WalkEventKind::dot ? dot : walkIndexOf(schedule, window));
    }
    return events;
}

struct MergeCase {
    const char* name;
    std::uint32_t freeSlots;  // room left in the first batch
    std::vector<std::uint64_t> matches;
    std::vector<std::vector<std::uint64_t>> batches;  // what each call appends
    std::vector<bool> finished;                       // what each call returns
};

TEST(WalkMerge, KeepsEachWindowsDotAndMatchTogetherInWalkOrder)
{
    const SeedSchedule schedule = makeSeedSchedule(595, 735);
    // Only the first two dots of the walk, at walk indices d and d + dotSpacing.
    const std::uint64_t d = dotsBetween(schedule, 0, examinedWindowCount).next;
    const std::uint64_t end = d + dotSpacing + 1;
    const MergeCase cases[] = {
        {"room for less than a window", 1, {d - 1}, {{}, {d - 1, dot, dot}}, {false, true}},
        {"a dot window that matches, at the batch's end", 3, {d - 1, d, d + 1}, {{d - 1, dot, d}, {d + 1, dot}},
         {false, true}},
        {"a dot window that matches, one slot short", 2, {d - 1, d}, {{d - 1}, {dot, d, dot}}, {false, true}},
        {"a dot window that does not match, before a match", 4, {d + 1}, {{dot, d + 1, dot}}, {true}},
        {"full just as both end", 4, {d + 5, d + dotSpacing}, {{dot, d + 5, dot, d + dotSpacing}}, {true}},
        {"nothing but dots", 3, {}, {{dot, dot}}, {true}},
    };
    for (const MergeCase& c : cases) {
        DotCursor dots = dotsBetween(schedule, 0, end);
        ListMatches matches{schedule, c.matches};
        SeedCursor seeds = seedCursorAt(schedule, 0);
        EventBatch batch;
        batch.count = EventBatch::capacity - c.freeSlots;
        std::uint32_t from = batch.count;
        for (std::size_t call = 0; call < c.batches.size(); ++call) {
            const bool finished = mergeWalkEvents(dots, matches, seeds, schedule, batch);
            EXPECT_EQ(eventsOf(schedule, batch, from), c.batches[call]) << c.name << ", call " << call;
            EXPECT_EQ(finished, c.finished[call]) << c.name << ", call " << call;
            batch.count = from = 0;
        }
    }
}

} // namespace
