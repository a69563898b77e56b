// Building the periodic seed schedule from the delay bounds, and finding a window's seed in it.
#include "core/seed_schedule.h"

#include <algorithm>

#include "core/filters.h"
#include "core/generator.h"

SeedSchedule makeSeedSchedule(std::uint16_t minDelay, std::uint16_t maxDelay)
{
    SeedSchedule schedule;
    // Candidates: hour byte 0..23, bits 12-15 zero, delay strictly between the bounds.
    std::vector<std::uint32_t> candidates;
    const std::uint32_t lowestDelay = std::uint32_t{minDelay} + 1u;
    const std::uint32_t highestDelay = std::min<std::uint32_t>(maxDelay, 4096u);  // exclusive
    if (lowestDelay >= highestDelay) {
        return schedule;
    }
    candidates.reserve(24u * (highestDelay - lowestDelay));
    for (std::uint32_t hour = 0; hour < 24; ++hour) {
        for (std::uint32_t delay = lowestDelay; delay < highestDelay; ++delay) {
            candidates.push_back(lcgDistanceLowBits(0, (hour << 16) | delay, 24));
        }
    }
    std::sort(candidates.begin(), candidates.end());

    // Adopted: no other candidate among the next three residues (cyclically).
    const std::size_t count = candidates.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t next = i + 1 < count ? candidates[i + 1] : candidates[0] + seedPeriod;
        if (count == 1 || next - candidates[i] > 3u) {
            schedule.adoptedResidues.push_back(candidates[i]);
        }
    }
    // Positions 0..3 are never candidates and the walk starts looking at position 4.
    const auto first = std::lower_bound(schedule.adoptedResidues.begin(), schedule.adoptedResidues.end(), 4u);
    schedule.firstSeedPosition = first != schedule.adoptedResidues.end() ? *first : schedule.adoptedResidues.front() + seedPeriod;
    return schedule;
}

std::uint32_t seedPositionOf(const SeedSchedule& schedule, std::uint32_t windowPosition)
{
    const std::uint32_t latest = windowPosition - 4u;  // the seed may lie here at the latest
    const std::uint32_t residue = latest & (seedPeriod - 1u);
    const std::uint32_t periodStart = latest - residue;
    const auto& residues = schedule.adoptedResidues;
    const auto after = std::upper_bound(residues.begin(), residues.end(), residue);
    if (after != residues.begin()) {
        return periodStart + *(after - 1);
    }
    return periodStart - seedPeriod + residues.back();
}
