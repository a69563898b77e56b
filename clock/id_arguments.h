// The values of an ID search as a player gives them, on tarvex-time's command line or in the
// page's fields: the value, or the reason it is refused (one line quoting what was typed, as
// clock_arguments.h's).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "clock/checked.h"
#include "clock/id_search.h"
#include "clock/started_secret_ids.h"

// MIN-MAX, two delays in decimal digits with MIN <= MAX, both 0..lastDelayOf(year), for a
// year of the clock: the range of that year.
Checked<IdSearchRange> checkDelayRange(std::string_view text, int year);
// The new games a player may have started: the years as checkYearSpan reads them, and the
// delays as checkDelayRange reads them for the last of the years (a delay that gives a seed in
// the last gives one in every earlier year), defaultStartedFirstDelay..defaultStartedLastDelay
// when `delaysText` is empty.
Checked<StartedGames> checkStartedGames(std::string_view yearsText, std::string_view delaysText);
// 0..65535 in decimal digits, as the spreads' IDs are read (spread_arguments.h).
Checked<std::uint16_t> checkTrainerId(std::string_view text);
// 8 hexadecimal digits, with or without 0x, in either case.
Checked<std::uint32_t> checkPid(std::string_view text);
// PIDs separated by blanks, commas or line ends, as the page's field holds them: at least one.
Checked<std::vector<std::uint32_t>> checkPidList(std::string_view text);
