// What tarvex-time prints for a seed and a year: the readable listing and the CSV listing.
// Lines end with a plain line feed. Both require hasClockHour(seed) and a year 2000..2099.
#pragma once

#include <cstdint>
#include <string>

#include "clock/seed_clock.h"

// 8 lower-case hexadecimal digits, as tarvex writes seeds.
std::string formatSeed(std::uint32_t seed);

// "2027-01-18  minute+second = 117: 58:59 59:58": up to four pairs in full, more as the first
// two, " ...", and the last.
std::string formatDateLine(const DateSum& date);

// The hour, the delay of the year (or why it has none), the years whose delay is at least
// minTimeableDelay; then, when the year has a delay, one line per date of datesForTopByte.
std::string clockReport(std::uint32_t seed, int year);

// The header "date,hour,minute,second,delay", then, when the year has a delay, one line per
// combination that gives the seed: dates in calendar order, minutes ascending. Hour, minute,
// second and delay are plain decimals.
std::string clockCsv(std::uint32_t seed, int year);
