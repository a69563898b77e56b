// The outcome of a new game's try: which seeds near the plan fit the trainer ID its trainer card
// shows, and what follows, decided here once so that tarvex-time's text and the page's JSON only
// write it. The IDs take the place of a Continue's checks (try_outcome.h); the secret ID is not
// shown, so nothing tells apart seeds of the same trainer ID.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "clock/clock_arguments.h"
#include "clock/nearby_seeds.h"
#include "clock/timer_plan.h"

struct TrainerIdOutcome {
    std::uint16_t trainerId = 0;   // the one seen
    std::size_t nearbyCount = 0;   // the nearby seeds looked at
    NearbyReach reach;             // how far around the plan they lie
    std::vector<NearbySeed> fits;  // the nearby seeds whose new game has the trainer ID, in order
    int distinctSeeds = 0;         // how many different seeds the fits hold
    // With one fit: the seed hit, and the calibration for the next plan (the one tried plus the
    // hit's offsets).
    std::optional<NearbySeed> hit;
    std::optional<Calibration> nextCalibration;
    // With no fit: the reach to look at next, unless the reach is already the widest.
    std::optional<NearbyReach> wider;
};

// The nearby seeds within the reach of the planned moment and delay against the trainer ID seen,
// with the calibration the try was timed with.
TrainerIdOutcome trainerIdOutcome(const PlannedMoment& planned, NearbyReach reach, std::uint16_t trainerId,
                                  Calibration calibration);
