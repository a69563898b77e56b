// A secret ID narrowed by the trainer ID: the save's new game came from a seed of the clock, and
// among the new-game seeds of the years and delays a player may have started in, only a few give
// the trainer ID on the trainer card, each with its secret ID. The PIDs of shinies owned keep
// those that make every one shiny. (The shinies alone leave 8 secret IDs: see shinySecretIds,
// checks/trainer_ids.h.)
//
// A seed's low 16 bits are delay + year - 2000, so the seeds of years Y1..Y2 with delays MIN..MAX
// are those of Y1 with delays MIN..MAX + (Y2 - Y1), each a game of every year in which its delay
// falls within MIN..MAX: one ID search (clock/id_search.h) finds them all.
#pragma once

#include <cstdint>
#include <vector>

#include "checks/trainer_ids.h"
#include "clock/id_search.h"
#include "clock/seed_clock.h"

// The delays a player may have started a new game with when not told: from the least timeable
// by hand to 20000 frames, five and a half minutes of the game's 60 frames a second.
inline constexpr int defaultStartedFirstDelay = minTimeableDelay;
inline constexpr int defaultStartedLastDelay = 20000;

// The new games a player may have started: years years.first..years.last, delays
// firstDelay..lastDelay (0 <= firstDelay <= lastDelay <= lastDelayOf(years.last)).
struct StartedGames {
    YearSpan years;
    int firstDelay = defaultStartedFirstDelay;
    int lastDelay = defaultStartedLastDelay;
};

// What the player knows: the trainer ID on the card and the PIDs of shinies owned (maybe none).
struct SecretIdQuestion {
    std::uint16_t trainerId = 0;
    std::vector<std::uint32_t> shinyPids;
    StartedGames started;
};

// One seed that gives the trainer ID: a new game of each year of `years`, with its delay there
// (delayInYear), within the started delays.
struct StartedSeed {
    std::uint32_t seed = 0;  // its hour is seedHour(seed)
    YearSpan years;
    friend bool operator==(const StartedSeed&, const StartedSeed&) = default;
};

struct StartedSecretId {
    std::uint16_t secretId = 0;
    std::vector<StartedSeed> seeds;  // as the ID search finds them: by delay in the first year, then seed
    friend bool operator==(const StartedSecretId&, const StartedSecretId&) = default;
};

// The ID search's range and wishes that find the question's seeds (and no others).
IdSearchRange startedSearchRange(const StartedGames& started);
IdWishes startedWishes(const SecretIdQuestion& question);

// The seeds the ID search found (by startedSearchRange and startedWishes), grouped by secret ID,
// ascending.
std::vector<StartedSecretId> groupBySecretId(const StartedGames& started, const std::vector<IdSeed>& found);

// Of the seeds given (in any order, maybe twice), those the question's ID search finds, as it
// finds them: for a caller that ran the search in parts (the page's workers, each a share of
// the delays) and kept the seeds alone.
std::vector<IdSeed> startedSeedsAmong(const SecretIdQuestion& question, std::vector<std::uint32_t> seeds);

// The whole question, by the ID search on every usable processor.
std::vector<StartedSecretId> startedSecretIds(const SecretIdQuestion& question);
