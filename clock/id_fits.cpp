// The fits of a trainer ID seen among the nearby seeds.
#include "clock/id_fits.h"

#include <algorithm>

#include "checks/trainer_ids.h"

TrainerIdFits trainerIdFits(const std::vector<NearbySeed>& nearby, std::uint16_t trainerId)
{
    TrainerIdFits result;
    std::vector<std::uint32_t> seeds;
    for (const NearbySeed& row : nearby) {
        if (newGameIds(row.seed).trainerId == trainerId) {
            result.fits.push_back(row);
            seeds.push_back(row.seed);
        }
    }
    std::sort(seeds.begin(), seeds.end());
    result.distinctSeeds = static_cast<int>(std::unique(seeds.begin(), seeds.end()) - seeds.begin());
    return result;
}
