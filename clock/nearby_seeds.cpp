// The nearby seeds of a plan, the fits of a saw, and their words.
#include "clock/nearby_seeds.h"

#include <algorithm>


std::vector<NearbySeed> nearbySeeds(const ClockTime& planned, std::uint16_t delay, NearbyReach reach)
{
    // The moments once for every second offset; then each delay offset with each of them.
    std::vector<std::pair<int, ClockTime>> moments;
    moments.reserve(static_cast<std::size_t>(2 * reach.seconds + 1));
    for (int second = -reach.seconds; second <= reach.seconds; ++second) {
        if (const std::optional<ClockTime> moment = shiftedMoment(planned, second)) {
            moments.emplace_back(second, *moment);
        }
    }
    std::vector<NearbySeed> rows;
    rows.reserve(moments.size() * static_cast<std::size_t>(2 * reach.delays + 1));
    for (int offset = -reach.delays; offset <= reach.delays; ++offset) {
        const int hit = delay + offset;
        for (const auto& [second, moment] : moments) {
            if (hit >= 0 && hit <= lastDelayOf(moment.date.year)) {
                const auto hitDelay = static_cast<std::uint16_t>(hit);
                rows.push_back(NearbySeed{offset, second, moment, hitDelay, clockSeed(moment, hitDelay)});
            }
        }
    }
    return rows;
}

namespace {

// The first `count` checks of the seed in the saw's game.
void checksOf(std::string& out, const SawChecks& saw, std::uint32_t seed, int roamers, int count)
{
    out.clear();
    appendChecks(out, saw.game, seed, roamers, count);
}

// How many checks after the first `seen` tell the seeds apart (each once), as SawFits says.
std::optional<int> checksToTellApart(std::vector<std::uint32_t> seeds, const SawChecks& saw, int roamers, int seen)
{
    std::vector<std::string> lists(seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        checksOf(lists[i], saw, seeds[i], roamers, maxCheckCount);
    }
    return moreChecksToTellApart(std::move(lists), seen);
}

} // namespace

std::optional<int> moreChecksToTellApart(std::vector<std::string> lists, int seen)
{
    // Sorted, the longest prefix any two lists share is shared by two neighbours.
    std::sort(lists.begin(), lists.end());
    std::size_t longestShared = 0;
    for (std::size_t i = 1; i < lists.size(); ++i) {
        const auto differ = std::mismatch(lists[i - 1].begin(), lists[i - 1].end(), lists[i].begin());
        longestShared = std::max(longestShared, static_cast<std::size_t>(differ.first - lists[i - 1].begin()));
    }
    if (longestShared >= static_cast<std::size_t>(maxCheckCount)) {
        return std::nullopt;
    }
    return static_cast<int>(longestShared) + 1 - seen;
}

SawFits sawFits(const std::vector<NearbySeed>& nearby, const SawChecks& saw, int roamers)
{
    SawFits result;
    const int seen = static_cast<int>(saw.letters.size());
    std::string checks;
    std::vector<std::uint32_t> seeds;
    for (const NearbySeed& row : nearby) {
        checksOf(checks, saw, row.seed, roamers, seen);
        if (checks == saw.letters) {
            result.fits.push_back(row);
            seeds.push_back(row.seed);
        }
    }
    std::sort(seeds.begin(), seeds.end());
    seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
    result.distinctSeeds = static_cast<int>(seeds.size());
    if (seeds.size() >= 2) {
        result.moreChecks = checksToTellApart(std::move(seeds), saw, roamers, seen);
    }
    return result;
}

std::optional<NearbyReach> widerReach(NearbyReach reach)
{
    const auto wider = [](int value, int limit) { return std::min(limit, std::max(2 * value, value + 1)); };
    const NearbyReach next{wider(reach.delays, maxReachDelays), wider(reach.seconds, maxReachSeconds)};
    return next == reach ? std::nullopt : std::optional<NearbyReach>(next);
}
