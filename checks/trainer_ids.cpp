// The IDs of a new game, by the twister as the game runs it, and the shiny rule on them.
#include "checks/trainer_ids.h"

#include <algorithm>

#include "checks/mersenne_twister.h"
#include "core/spread.h"

TrainerIds newGameIds(std::uint32_t seed)
{
    MersenneTwister twister;
    seedMersenneTwister(twister, seed);
    std::uint32_t output = 0;
    for (unsigned i = 0; i <= idOutputIndex; ++i) {
        output = nextMersenneTwister(twister);
    }
    return idsOfOutput(output);
}

bool makesShiny(const TrainerIds& ids, std::uint32_t pid) { return isShiny(pid, ids.trainerId, ids.secretId); }

std::vector<std::uint16_t> shinySecretIds(std::uint16_t trainerId, std::span<const std::uint32_t> pids)
{
    std::vector<std::uint16_t> secretIds;
    if (pids.empty()) {
        return secretIds;
    }
    // isShiny reads tid ^ sid ^ the PID's halves < 8: the values below 8 xored with the rest.
    const std::uint16_t first = shinyValue(pids.front(), trainerId, 0);
    for (std::uint16_t k = 0; k < 8; ++k) {
        const auto secretId = static_cast<std::uint16_t>(first ^ k);
        const bool everyOne = std::all_of(pids.begin(), pids.end(), [&](std::uint32_t pid) {
            return isShiny(pid, trainerId, secretId);
        });
        if (everyOne) {
            secretIds.push_back(secretId);
        }
    }
    std::sort(secretIds.begin(), secretIds.end());
    return secretIds;
}

bool meetsWishes(const IdWishes& wishes, const TrainerIds& ids)
{
    if (wishes.trainerId && *wishes.trainerId != ids.trainerId) {
        return false;
    }
    if (wishes.secretId && *wishes.secretId != ids.secretId) {
        return false;
    }
    return std::all_of(wishes.shinyPids.begin(), wishes.shinyPids.end(),
                       [&](std::uint32_t pid) { return makesShiny(ids, pid); });
}
