// The new-game seeds of the years and delays started in, found by one ID search and grouped by
// secret ID.
#include "clock/started_secret_ids.h"

#include <algorithm>
#include <map>

#include "core/seed_layout.h"

IdSearchRange startedSearchRange(const StartedGames& started)
{
    return IdSearchRange{started.years.first, started.firstDelay,
                         started.lastDelay + (started.years.last - started.years.first)};
}

IdWishes startedWishes(const SecretIdQuestion& question)
{
    return IdWishes{question.trainerId, std::nullopt, question.shinyPids};
}

std::vector<StartedSecretId> groupBySecretId(const StartedGames& started, const std::vector<IdSeed>& found)
{
    std::map<std::uint16_t, std::vector<StartedSeed>> bySecretId;
    for (const IdSeed& row : found) {
        // The delay is low - (year - 2000): within firstDelay..lastDelay for a run of years.
        const int low = static_cast<int>(seedLowBits(row.seed));
        const YearSpan years{std::max(started.years.first, low - started.lastDelay + firstClockYear),
                             std::min(started.years.last, low - started.firstDelay + firstClockYear)};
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

std::vector<StartedSecretId> startedSecretIds(const SecretIdQuestion& question)
{
    return groupBySecretId(question.started, searchIds(startedSearchRange(question.started), startedWishes(question)));
}
