// The fits of a saw among the nearby seeds, and what follows from them.
#include "clock/try_outcome.h"

#include <algorithm>
#include <vector>

TryOutcome tryOutcome(const PlannedMoment& planned, NearbyReach reach, const SawRequest& saw, Calibration calibration)
{
    const std::vector<NearbySeed> nearby = nearbySeeds(planned.moment, planned.delay, reach);
    TryOutcome outcome;
    outcome.nearbyCount = nearby.size();
    outcome.reach = reach;
    outcome.fits = sawFits(nearby, saw.saw, saw.checks.roamers);
    outcome.shown = saw.checks;
    // The rows show at least as many checks as there are saw letters, even when the request asked
    // for fewer.
    outcome.shown.count = std::max(saw.checks.count, static_cast<int>(saw.saw.letters.size()));
    // Only a single fit gives a hit and a new calibration. Two or more fits leave hit,
    // nextCalibration and wider all empty.
    if (outcome.fits.fits.size() == 1) {
        const NearbySeed& fit = outcome.fits.fits.front();
        outcome.hit = fit;
        outcome.nextCalibration = calibrationAfter(calibration, fit.delayOffset, fit.secondOffset);
    } else if (outcome.fits.fits.empty()) {
        // With no fit, the next wider reach is asked for; it may be nothing.
        outcome.wider = widerReach(reach);
    }
    return outcome;
}
