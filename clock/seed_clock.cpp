// The clock rule of the initial seed and its inverse over one year; the seed and year readers.
#include "clock/seed_clock.h"

#include <array>

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

std::uint32_t clockSeed(const ClockTime& time, std::uint16_t delay)
{
    const auto top = static_cast<std::uint32_t>(time.date.month * time.date.day + time.minute + time.second) & 0xFFu;
    const auto low = static_cast<std::uint32_t>(delay + (time.date.year - firstClockYear)) & 0xFFFFu;
    return seedOf(top, static_cast<std::uint32_t>(time.hour), low);
}

std::optional<std::uint16_t> delayInYear(std::uint32_t seed, int year)
{
    const auto low = static_cast<int>(seedLowBits(seed));
    const int yearPart = year - firstClockYear;
    if (low < yearPart) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(low - yearPart);
}

std::optional<YearSpan> yearsWithDelayAtLeast(std::uint32_t seed, int minimum)
{
    // The delay of year y is low - (y - 2000): at least `minimum` up to year 2000 + low - minimum.
    const int last = firstClockYear + static_cast<int>(seedLowBits(seed)) - minimum;
    if (last < firstClockYear) {
        return std::nullopt;
    }
    return YearSpan{firstClockYear, last < lastClockYear ? last : lastClockYear};
}

std::vector<DateSum> datesForTopByte(unsigned topByte, int year)
{
    std::vector<DateSum> dates;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= daysInMonth(year, month); ++day) {
            // The one sum 0..255 that completes the top byte; it is a minute + second when small enough.
            const int sum = (static_cast<int>(topByte) - month * day) & 0xFF;
            if (sum <= maxMinuteSecondSum) {
                dates.push_back(DateSum{ClockDate{year, month, day}, sum});
            }
        }
    }
    return dates;
}

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::uint32_t> parseSeed(std::string_view text)
{
    if (text.size() == 10 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    if (text.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t seed = 0;
    for (const char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        seed = seed << 4 | static_cast<std::uint32_t>(digit);
    }
    return seed;
}

std::optional<int> parseYear(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    int year = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        year = year * 10 + (c - '0');
        if (year > lastClockYear) {
            return std::nullopt;
        }
    }
    if (year < firstClockYear) {
        return std::nullopt;
    }
    return year;
}
