// The console-clock rule of the game's initial seed, and the way back from a seed to the hour,
// the delay and every date and minute:second that give it. Also the readers of a seed and a
// year as the user types them.
//
// The rule: seed = ((month * day + minute + second) mod 256) << 24 | hour << 16
//                  | (delay + year - 2000) mod 65536
// for a valid date of a year 2000..2099 (leap years count), hour 0..23, minute and second 0..59.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/seed_layout.h"

inline constexpr int firstClockYear = 2000;
inline constexpr int lastClockYear = 2099;
// The smallest delay taken as timeable by hand: a smaller one is shown, with a warning.
inline constexpr int minTimeableDelay = 300;
// minute + second spans 0..118, less than 256: so one date meets a top byte with one sum or none.
inline constexpr int maxMinuteSecondSum = 59 + 59;

struct ClockDate {
    int year = firstClockYear;
    int month = 1;  // 1..12
    int day = 1;    // 1..daysInMonth(year, month)
    friend bool operator==(const ClockDate&, const ClockDate&) = default;
};

struct ClockTime {
    ClockDate date;
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// Gregorian: every fourth year, except centuries not divisible by 400.
constexpr bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
// 28..31 for month 1..12.
int daysInMonth(int year, int month);

// A valid date of a clock year, and a valid moment.
bool isClockDate(const ClockDate& date);
bool isClockTime(const ClockTime& time);

// The largest delay that gives a seed in the year: its low 16 bits, delay + year - 2000, go up to
// 65535 only (a larger delay would wrap around, and no seed has it as its delay in that year).
constexpr int lastDelayOf(int year)
{
    return static_cast<int>(seedLowBits(~std::uint32_t{0})) - (year - firstClockYear);
}

// The seed the clock gives with a timed delay. Requires isClockTime(time); delay is
// 0..lastDelayOf(year), and a larger one wraps around 65536.
std::uint32_t clockSeed(const ClockTime& time, std::uint16_t delay);

// The moment `seconds` later (earlier when negative), carried through the minute, the hour, the
// day, the month and the year; nothing when it falls outside the clock's years. Requires
// isClockTime(time); costs a step per day crossed.
std::optional<ClockTime> shiftedMoment(const ClockTime& time, int seconds);


// The delay that gives the seed in the year (2000..2099): its low 16 bits less (year - 2000).
// Nothing when the low 16 bits are below year - 2000: only a delay that wraps around 65536
// would give them, and no timing does that.
std::optional<std::uint16_t> delayInYear(std::uint32_t seed, int year);

struct YearSpan {
    int first = firstClockYear;
    int last = firstClockYear;  // first <= last
    friend bool operator==(const YearSpan&, const YearSpan&) = default;
};
// The years 2000..2099 in which the seed's delay is at least `minimum` (0..65535). The delay
// shrinks by one a year, so they run from 2000 to some last year; nothing when even 2000's delay
// is below `minimum`.
std::optional<YearSpan> yearsWithDelayAtLeast(std::uint32_t seed, int minimum);

// One date with the minute + second (0..118) that, added to month * day, gives the top byte
// mod 256. Every minute:second with that sum works: minutes firstMinuteOf(sum)..lastMinuteOf(sum),
// each with second = sum - minute.
struct DateSum {
    ClockDate date;
    int sum = 0;
    friend bool operator==(const DateSum&, const DateSum&) = default;
};
constexpr int firstMinuteOf(int sum) { return sum > 59 ? sum - 59 : 0; }
constexpr int lastMinuteOf(int sum) { return sum < 59 ? sum : 59; }
constexpr int pairCountOf(int sum) { return lastMinuteOf(sum) - firstMinuteOf(sum) + 1; }

// The one sum 0..255 that, added to month * day, gives the top byte (0..255) mod 256; and that
// sum when a minute + second has it (0..maxMinuteSecondSum).
int sumNeededOn(const ClockDate& date, unsigned topByte);
std::optional<int> minuteSecondSumOn(const ClockDate& date, unsigned topByte);

// Every date of the year (2000..2099) on which some minute:second gives the top byte (0..255),
// in calendar order, each once. Every top byte has dates in every year (month * day + minute +
// second covers 12..490 with December alone); most dates of a year have none.
std::vector<DateSum> datesForTopByte(unsigned topByte, int year);
