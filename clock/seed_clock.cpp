// The clock rule of the initial seed and its inverse over one year; the seed and year readers.
#include "clock/seed_clock.h"

#include <array>

// Months are 1..12 and index the table at month - 1; only February changes, to 29 in a leap year
// (2000 is one, as a multiple of 400).
int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool isClockDate(const ClockDate& date)
{
    // The && stops at a bad month before daysInMonth is called, so the table is never indexed
    // outside 0..11.
    return date.year >= firstClockYear && date.year <= lastClockYear && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

bool isClockTime(const ClockTime& time)
{
    return isClockDate(time.date) && time.hour >= 0 && time.hour < static_cast<int>(seedHourLimit) &&
           time.minute >= 0 && time.minute < 60 && time.second >= 0 && time.second < 60;
}

std::uint32_t clockSeed(const ClockTime& time, std::uint16_t delay)
{
    // Only the low 8 bits of the sum are kept: December 31 at 59:59 gives 372 + 118 = 490, top
    // byte 234. The low part masks delay + (year - 2000) to 16 bits, so delay 5000 in 2027 gives
    // 5027.
    const auto top = static_cast<std::uint32_t>(time.date.month * time.date.day + time.minute + time.second) & 0xFFu;
    const auto low = static_cast<std::uint32_t>(delay + (time.date.year - firstClockYear)) & 0xFFFFu;
    return seedOf(top, static_cast<std::uint32_t>(time.hour), low);
}

namespace {

constexpr int secondsPerDay = 24 * 60 * 60;

// Rolls past the month's last day to the 1st, and past December 31 to January 1 of the next year,
// even beyond lastClockYear; the caller checks the year.
ClockDate nextDay(ClockDate date)
{
    if (date.day < daysInMonth(date.year, date.month)) {
        ++date.day;
    } else if (date.month < 12) {
        ++date.month;
        date.day = 1;
    } else {
        date = ClockDate{date.year + 1, 1, 1};
    }
    return date;
}

ClockDate previousDay(ClockDate date)
{
    if (date.day > 1) {
        --date.day;
    } else if (date.month > 1) {
        --date.month;
        date.day = daysInMonth(date.year, date.month);
    } else {
        date = ClockDate{date.year - 1, 12, 31};
    }
    return date;
}

} // namespace

std::optional<ClockTime> shiftedMoment(const ClockTime& time, int seconds)
{
    // The second of the day, then whole days: |seconds| below 2^31 keeps this in range.
    long long ofDay = (time.hour * 60LL + time.minute) * 60 + time.second + seconds;
    ClockDate date = time.date;
    // Each pass moves back one day and adds 86400 seconds: 00:00:10 shifted by -20 gives -10, then
    // the previous day at 86390.
    for (; ofDay < 0; ofDay += secondsPerDay) {
        date = previousDay(date);
        // Checked after every step, so the walk stops on the first day outside the clock's years.
        if (date.year < firstClockYear) {
            return std::nullopt;
        }
    }
    for (; ofDay >= secondsPerDay; ofDay -= secondsPerDay) {
        date = nextDay(date);
        if (date.year > lastClockYear) {
            return std::nullopt;
        }
    }
    const int second = static_cast<int>(ofDay);
    // The second of the day split back: 86390 gives 23:59:50.
    return ClockTime{date, second / 3600, second / 60 % 60, second % 60};
}

std::optional<std::uint16_t> delayInYear(std::uint32_t seed, int year)
{
    const auto low = static_cast<int>(seedLowBits(seed));
    const int yearPart = year - firstClockYear;
    // Low bits 5 in 2010 would need delay -5, so there is nothing.
    if (low < yearPart) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(low - yearPart);
}

std::optional<YearSpan> yearsWithDelayAtLeast(std::uint32_t seed, int minimum)
{
    // The delay of year y is low - (y - 2000): at least `minimum` up to year 2000 + low - minimum.
    const int last = firstClockYear + static_cast<int>(seedLowBits(seed)) - minimum;
    // Low bits 5027 with minimum 300 give last 6727, capped to 2099. Low bits 200 give 1900, so
    // there is nothing.
    if (last < firstClockYear) {
        return std::nullopt;
    }
    return YearSpan{firstClockYear, last < lastClockYear ? last : lastClockYear};
}

int sumNeededOn(const ClockDate& date, unsigned topByte)
{
    // The & 0xFF turns a negative difference into its value mod 256: top byte 10 on December 31
    // gives 10 - 372 = -362, then 150, and 150 + 372 = 522, which is 10 mod 256.
    return (static_cast<int>(topByte) - date.month * date.day) & 0xFF;
}

std::optional<int> minuteSecondSumOn(const ClockDate& date, unsigned topByte)
{
    const int sum = sumNeededOn(date, topByte);
    // A sum above 118 has no minute:second pair, so December 31 with top byte 10 (sum 150) gives
    // nothing.
    if (sum > maxMinuteSecondSum) {
        return std::nullopt;
    }
    return sum;
}

std::vector<DateSum> datesForTopByte(unsigned topByte, int year)
{
    std::vector<DateSum> dates;
    // The nested months and days give calendar order, and each date is tested once.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= daysInMonth(year, month); ++day) {
            const ClockDate date{year, month, day};
            if (const std::optional<int> sum = minuteSecondSumOn(date, topByte)) {
                dates.push_back(DateSum{date, *sum});
            }
        }
    }
    return dates;
}
