// What tarvex-time prints for a seed: in a year, the readable listing and the CSV listing; on one
// date, every time in full. Lines end with a plain line feed. Each requires hasClockHour(seed)
// and a clock year (a date isClockDate). With a CheckRequest, the seed's checks follow the
// readable forms (appendCheckLines) and fill two more CSV columns (appendCheckColumns); without,
// the listings stay as they have always been.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "checks/game_checks.h"
#include "clock/clock_text.h"
#include "clock/seed_clock.h"

// The hour, the delay of the year (or why it has none), the years whose delay is at least
// minTimeableDelay; then, when the year has a delay, one line per date of datesForTopByte.
std::string clockReport(std::uint32_t seed, int year, const std::optional<CheckRequest>& checks = std::nullopt);

// The header "date,hour,minute,second,delay", then, when the year has a delay, one line per
// combination that gives the seed: dates in calendar order, minutes ascending. Hour, minute,
// second and delay are plain decimals.
std::string clockCsv(std::uint32_t seed, int year, const std::optional<CheckRequest>& checks = std::nullopt);

// The head of clockReport for the date's year, then every time of the date that gives the seed,
// in full (HH:MM:SS, minutes ascending), or why none does.
std::string dateReport(std::uint32_t seed, const ClockDate& date, const std::optional<CheckRequest>& checks = std::nullopt);

// The lines of clockCsv for the date alone, under the same header.
std::string dateCsv(std::uint32_t seed, const ClockDate& date, const std::optional<CheckRequest>& checks = std::nullopt);

// Whether the listing for the year, or the date, holds any time: tarvex-time's exit status; and
// when it does not, why, in one line ("no delay gives seed 00050005 in 2027 (...)").
bool listsAnyTime(std::uint32_t seed, int year);
bool listsAnyTime(std::uint32_t seed, const ClockDate& date);
std::string nothingListedReason(std::uint32_t seed, int year);
std::string nothingListedReason(std::uint32_t seed, const ClockDate& date);
