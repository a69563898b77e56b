// Which seeds near a new game's plan fit the trainer ID its trainer card shows: the IDs take the
// place of a Continue's checks (nearby_seeds.h) in telling which seed a try hit.
#pragma once

#include <cstdint>
#include <vector>

#include "clock/nearby_seeds.h"

struct TrainerIdFits {
    std::vector<NearbySeed> fits;  // the nearby seeds whose trainer ID is the one seen, in order
    int distinctSeeds = 0;         // how many different seeds the fits hold
};

// The nearby seeds (as nearbySeeds gives them) whose new game has the trainer ID.
TrainerIdFits trainerIdFits(const std::vector<NearbySeed>& nearby, std::uint16_t trainerId);
