// The new-game seeds of the years and delays started in, found by one ID search and grouped by
// secret ID.
#include "clock/started_secret_ids.h"

#include <algorithm>
#include <map>

#include "core/seed_layout.h"

IdSearchRange startedSearchRange(const StartedGames& started)
{
    // All years are folded into the first year's delays: years 2000..2099 with delays 300..20000
    // search 2000 with delays 300..20099.
    return IdSearchRange{started.years.first, started.firstDelay,
                         started.lastDelay + (started.years.last - started.years.first)};
}

IdWishes startedWishes(const SecretIdQuestion& question)
{
    return IdWishes{question.trainerId, std::nullopt, question.shinyPids};
}

std::vector<StartedSecretId> groupBySecretId(const StartedGames& started, const std::vector<IdSeed>& found)
{
    // The std::map keeps secret IDs ascending; each one's seeds keep the order of `found`.
    std::map<std::uint16_t, std::vector<StartedSeed>> bySecretId;
    for (const IdSeed& row : found) {
        // The delay is low - (year - 2000): within firstDelay..lastDelay for a run of years.
        const int low = static_cast<int>(seedLowBits(row.seed));
        // Delay low - (y - 2000) lies within firstDelay..lastDelay for y from low - lastDelay +
        // 2000 to low - firstDelay + 2000, clamped to the started years: low 350 with delays
        // 300..20000 over 2000..2099 gives 2000..2050.
        const YearSpan years{std::max(started.years.first, low - started.lastDelay + firstClockYear),
                             std::min(started.years.last, low - started.firstDelay + firstClockYear)};
        // The widened search range also holds seeds whose delay fits no started year; they are
        // dropped here.
        if (years.first <= years.last) {
            bySecretId[row.ids.secretId].push_back(StartedSeed{row.seed, years});
        }
    }
    std::vector<StartedSecretId> groups;
    groups.reserve(bySecretId.size());
    for (auto& [secretId, seeds] : bySecretId) {
        groups.push_back(StartedSecretId{secretId, std::move(seeds)});
    }
    return groups;
}

std::vector<IdSeed> startedSeedsAmong(const SecretIdQuestion& question, std::vector<std::uint32_t> seeds)
{
    const IdSearchRange range = startedSearchRange(question.started);
    const IdWishes wishes = startedWishes(question);
    const auto delayOf = [&](std::uint32_t seed) {
        // The delay is counted in the range's first year, as in startedSearchRange.
        return static_cast<int>(seedLowBits(seed)) - (range.year - firstClockYear);
    };
    // The search's order: by delay, then seed.
    std::sort(seeds.begin(), seeds.end(), [&](std::uint32_t a, std::uint32_t b) {
        return delayOf(a) != delayOf(b) ? delayOf(a) < delayOf(b) : a < b;
    });
    // Sorting puts equal seeds next to each other, so unique drops any seed given twice.
    seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
    std::vector<IdSeed> found;
    for (const std::uint32_t seed : seeds) {
        const int delay = delayOf(seed);
        const TrainerIds ids = newGameIds(seed);
        // Each seed must have its first-year delay in range, a clock hour and the trainer ID and
        // shiny wishes.
        if (delay >= range.firstDelay && delay <= range.lastDelay && hasClockHour(seed) && meetsWishes(wishes, ids)) {
            found.push_back(IdSeed{seed, static_cast<std::uint16_t>(delay), ids});
        }
    }
    return found;
}

std::vector<StartedSecretId> startedSecretIds(const SecretIdQuestion& question)
{
    return groupBySecretId(question.started, searchIds(startedSearchRange(question.started), startedWishes(question)));
}
