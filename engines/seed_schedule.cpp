// Building the periodic seed schedule from the delay bounds, and finding a window's seed in it.
#include "engines/seed_schedule.h"

#include <algorithm>
#include <array>

#include "core/filters.h"
#include "core/generator.h"

namespace {

// The inverse of an odd number modulo 2^12 (Newton's iteration doubles the correct bits).
std::uint32_t inverseModulo4096(std::uint32_t odd)
{
    std::uint32_t inverse = odd;  // right to 3 bits
    for (int i = 0; i < 3; ++i) {
        inverse *= 2u - odd * inverse;
    }
    return inverse & 0xFFFu;
}

// Sorts 24-bit values that are already in order of their low 12 bits: one stable counting
// pass over bits 12-23.
void sortByHighBits(std::vector<std::uint32_t>& values)
{
    std::array<std::uint32_t, 4097> start{};
    for (const std::uint32_t v : values) {
        ++start[(v >> 12) + 1];
    }
    for (std::size_t i = 1; i < start.size(); ++i) {
        start[i] += start[i - 1];
    }
    std::vector<std::uint32_t> sorted(values.size());
    for (const std::uint32_t v : values) {
        sorted[start[v >> 12]++] = v;
    }
    values.swap(sorted);
}

} // namespace

SeedSchedule makeSeedSchedule(std::uint16_t minDelay, std::uint16_t maxDelay)
{
    SeedSchedule schedule;
    // Candidates: every hour byte below the limit, bits 12-15 zero, a delay in the range.
    const CandidateDelays delays = candidateDelays(minDelay, maxDelay);
    if (delays.lowest >= delays.end) {
        return schedule;
    }
    std::vector<std::uint32_t> candidates;
    candidates.reserve(seedHourLimit * (delays.end - delays.lowest));
    // The low 12 bits of the state at position p depend on p mod 2^12 only, and each value comes
    // once in 4096 steps: walking positions 0..4095 finds, for every delay, the residue d mod 2^12
    // of its positions. Jumping 2^12 steps multiplies by a number that is 1 modulo 2^12, so
    // along the positions d + 2^12 m bits 12-23 of the state grow by the same odd step each
    // time: the m that gives hour byte h (bits 12-15 zero) is one multiplication away.
    const std::uint32_t jumpMultiplier = lcgPowerOfTwoJumps[12].multiplier;
    const std::uint32_t jumpIncrement = lcgPowerOfTwoJumps[12].increment;
    std::uint32_t state = 0;
    for (std::uint32_t low = 0; low < 4096u; ++low, state = lcgNext(state)) {
        const std::uint32_t delay = state & 0xFFFu;
        if (delay < delays.lowest || delay >= delays.end) {
            continue;
        }
        const std::uint32_t startHigh = (state >> 12) & 0xFFFu;
        const std::uint32_t step = ((jumpMultiplier * delay + jumpIncrement - delay) >> 12) & 0xFFFu;
        const std::uint32_t stepInverse = inverseModulo4096(step);
        for (std::uint32_t hour = 0; hour < seedHourLimit; ++hour) {
            const std::uint32_t m = (((hour << 4) - startHigh) * stepInverse) & 0xFFFu;
            candidates.push_back(low | m << 12);
        }
    }
    sortByHighBits(candidates);

    // Adopted: no other candidate among the next three residues (cyclically).
    const std::size_t count = candidates.size();
    schedule.adoptedResidues.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t next = i + 1 < count ? candidates[i + 1] : candidates[0] + seedPeriod;
        if (next - candidates[i] > 3u) {
            schedule.adoptedResidues.push_back(candidates[i]);
        }
    }
    // Residues 0..3 are those of positions 0..3, never candidates, so the smallest residue is the
    // first seed the walk meets from position 4 on.
    if (!schedule.adoptedResidues.empty()) {
        schedule.firstSeedPosition = schedule.adoptedResidues.front();
    }
    schedule.bucketStarts.assign(4097, 0);
    for (const std::uint32_t residue : schedule.adoptedResidues) {
        ++schedule.bucketStarts[(residue >> 12) + 1];
    }
    for (std::size_t b = 1; b < schedule.bucketStarts.size(); ++b) {
        schedule.bucketStarts[b] += schedule.bucketStarts[b - 1];
    }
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
    const std::uint32_t bucket = residue >> 12;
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
