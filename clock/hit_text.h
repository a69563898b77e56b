// The words of a hit, the one fit of a try: for tarvex-time's listings and the page alike.
#pragma once

#include <string>

#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"

// The offsets in words: "2 delays early, on the second", "on the delay, 1 second late".
std::string offsetWords(const NearbySeed& fit);

// "You hit delay 622 at 05:57:57: 2 delays early, on the second"; the date goes before the time
// when it is not the planned one's.
std::string hitWords(const NearbySeed& fit, const ClockDate& plannedDate);
