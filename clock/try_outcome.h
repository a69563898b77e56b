// The outcome of a try: what the checks the game showed say of the seed that was hit, decided
// here once, so that tarvex-time's text and the page's JSON only write it.
#pragma once

#include <cstddef>
#include <optional>

#include "checks/game_checks.h"
#include "clock/clock_arguments.h"
#include "clock/nearby_seeds.h"
#include "clock/timer_plan.h"

struct TryOutcome {
    std::size_t nearbyCount = 0;  // the nearby seeds looked at
    NearbyReach reach;            // how far around the plan they lie
    SawFits fits;                 // those that fit, how many seeds they hold, the checks that tell them apart
    // The checks the rows show: the saw's game, and at least as many as the saw compared.
    CheckRequest shown;
    // With one fit: the seed hit, and the calibration for the next plan (the one tried plus the
    // hit's offsets). Nothing otherwise.
    std::optional<NearbySeed> hit;
    std::optional<Calibration> nextCalibration;
    // With no fit: the reach to look at next; nothing when a seed fits, or when the reach is
    // already the widest (then no reach holds the seed: the letters, the game or the roamers are
    // off).
    std::optional<NearbyReach> wider;
};

// The nearby seeds within the reach of the planned moment and delay, against the saw and its
// checks, with the calibration the try was timed with.
TryOutcome tryOutcome(const PlannedMoment& planned, NearbyReach reach, const SawRequest& saw, Calibration calibration);
