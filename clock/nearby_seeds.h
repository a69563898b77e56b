// The seeds around a planned moment and delay, and which of them fit what the player saw.
//
// A try rarely hits the plan: the press of Continue comes a few frames early or late (another
// delay), or in the second before or after (another moment, which may carry into another
// minute, hour, day, month or even year). Each such neighbour is another seed, with checks of
// its own; the checks the game showed tell which one was hit, and so by how much the timing
// missed. Every offset is hit minus planned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checks/game_checks.h"
#include "clock/seed_clock.h"

// How far around the plan to look: up to `delays` delays and `seconds` seconds either way.
struct NearbyReach {
    int delays = 0;   // 0..maxReachDelays
    int seconds = 0;  // 0..maxReachSeconds
    friend bool operator==(const NearbyReach&, const NearbyReach&) = default;
};
inline constexpr int maxReachDelays = 100;
inline constexpr int maxReachSeconds = 120;
// Where a saw looks when not told: a try is seldom further off than this.
inline constexpr NearbyReach defaultSawReach{5, 1};

struct NearbySeed {
    int delayOffset = 0;   // the delay hit less the delay planned
    int secondOffset = 0;  // the moment hit less the moment planned, in seconds
    ClockTime moment;      // the moment hit
    std::uint16_t delay = 0;
    std::uint32_t seed = 0;
    friend bool operator==(const NearbySeed&, const NearbySeed&) = default;
};

// The planned row: both offsets 0.
constexpr bool isPlanned(const NearbySeed& nearby) { return nearby.delayOffset == 0 && nearby.secondOffset == 0; }

// Every seed within the reach of the planned moment (isClockTime) and delay
// (0..lastDelayOf(its year)), by ascending delay offset, then ascending second offset. Left out:
// moments outside the clock's years, and delays below 0 or above lastDelayOf the moment's year.
// Two rows may hold the same seed: minute:second pairs with the same sum give the same seed.
std::vector<NearbySeed> nearbySeeds(const ClockTime& planned, std::uint16_t delay, NearbyReach reach);

// What the player saw: the checks of one game as upper-case letters, 1..maxCheckCount of them.
struct SawChecks {
    GameKind game = GameKind::methodK;
    std::string letters;
};

struct SawFits {
    std::vector<NearbySeed> fits;  // the nearby seeds whose first checks are the letters, in order
    int distinctSeeds = 0;         // how many different seeds the fits hold
    // With two or more distinct seeds: how many checks after the letters make the lists of any
    // two of them differ, so that whatever the game shows next leaves one seed at most; nothing
    // when even maxCheckCount checks in all do not.
    std::optional<int> moreChecks;
};

// The nearby seeds (as nearbySeeds gives them) whose checks begin with the saw's letters.
// `roamers` (0..maxRoamers) counts for the phone answers.
SawFits sawFits(const std::vector<NearbySeed>& nearby, const SawChecks& saw, int roamers);

// A reach to try when no seed fits: about twice as far each way, within the limits; nothing when
// the reach is already the widest.
std::optional<NearbyReach> widerReach(NearbyReach reach);
