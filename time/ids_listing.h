// What tarvex-time lists for a new game's IDs (time_command.h's records), as text with its exit status, as
// time_listing.h does for the rest: the ID search, a new game's try with the IDs in the place of
// the checks, and the secret IDs that make shinies shiny. Readable forms within 80 columns.
#pragma once

#include <string_view>

#include "time/time_command.h"
#include "time/time_listing.h"

// The header of the ID search's CSV, then one line per seed.
inline constexpr std::string_view idSearchCsvHeader = "seed,hour,delay,tid,sid\n";
// The header of a new game's nearby seeds as CSV, then one line per seed.
inline constexpr std::string_view idNearbyCsvHeader = "seed,date,time,delay,delay_offset,second_offset,tid,sid\n";
// How many seeds the readable ID search shows, shortest delays first.
inline constexpr std::size_t idSearchShownRows = 20;

// --ids YEAR MIN-MAX with its wishes: status 1 when no seed meets them.
TimeListing listIdSearch(const IdSearchCommand& command);
// --at DATE TIME DELAY --ids, with --near, --saw-id, --plan: status 1 when no seed fits the
// trainer ID seen.
TimeListing listNewGameTry(const NewGameTryCommand& command);
// --sids TID PID...: one secret ID a line, ascending; status 1 when none.
TimeListing listSecretIds(const SecretIdsCommand& command);
// --sids TID [PID...] --started YEAR[-YEAR]: the secret IDs left, each with its seeds, readable
// or as CSV; status 1 when none.
TimeListing listStartedSecretIds(const StartedSecretIdsCommand& command);
