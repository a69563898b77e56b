// The words of a hit, the one fit of a try: for tarvex-time's listings and the page alike.
#pragma once

#include <optional>
#include <string>

#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"

// The offsets in words: "2 delays early, on the second", "on the delay, 1 second late".
std::string offsetWords(const NearbySeed& fit);

// "You hit delay 622 at 05:57:57: 2 delays early, on the second"; the date goes before the time
// when it is not the planned one's.
std::string hitWords(const NearbySeed& fit, const ClockDate& plannedDate);

// The goal reached, said after the hit's words when the one fit is the planned row (isPlanned;
// another row of the planned seed would fit as well, so a one fit of that seed is that row):
// "You hit the seed you planned: 8705028b."; nothing for any other hit.
std::optional<std::string> plannedHitWords(const std::optional<NearbySeed>& hit);
// And for a new game, the IDs it won: "Trainer ID 25134 and secret ID 24779 are yours."
std::optional<std::string> idsWonWords(const std::optional<NearbySeed>& hit);
