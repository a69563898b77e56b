// The values of an ID search as a player gives them, on tarvex-time's command line or in the
// page's fields: the value, or the reason it is refused (one line quoting what was typed, as
// clock_arguments.h's).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "clock/checked.h"
#include "clock/id_search.h"

// MIN-MAX, two delays in decimal digits with MIN <= MAX, both 0..lastDelayOf(year), for a
// year of the clock: the range of that year.
Checked<IdSearchRange> checkDelayRange(std::string_view text, int year);
// 0..65535 in decimal digits, as the spreads' IDs are read (spread_arguments.h).
Checked<std::uint16_t> checkTrainerId(std::string_view text);
// 8 hexadecimal digits, with or without 0x, in either case.
Checked<std::uint32_t> checkPid(std::string_view text);
// PIDs separated by blanks, commas or line ends, as the page's field holds them: at least one.
Checked<std::vector<std::uint32_t>> checkPidList(std::string_view text);
