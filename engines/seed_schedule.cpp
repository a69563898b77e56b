// Building the periodic seed schedule from the delay bounds, and finding a window's seed in it.
#include "engines/seed_schedule.h"

#include <algorithm>

#include "core/filters.h"
#include "core/generator.h"

namespace {

// The inverse of an odd number modulo 2^24 (Newton's iteration doubles the correct bits).
std::uint32_t inverseOfOdd(std::uint32_t odd)
{
    std::uint32_t inverse = odd;  // right to 3 bits
    for (int i = 0; i < 3; ++i) {
        inverse *= 2u - odd * inverse;
    }
    return inverse;
}

// For each bucket b (values v with v >> seedBucketShift == b), where its values start once
// they are sorted: seedBucketCount + 1 entries, the last the number of values.
std::vector<std::uint32_t> bucketStartsOf(const std::vector<std::uint32_t>& values)
{
    std::vector<std::uint32_t> starts(seedBucketCount + 1, 0);
    for (const std::uint32_t v : values) {
        ++starts[(v >> seedBucketShift) + 1];
    }
    for (std::size_t b = 1; b < starts.size(); ++b) {
        starts[b] += starts[b - 1];
    }
    return starts;
}

// Sorts residues that are already in order of their bits below seedBucketShift: one stable
// counting pass over the buckets.
void sortInBucketOrder(std::vector<std::uint32_t>& values)
{
    std::vector<std::uint32_t> next = bucketStartsOf(values);
    std::vector<std::uint32_t> sorted(values.size());
    for (const std::uint32_t v : values) {
        sorted[next[v >> seedBucketShift]++] = v;
    }
    values.swap(sorted);
}

// The residues of every candidate seed, ascending: every hour byte below the limit, bits 12-15
// zero, a delay in the range.
std::vector<std::uint32_t> candidateResidues(const CandidateDelays& delays)
{
    std::vector<std::uint32_t> candidates;
    if (delays.lowest >= delays.end) {
        return candidates;
    }
    candidates.reserve(seedHourLimit * (delays.end - delays.lowest));
    // The delay bits of the state at position p depend on p mod candidateDelayLimit only, and
    // each value comes once in that many steps: walking the first candidateDelayLimit positions
    // finds, for every delay d, the residue r of its positions modulo the limit. Jumping
    // candidateDelayLimit steps multiplies by a number that is 1 modulo the limit, so along the
    // positions r + candidateDelayLimit * m the bits above the delay, up to the top byte, grow by
    // the same odd step each time: the m that gives hour byte h is one multiplication away.
    constexpr unsigned highBits = seedTopByteShift - candidateDelayBits;
    constexpr std::uint32_t highMask = (1u << highBits) - 1u;
    static_assert(highBits <= 24, "inverseOfOdd is right to 24 bits");
    const LcgJump jump = lcgPowerOfTwoJumps[candidateDelayBits];
    std::uint32_t state = 0;
    for (std::uint32_t low = 0; low < candidateDelayLimit; ++low, state = lcgNext(state)) {
        const std::uint32_t delay = state & candidateDelayMask;
        if (delay < delays.lowest || delay >= delays.end) {
            continue;
        }
        const std::uint32_t startHigh = (state >> candidateDelayBits) & highMask;
        const std::uint32_t jumped = jump.multiplier * delay + jump.increment;
        const std::uint32_t step = ((jumped - delay) >> candidateDelayBits) & highMask;
        const std::uint32_t stepInverse = inverseOfOdd(step);
        for (std::uint32_t hour = 0; hour < seedHourLimit; ++hour) {
            // A candidate's bits above its delay: bits 12-15 zero, the hour byte over them.
            const std::uint32_t high = seedOf(0, hour, 0) >> candidateDelayBits;
            const std::uint32_t m = ((high - startHigh) * stepInverse) & highMask;
            candidates.push_back(low | m << candidateDelayBits);
        }
    }
    // Generated in order of their delay bits, which are the bits below the buckets.
    sortInBucketOrder(candidates);
    return candidates;
}

// The candidates the walk adopts: those with no other candidate among the next three residues
// (cyclically).
std::vector<std::uint32_t> adoptedAmong(const std::vector<std::uint32_t>& candidates)
{
    std::vector<std::uint32_t> adopted;
    const std::size_t count = candidates.size();
    adopted.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t next = i + 1 < count ? candidates[i + 1] : candidates[0] + seedPeriod;
        if (next - candidates[i] > 3u) {
            adopted.push_back(candidates[i]);
        }
    }
    return adopted;
}

} // namespace

SeedSchedule makeSeedSchedule(std::uint16_t minDelay, std::uint16_t maxDelay)
{
    SeedSchedule schedule;
    schedule.adoptedResidues = adoptedAmong(candidateResidues(candidateDelays(minDelay, maxDelay)));
    // Residues 0..3 are those of positions 0..3, never candidates, so the smallest residue is the
    // first seed the walk meets from position 4 on.
    if (hasSeeds(schedule)) {
        schedule.firstSeedPosition = schedule.adoptedResidues.front();
    }
    schedule.bucketStarts = bucketStartsOf(schedule.adoptedResidues);
    return schedule;
}

namespace {

// The index of the latest adopted seed at or before position `latest`, and that seed's position.
struct LatestSeed {
    std::size_t index = 0;
    std::uint32_t position = 0;
};

LatestSeed latestSeedAtOrBefore(const SeedSchedule& schedule, std::uint32_t latest)
{
    const std::uint32_t residue = latest & (seedPeriod - 1u);
    const std::uint32_t periodStart = latest - residue;
    const std::vector<std::uint32_t>& residues = schedule.adoptedResidues;
    const std::uint32_t bucket = residue >> seedBucketShift;
    const auto bucketEnd = residues.begin() + schedule.bucketStarts[bucket + 1];
    const auto after = std::upper_bound(residues.begin() + schedule.bucketStarts[bucket], bucketEnd, residue);
    if (after != residues.begin()) {
        const auto index = static_cast<std::size_t>(after - residues.begin()) - 1;
        return LatestSeed{index, periodStart + residues[index]};
    }
    return LatestSeed{residues.size() - 1, periodStart - seedPeriod + residues.back()};
}

} // namespace

std::uint32_t seedPositionOf(const SeedSchedule& schedule, std::uint32_t windowPosition)
{
    // The seed may lie four positions before the window at the latest.
    return latestSeedAtOrBefore(schedule, windowPosition - 4u).position;
}

SeedCursor seedCursorAt(const SeedSchedule& schedule, std::uint32_t walkIndex)
{
    SeedCursor cursor;
    const LatestSeed seed = latestSeedAtOrBefore(schedule, firstExaminedWindow(schedule) + walkIndex - 4u);
    cursor.seedPosition = seed.position;
    cursor.residueIndex = seed.index;
    // The seed at position c takes over the window at c + 4, whose walk index is c - firstSeedPosition.
    const std::uint32_t takeover = cursor.seedPosition - schedule.firstSeedPosition;
    cursor.nextTakeover = std::uint64_t{takeover} + seedGapAfter(schedule, cursor.residueIndex);
    return cursor;
}
