// The words of a secret ID found from what a player owns, for tarvex-time and the page alike: by
// the shinies alone (checks/trainer_ids.h's shinySecretIds), or narrowed by the trainer ID's new
// game (started_secret_ids.h), readable and as CSV.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "clock/started_secret_ids.h"

// What the shinies alone say, one paragraph: "Your secret ID is one of 8, 26280 to 26287: a
// shiny gives a block of 8, and more shinies give the same 8 or none, never fewer. ...", or that
// the shinies contradict each other (no secret ID).
std::string shinySecretIdsWords(std::uint16_t trainerId, std::size_t pidCount, const std::vector<std::uint16_t>& secretIds);

// How many seeds of a secret ID the readable form lists; the CSV lists every one.
inline constexpr std::size_t startedSeedsShown = 20;

// "1 secret ID is left of the new games of 2027 with delays 300 to 20000 that give trainer ID
// 25134 and make 3f6a3d8a shiny:", or "No new game of ... gives ...".
std::string startedSecretIdsWords(const SecretIdQuestion& question, const std::vector<StartedSecretId>& found);
// "Secret ID 24779, from 1 seed:".
std::string startedSecretIdWords(const StartedSecretId& found);
// "8c0913a3, hour 9: delay 5000 in 2027"; over several years "delay 5027 in 2000 to delay 4928 in 2099".
std::string startedSeedWords(const StartedSeed& seed);
// "and 80 more seeds": those of a secret ID past startedSeedsShown.
std::string moreStartedSeedsWords(std::size_t more);

// The readable form: the sentence, then each secret ID with at most startedSeedsShown of its
// seeds, within 80 columns; lines end with a plain line feed.
std::string startedSecretIdsText(const SecretIdQuestion& question, const std::vector<StartedSecretId>& found);

// The CSV: the header, then a line per secret ID, seed and year (hour and delay plain decimals).
inline constexpr std::string_view startedSecretIdsCsvHeader = "sid,seed,year,hour,delay\n";
std::string startedSecretIdsCsv(const std::vector<StartedSecretId>& found);
