// The fits of a trainer ID seen among the nearby seeds, and what follows from them.
#include "clock/id_fits.h"

#include <algorithm>

#include "checks/trainer_ids.h"

// Only the trainer ID is compared, so several seeds, or several rows of one seed, can fit.
TrainerIdOutcome trainerIdOutcome(const PlannedMoment& planned, NearbyReach reach, std::uint16_t trainerId,
                                  Calibration calibration)
{
    const std::vector<NearbySeed> nearby = nearbySeeds(planned.moment, planned.delay, reach);
    TrainerIdOutcome outcome;
    outcome.trainerId = trainerId;
    outcome.nearbyCount = nearby.size();
    outcome.reach = reach;
    std::vector<std::uint32_t> seeds;
    for (const NearbySeed& row : nearby) {
        if (newGameIds(row.seed).trainerId == trainerId) {
            outcome.fits.push_back(row);
            seeds.push_back(row.seed);
        }
    }
    std::sort(seeds.begin(), seeds.end());
    // unique on the sorted copy leaves each seed once in front; the returned end minus begin
    // counts them.
    outcome.distinctSeeds = static_cast<int>(std::unique(seeds.begin(), seeds.end()) - seeds.begin());
    // A hit needs exactly one fitting row: two rows of one seed give distinctSeeds 1 but no hit.
    if (outcome.fits.size() == 1) {
        const NearbySeed& fit = outcome.fits.front();
        outcome.hit = fit;
        outcome.nextCalibration = calibrationAfter(calibration, fit.delayOffset, fit.secondOffset);
    } else if (outcome.fits.empty() && !(widerReach(reach) == reach)) {
        outcome.wider = widerReach(reach);
    }
    return outcome;
}
