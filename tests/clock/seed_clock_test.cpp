// tarvex-time: the clock rule and its inverse against hand-checked seeds and against a brute
// force over every second of a year; the real binary's listings, errors and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock_arguments.h"
#include "clock/clock_report.h"
#include "clock/seed_clock.h"
#include "core/number_text.h"
#include "core/version.h"
#include "support/clock_run.h"
#include "support/test_support.h"

namespace {

// Formats up to seven ints into a 128-character buffer. The defaults let callers pass only what
// the format uses, since snprintf ignores extra arguments. Longer output would be cut to 127
// characters.
std::string printed(const char* format, int a, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0, int g = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d, e, f, g);
    return text;
}

// Zero-padded year-month-day, such as 2027-01-17, as the binary prints dates.
std::string dateText(const ClockDate& date) { return printed("%04d-%02d-%02d", date.year, date.month, date.day); }

// Every second of the year that gives the seed by the rule with the delay, in calendar order,
// then by time of day.
std::vector<ClockTime> everySecondThatGives(std::uint32_t seed, int year, std::uint16_t delay)
{
    // The brute force calls clockSeed on each of the 86400 seconds of every day of the year, so it
    // is independent of the inverse under test. The loop order gives calendar order, then time of
    // day, which is the order the binary lists in.
    std::vector<ClockTime> found;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= daysInMonth(year, month); ++day) {
            for (int hour = 0; hour < 24; ++hour) {
                for (int minute = 0; minute < 60; ++minute) {
                    for (int second = 0; second < 60; ++second) {
                        const ClockTime time{ClockDate{year, month, day}, hour, minute, second};
                        // Only the one delay the year gives the seed is tried, since the delay is
                        // fixed by the low 16 bits and the year.
                        if (clockSeed(time, delay) == seed) {
                            found.push_back(time);
                        }
                    }
                }
            }
        }
    }
    return found;
}

std::string csvOf(const std::vector<ClockTime>& times, int delay)
{
    // The expected CSV repeats the delay on every row.
    std::string text = "date,hour,minute,second,delay\n";
    for (const ClockTime& t : times) {
        // Hour, minute and second are unpadded here: 2027-01-17 05:59:59 with delay 624 gives
        // "2027-01-17,5,59,59,624".
        text += dateText(t.date) + printed(",%d,%d,%d,%d\n", t.hour, t.minute, t.second, delay);
    }
    return text;
}

// The count of date lines feeds the "N dates of YEAR" heading, and the text is the lines below it.
struct DateLines {
    std::string text;
    int dates = 0;
};

// The readable date lines of the times (all of one hour): one line per date with its sum,
// up to four pairs in full, more as the first two, " ...", and the last.
DateLines dateLinesOf(const std::vector<ClockTime>& times)
{
    // Groups runs of equal dates, so the times must come sorted by date, as everySecondThatGives
    // returns them.
    DateLines lines;
    for (std::size_t first = 0; first < times.size();) {
        std::size_t end = first;
        // Within one date and hour, month * day is fixed, so the top byte fixes minute + second
        // modulo 256. The sum ranges from 0 to 118, below 256, so a date has one sum; the check
        // below holds the binary to that.
        const int sum = times[first].minute + times[first].second;
        while (end < times.size() && times[end].date == times[first].date) {
            EXPECT_EQ(times[end].minute + times[end].second, sum) << dateText(times[first].date) << " needs two sums";
            ++end;
        }
        // Each pair prints as " MM:SS"; the minutes rise and the seconds fall within a date
        // because of the loop order.
        const auto pair = [&](std::size_t i) { return printed(" %02d:%02d", times[i].minute, times[i].second); };
        lines.text += dateText(times[first].date) + "  minute+second = " + std::to_string(sum) + ":";
        // Up to four pairs are shown whole, more as the first two, " ..." and the last. Sum 114 on
        // 2027-01-21 allows minutes 55 to 59, five pairs, so it becomes "55:59 56:58 ... 59:55".
        if (end - first <= 4) {
            for (std::size_t i = first; i < end; ++i) {
                lines.text += pair(i);
            }
        } else {
            lines.text += pair(first) + pair(first + 1) + " ..." + pair(end - 1);
        }
        lines.text += "\n";
        ++lines.dates;
        first = end;
    }
    return lines;
}

// Matches only date and minute + second, since a DateSum carries no hour; the hour comes from the
// seed's second byte.
bool listsTime(const std::vector<DateSum>& dates, const ClockTime& time)
{
    for (const DateSum& d : dates) {
        if (d.date == time.date && d.sum == time.minute + time.second) {
            return true;
        }
    }
    return false;
}

} // namespace

// Worked by hand from the rule: top byte = month * day + minute + second (mod 256), hour byte,
// low 16 bits = delay + year - 2000.
TEST(SeedClock, HandCheckedSeedsGiveTheirHourDelayAndTimes)
{
    struct Case {
        std::uint32_t seed;
        int year;
        unsigned hour;
        std::optional<int> delay;
        // A time of the seed's hour that the rule turns into the seed with the case's delay.
        ClockTime listed;     // must be listed (when the year has a delay)
        // May be a date that does not exist, as 2027-02-29; it must still not be listed.
        ClockTime notListed;  // must not be
    };
    const Case cases[] = {
        // 0x87 = 135 = 17 + 118 on 01-17; 01-16 falls one short. Low 16 bits 0x28b = 651 = 624 + 27.
        {0x8705028b, 2027, 5, 624, {{2027, 1, 17}, 5, 59, 59}, {{2027, 1, 16}, 5, 59, 59}},
        // 7 = 1 + 6; 03-14 has 42, which would need a sum of 221.
        {0x0705028b, 2027, 5, 624, {{2027, 1, 1}, 5, 0, 6}, {{2027, 3, 14}, 5, 0, 10}},
        // 0x3a = 58 = 2 * 29 on the leap day; 1024 = 996 + 28.
        {0x3a0c0400, 2028, 12, 996, {{2028, 2, 29}, 12, 0, 0}, {{2028, 2, 28}, 12, 0, 0}},
        // No 02-29 in 2027; 58 = 1 + 28 + 29 on 01-01.
        {0x3a0c0400, 2027, 12, 997, {{2027, 1, 1}, 12, 28, 29}, {{2027, 2, 29}, 12, 0, 0}},
        // 255 = 144 + 52 + 59 on 12-12; 59:59 gives 262 = 6 (mod 256).
        {0xff170fff, 2000, 23, 4095, {{2000, 12, 12}, 23, 52, 59}, {{2000, 12, 12}, 23, 59, 59}},
        // Top byte 0 = 256 = 144 + 53 + 59; 01-01 00:00:00 gives 1.
        {0x00000000, 2000, 0, 0, {{2000, 12, 12}, 0, 53, 59}, {{2000, 1, 1}, 0, 0, 0}},
        // 12-31 has 372 = 116 (mod 256) = 0x74; 400 = 370 + 30.
        {0x74010190, 2030, 1, 370, {{2030, 12, 31}, 1, 0, 0}, {{2030, 12, 31}, 1, 59, 59}},
        // The biggest delay: 65535 - 99 in the last year; 0x12 = 18 = 1 * 18.
        {0x1217ffff, 2099, 23, 65436, {{2099, 1, 18}, 23, 0, 0}, {{2099, 1, 18}, 23, 0, 1}},
        // Low 16 bits 5: delay 0 in 2005, none after. Top byte 0 again.
        {0x00050005, 2005, 5, 0, {{2005, 12, 12}, 5, 53, 59}, {{2005, 1, 1}, 5, 0, 0}},
        {0x00050005, 2006, 5, std::nullopt, {}, {}},
        {0x00000000, 2001, 0, std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex8Text(c.seed) + " in " + std::to_string(c.year));
        // Hour bytes 0 to 23 pass. Below, 0x18 (24) and 0xff fail, while 0x17 (23) passes.
        EXPECT_TRUE(hasClockHour(c.seed));
        EXPECT_EQ(seedHour(c.seed), c.hour);
        // The delay is the low 16 bits less the year less 2000. For 0x028b = 651 in 2027 this
        // gives 651 - 27 = 624. There is none when the bits are smaller, as 5 < 6 for 0x00050005
        // in 2006.
        const std::optional<std::uint16_t> delay = delayInYear(c.seed, c.year);
        ASSERT_EQ(delay.has_value(), c.delay.has_value());
        if (!delay) {
            continue;
        }
        EXPECT_EQ(*delay, *c.delay);
        EXPECT_EQ(clockSeed(c.listed, *delay), c.seed);
        const ClockDate& missing = c.notListed.date;
        // clockSeed is only given real dates; an impossible date is still checked against the
        // listing below.
        if (missing.day <= daysInMonth(missing.year, missing.month)) {
            EXPECT_NE(clockSeed(c.notListed, *delay), c.seed);
        }
        // The listing depends only on the top byte and the year; hour and delay come from the
        // other bytes.
        const std::vector<DateSum> dates = datesForTopByte(seedTopByte(c.seed), c.year);
        EXPECT_TRUE(listsTime(dates, c.listed));
        EXPECT_FALSE(listsTime(dates, c.notListed));
    }
    EXPECT_FALSE(hasClockHour(0x07180000));
    EXPECT_FALSE(hasClockHour(0x07ff028b));
    EXPECT_TRUE(hasClockHour(0xff17ffff));
}

TEST(SeedClock, YearsWithATimeableDelayEndWhereTheDelayDropsBelowTheMinimum)
{
    struct Case {
        std::uint32_t seed;
        int minimum;
        std::optional<YearSpan> years;
    };
    const Case cases[] = {
        {0x8705028b, 300, YearSpan{2000, 2099}},  // 651
        {0x0000018f, 300, YearSpan{2000, 2099}},  // 399: 300 in 2099
        {0x0000018e, 300, YearSpan{2000, 2098}},  // 398
        {0x0000015e, 300, YearSpan{2000, 2050}},  // 350
        {0x0000012c, 300, YearSpan{2000, 2000}},  // 300
        {0x0000012b, 300, std::nullopt},          // 299
        {0x0000ffff, 300, YearSpan{2000, 2099}},
        {0x00050005, 0, YearSpan{2000, 2005}},    // the years with any delay
        {0x00050000, 0, YearSpan{2000, 2000}},
    };
    for (const Case& c : cases) {
        // The delay falls by one each year, so the span runs from 2000 to 2000 + low bits -
        // minimum, capped at 2099. 0x15e = 350 with minimum 300 ends at 2050, and 299 has no year.
        const std::optional<YearSpan> years = yearsWithDelayAtLeast(c.seed, c.minimum);
        ASSERT_EQ(years.has_value(), c.years.has_value()) << hex8Text(c.seed);
        if (years) {
            EXPECT_EQ(years->first, c.years->first) << hex8Text(c.seed);
            EXPECT_EQ(years->last, c.years->last) << hex8Text(c.seed);
        }
    }
}

TEST(SeedClock, SeedsAndYearsAreReadAsTyped)
{
    // Exactly eight hex digits in either case, with an optional 0x or 0X. Blanks, signs, a ninth
    // digit or extra leading zeros are refused. The hour byte is not judged here, so "07ff028b"
    // reads.
    const std::pair<const char*, std::optional<std::uint32_t>> seeds[] = {
        {"8705028b", 0x8705028b}, {"8705028B", 0x8705028b}, {"0x8705028b", 0x8705028b}, {"0X8705028B", 0x8705028b},
        {"00000000", 0}, {"ffffffff", 0xffffffff}, {"07ff028b", 0x07ff028b},  // the hour is checked elsewhere
        {"", std::nullopt}, {"0x", std::nullopt}, {"8705028", std::nullopt}, {"8705028b0", std::nullopt},
        {"0x8705028", std::nullopt}, {"0x8705028b0", std::nullopt}, {"0008705028b", std::nullopt},
        {"0012345678", std::nullopt}, {"g705028b", std::nullopt}, {" 8705028b", std::nullopt},
        {"8705028b ", std::nullopt}, {"+8705028", std::nullopt}, {"0x+705028b", std::nullopt},
        {"x08705028b", std::nullopt}, {"0y8705028b", std::nullopt},
    };
    for (const auto& [text, seed] : seeds) {
        EXPECT_EQ(parseSeed(text), seed) << "'" << text << "'";
    }
    // Decimal digits only, from 2000 to 2099. A leading zero is allowed ("02027"), while signs,
    // blanks, two-digit years and a number too long for an int are refused.
    const std::pair<const char*, std::optional<int>> years[] = {
        {"2000", 2000}, {"2099", 2099}, {"2027", 2027}, {"02027", 2027},
        {"1999", std::nullopt}, {"2100", std::nullopt}, {"0", std::nullopt}, {"", std::nullopt},
        {"20a7", std::nullopt}, {"+2027", std::nullopt}, {"-2027", std::nullopt}, {" 2027", std::nullopt},
        {"2027 ", std::nullopt}, {"99999999999999999999", std::nullopt}, {"27", std::nullopt},
    };
    for (const auto& [text, year] : years) {
        EXPECT_EQ(parseYear(text), year) << "'" << text << "'";
    }
}

TEST(SeedClock, LeapDaysCountInLeapYearsOnly)
{
    // Gregorian lengths: 2000 is a leap year as a multiple of 400, and 2100 is not as a multiple
    // of 100 only.
    const std::array<std::array<int, 3>, 9> monthLengths = {{
        {2000, 2, 29}, {2024, 2, 29}, {2028, 2, 29}, {2027, 2, 28}, {2100, 2, 28}, {2001, 2, 28},
        {2027, 1, 31}, {2027, 4, 30}, {2027, 12, 31},
    }};
    for (const auto& [year, month, days] : monthLengths) {
        EXPECT_EQ(daysInMonth(year, month), days) << year << "-" << month;
    }
    // 0x3a = 58 = 2 * 29: the leap day needs minute + second = 0.
    const DateSum leapDay{ClockDate{2028, 2, 29}, 0};
    // The leap day's product 2 * 29 = 58 fills the whole top byte, so it is listed with sum 0. In
    // 2027 there is no such day to list.
    const std::vector<DateSum> leap = datesForTopByte(0x3a, 2028);
    EXPECT_NE(std::find(leap.begin(), leap.end(), leapDay), leap.end());
    for (const DateSum& d : datesForTopByte(0x3a, 2027)) {
        EXPECT_FALSE(d.date.month == 2 && d.date.day == 29);
    }

    ScopedWorkDir dir;
    const ClockRun inLeapYear = runClock({"3a0c0400", "2028"});
    // The readable line for that date holds its single pair, 00:00.
    EXPECT_NE(inLeapYear.out.find("\n2028-02-29  minute+second = 0: 00:00\n"), std::string::npos);
    const ClockRun inOtherYear = runClock({"--csv", "3a0c0400", "2027"});
    EXPECT_EQ(inOtherYear.exitStatus, 0);
    EXPECT_EQ(inOtherYear.out.find("-02-29"), std::string::npos);
}

// The listing of every top byte, for both ends of the hour and of the years and a leap year:
// each listed combination rebuilds the seed, dates come once each in calendar order, and the
// listing has as many combinations as there are seconds of the year whose clock gives the top
// byte, so none is missing.
TEST(SeedClock, EveryListedCombinationRebuildsTheSeedAndNoneIsMissing)
{
    for (const int year : {2000, 2027, 2028, 2099}) {
        // How many minute:second pairs of the year give each top byte, counted from the rule.
        std::array<int, 256> pairsOfTopByte{};
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysInMonth(year, month); ++day) {
                for (int minute = 0; minute < 60; ++minute) {
                    for (int second = 0; second < 60; ++second) {
                        ++pairsOfTopByte[seedTopByte(clockSeed({{year, month, day}, 0, minute, second}, 0))];
                    }
                }
            }
        }
        for (unsigned top = 0; top < 256; ++top) {
            for (const unsigned hour : {0u, 23u}) {
                // Low bits 0x0fff = 4095 exceed 2099 - 2000 = 99, so delayInYear has a value in
                // each tested year and the dereference holds.
                const std::uint32_t seed = top << 24 | hour << 16 | 0x0fffu;
                const std::uint16_t delay = *delayInYear(seed, year);
                const std::vector<DateSum> dates = datesForTopByte(top, year);
                EXPECT_GE(dates.size(), 84u);
                int combinations = 0;
                for (std::size_t i = 0; i < dates.size(); ++i) {
                    const ClockDate& date = dates[i].date;
                    ASSERT_EQ(date.year, year);
                    ASSERT_TRUE(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= daysInMonth(year, date.month));
                    if (i > 0) {
                        const ClockDate& before = dates[i - 1].date;
                        ASSERT_TRUE(before.month < date.month || (before.month == date.month && before.day < date.day));
                    }
                    // The minute range keeps both minute and second within 0 to 59. Sum 118 gives
                    // minute 59 only; sum 114 gives minutes 55 to 59.
                    for (int minute = firstMinuteOf(dates[i].sum); minute <= lastMinuteOf(dates[i].sum); ++minute) {
                        const int second = dates[i].sum - minute;
                        ASSERT_TRUE(minute >= 0 && minute < 60 && second >= 0 && second < 60);
                        ASSERT_EQ(clockSeed({date, static_cast<int>(hour), minute, second}, delay), seed)
                            << dateText(date) << printed(" %02d:%02d:%02d", static_cast<int>(hour), minute, second);
                        ++combinations;
                    }
                }
                // Every listed combination rebuilds the seed, and the dates are strictly
                // increasing with one combination per minute. So an equal count means no second of
                // the year that gives the top byte is left out.
                EXPECT_EQ(combinations, pairsOfTopByte[top]) << "top byte " << top << " in " << year;
            }
        }
    }
}

// The binary's two listings against a brute force over every second of the year, byte for byte.
TEST(SeedClockProgram, ListingsHoldEverySecondOfTheYearThatGivesTheSeed)
{
    struct Case {
        const char* seed;
        int year;
        // Compared as the opening of the readable output, before the dates heading built from the
        // brute force.
        std::string firstLines;  // the hour, delay and years lines
    };
    const Case cases[] = {
        {"8705028b", 2027,
         "Seed 8705028b in 2027: hour 5, delay 624.\n"
         "The delay is 300 or more in every year, 2000 to 2099 (it is one less each year).\n"},
        {"0x3A0C0400", 2028,
         "Seed 3a0c0400 in 2028: hour 12, delay 996.\n"
         "The delay is 300 or more in every year, 2000 to 2099 (it is one less each year).\n"},
        {"00000000", 2000,
         "Seed 00000000 in 2000: hour 0, delay 0, below 300: hard to time by hand.\n"
         "The delay is below 300 in every year (0 in 2000; it is one less each year).\n"},
        {"ff17015e", 2099,
         "Seed ff17015e in 2099: hour 23, delay 251, below 300: hard to time by hand.\n"
         "The delay is 300 or more from 2000 to 2050 only (it is one less each year).\n"},
        {"74010190", 2030,
         "Seed 74010190 in 2030: hour 1, delay 370.\n"
         "The delay is 300 or more in every year, 2000 to 2099 (it is one less each year).\n"},
    };
    ScopedWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.seed) + " " + std::to_string(c.year));
        const std::uint32_t seed = *parseSeed(c.seed);
        // These cases all parse and have a delay in their year, so both dereferences hold.
        const std::uint16_t delay = *delayInYear(seed, c.year);
        const std::vector<ClockTime> times = everySecondThatGives(seed, c.year, delay);
        // An empty brute force would let an empty listing pass, so at least one time is required.
        ASSERT_FALSE(times.empty());

        const ClockRun csv = runClock({"--csv", c.seed, std::to_string(c.year)});
        EXPECT_EQ(csv.exitStatus, 0);
        EXPECT_EQ(csv.err, "");
        // The CSV must match the brute force row for row, with nothing on standard error.
        EXPECT_EQ(csv.out, csvOf(times, delay));

        const DateLines lines = dateLinesOf(times);
        const ClockRun readable = runClock({c.seed, std::to_string(c.year)});
        EXPECT_EQ(readable.exitStatus, 0);
        EXPECT_EQ(readable.err, "");
        // The heading counts the dates, not the times, and names the seed's hour byte and the
        // year's delay.
        EXPECT_EQ(readable.out, c.firstLines + std::to_string(lines.dates) + " dates of " + std::to_string(c.year) +
                                    " give the seed at hour " + std::to_string(seedHour(seed)) + " with delay " +
                                    std::to_string(delay) + ", at every\n" +
                                    "minute:second from the first pair shown to the last, the minute going up by one\n"
                                    "and the second down by one:\n" +
                                    lines.text);
    }
    // As a player sees it: one to four pairs in full, then the first two, "...", the last.
    const ClockRun readable = runClock({"8705028b", "2027"});
    // Cut at the first 2027-01-23 line, which leaves the dates through 01-22. 0x87 = 135, so 01-17
    // (product 17) needs sum 118, which only 59:59 gives; each later day gives one more pair. If
    // the cut is not found, the whole output is compared and fails.
    EXPECT_EQ(readable.out.substr(0, readable.out.find("2027-01-23")),
              "Seed 8705028b in 2027: hour 5, delay 624.\n"
              "The delay is 300 or more in every year, 2000 to 2099 (it is one less each year).\n"
              "228 dates of 2027 give the seed at hour 5 with delay 624, at every\n"
              "minute:second from the first pair shown to the last, the minute going up by one\n"
              "and the second down by one:\n"
              "2027-01-17  minute+second = 118: 59:59\n"
              "2027-01-18  minute+second = 117: 58:59 59:58\n"
              "2027-01-19  minute+second = 116: 57:59 58:58 59:57\n"
              "2027-01-20  minute+second = 115: 56:59 57:58 58:57 59:56\n"
              "2027-01-21  minute+second = 114: 55:59 56:58 ... 59:55\n"
              "2027-01-22  minute+second = 113: 54:59 55:58 ... 59:54\n");
    // Options may follow the arguments.
    EXPECT_EQ(runClock({"8705028b", "2027", "--csv"}).out, runClock({"--csv", "8705028b", "2027"}).out);
}

TEST(SeedClockProgram, AYearWithoutADelayListsNothingAndExitsWithOne)
{
    ScopedWorkDir dir;
    // Low bits 5 are below 27. A delay exists only while 5 - (year - 2000) is at least 0, that is
    // 2000 to 2005.
    const ClockRun readable = runClock({"00050005", "2027"});
    EXPECT_EQ(readable.exitStatus, 1);
    EXPECT_EQ(readable.err, "");
    EXPECT_EQ(readable.out,
              "Seed 00050005 in 2027: hour 5, no delay.\n"
              "Its low 16 bits, 5, are below 2027 - 2000 = 27.\n"
              "Only the years 2000 to 2005 give this seed.\n"
              "The delay is below 300 in every year (5 in 2000; it is one less each year).\n");
    // Low bits 0 allow only 2000, and the singular wording is used for a single year.
    const ClockRun onlyIn2000 = runClock({"00050000", "2001"});
    EXPECT_EQ(onlyIn2000.exitStatus, 1);
    EXPECT_NE(onlyIn2000.out.find("\nOnly the year 2000 gives this seed.\n"), std::string::npos);

    // In CSV mode only the header is printed; the reason goes to standard error, and the exit
    // status is still 1.
    const ClockRun csv = runClock({"--csv", "00050005", "2027"});
    EXPECT_EQ(csv.exitStatus, 1);
    EXPECT_EQ(csv.out, "date,hour,minute,second,delay\n");
    EXPECT_EQ(csv.err, "tarvex-time: no delay gives seed 00050005 in 2027 (its low 16 bits are below the year less 2000)\n");
}

TEST(SeedClockProgram, HelpAndVersionGoToStandardOutput)
{
    ScopedWorkDir dir;
    const ClockRun version = runClock({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "tarvex-time " TARVEX_VERSION "\n");
    EXPECT_EQ(version.err, "");
    // Help anywhere among the arguments wins, even after an argument that would fail, and exits 0
    // with nothing on standard error.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"nonsense", "--help"}, {"--csv", "8705028b", "2027", "--help"},
          {"--csv", "8705028b", "2027", "-h"}}) {
        const ClockRun help = runClock(arguments);
        EXPECT_EQ(help.exitStatus, 0);
        // rfind at position 0 tests that the output starts with the usage line.
        EXPECT_EQ(help.out.rfind("Usage: tarvex-time [--csv] SEED [YEAR]\n", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos);
        EXPECT_EQ(help.err, "");
    }
}

// The only run that depends on today's date: some year 2000..2099, or a clear refusal.
TEST(SeedClockProgram, WithoutAYearTheClockGivesIt)
{
    ScopedWorkDir dir;
    const ClockRun run = runClock({"8705028b"});
    // Status 2 is the refusal taken as an unusable system clock; then nothing may be printed on
    // standard output.
    if (run.exitStatus == 2) {
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("system clock"), std::string::npos) << run.err;
        return;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ASSERT_EQ(run.out.rfind("Seed 8705028b in ", 0), 0u) << run.out;
    // Offset 17 is the length of "Seed 8705028b in ", so the next four characters are the year,
    // and parseYear holds it to 2000 to 2099.
    const std::optional<int> year = parseYear(run.out.substr(17, 4));
    ASSERT_TRUE(year.has_value()) << run.out.substr(0, 40);
    // Without a year, the output must equal a run given the year it reported.
    EXPECT_EQ(run.out, runClock({"8705028b", std::to_string(*year)}).out);
}

TEST(SeedClockProgram, AnOutputThatCannotBeWrittenIsReported)
{
    ScopedWorkDir dir;
    // The readable listing, the CSV and the version output must each end with status 3 and the one
    // error line when runClock is called with true as its second argument.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"8705028b", "2027"}, {"--csv", "8705028b", "2027"}, {"--version"}}) {
        const ClockRun run = runClock(arguments, true);
        EXPECT_EQ(run.exitStatus, 3) << arguments[0];
        EXPECT_EQ(run.err, "tarvex-time: cannot write the output\n");
    }
}
