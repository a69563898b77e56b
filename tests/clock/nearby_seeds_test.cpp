// The nearby seeds of a plan: the calendar carry, the table against a brute force of the clock
// rule over the standard library's calendar, the fits of a saw and their words, through the
// library and through tarvex-time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "checks/game_checks.h"
#include "clock/clock_text.h"
#include "core/number_text.h"
#include "time/moment_report.h"
#include "clock/hit_text.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "support/clock_run.h"
#include "support/test_support.h"

namespace {

std::string shown(const ClockTime& t) { return formatDate(t.date) + " " + formatTimeOfDay(t); }

// The moment `seconds` after `time` by std::chrono's proleptic Gregorian calendar; nothing
// outside the clock's years.
std::optional<ClockTime> chronoShifted(const ClockTime& time, int seconds)
{
    using namespace std::chrono;
    const sys_days planned = year_month_day{year{time.date.year}, month{static_cast<unsigned>(time.date.month)},
                                        day{static_cast<unsigned>(time.date.day)}};
    const sys_seconds moment = planned + hours{time.hour} + minutes{time.minute} + std::chrono::seconds{time.second + seconds};
    const sys_days shiftedDay = floor<days>(moment);
    const year_month_day date{shiftedDay};
    const hh_mm_ss<std::chrono::seconds> clock{moment - shiftedDay};
    const int shiftedYear = static_cast<int>(date.year());
    if (shiftedYear < firstClockYear || shiftedYear > lastClockYear) {
        return std::nullopt;
    }
    return ClockTime{ClockDate{shiftedYear, static_cast<int>(static_cast<unsigned>(date.month())),
                               static_cast<int>(static_cast<unsigned>(date.day()))},
                     static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                     static_cast<int>(clock.seconds().count())};
}

// The clock rule, written out here apart from the library.
std::uint32_t ruleSeed(const ClockTime& t, int delay)
{
    const auto top = static_cast<std::uint32_t>(t.date.month * t.date.day + t.minute + t.second) % 256u;
    return top << 24 | static_cast<std::uint32_t>(t.hour) << 16 | static_cast<std::uint32_t>(delay + t.date.year - 2000);
}

// Every moment and delay within the reach, by delay offset, then second offset.
std::vector<NearbySeed> bruteNearby(const ClockTime& planned, int delay, NearbyReach reach)
{
    std::vector<NearbySeed> rows;
    for (int d = -reach.delays; d <= reach.delays; ++d) {
        for (int s = -reach.seconds; s <= reach.seconds; ++s) {
            const std::optional<ClockTime> moment = chronoShifted(planned, s);
            const int hit = delay + d;
            if (moment && hit >= 0 && hit + (moment->date.year - 2000) <= 65535) {
                rows.push_back(NearbySeed{d, s, *moment, static_cast<std::uint16_t>(hit), ruleSeed(*moment, hit)});
            }
        }
    }
    return rows;
}

std::string rowsCsv(const std::vector<NearbySeed>& rows, const CheckRequest& checks)
{
    std::string text = "seed,date,time,delay,delay_offset,second_offset,calls,tosses\n";
    for (const NearbySeed& r : rows) {
        std::string calls;
        std::string tossed;
        if (showsGame(checks, GameKind::methodK)) appendPhoneAnswers(calls, r.seed, checks.roamers, checks.count);
        if (showsGame(checks, GameKind::methodJ)) appendCoinTosses(tossed, r.seed, checks.count);
        text += hex8Text(r.seed) + "," + formatDate(r.moment.date) + "," + formatTimeOfDay(r.moment) + "," +
                std::to_string(r.delay) + "," + std::to_string(r.delayOffset) + "," + std::to_string(r.secondOffset) +
                "," + calls + "," + tossed + "\n";
    }
    return text;
}

std::vector<std::string> atArguments(const ClockTime& t, int delay)
{
    return {"--at", formatDate(t.date), formatTimeOfDay(t), std::to_string(delay)};
}

const ClockTime plan2027{ClockDate{2027, 1, 21}, 5, 57, 57};

} // namespace

TEST(NearbySeeds, MomentsCarryThroughTheMinuteHourDayMonthAndYear)
{
    struct Case {
        ClockTime from;
        int seconds;
        std::optional<ClockTime> to;
    };
    const Case cases[] = {
        {{{2027, 1, 21}, 5, 57, 59}, 1, ClockTime{{2027, 1, 21}, 5, 58, 0}},     // second 59
        {{{2027, 1, 21}, 5, 59, 59}, 1, ClockTime{{2027, 1, 21}, 6, 0, 0}},      // minute 59
        {{{2027, 1, 21}, 23, 59, 59}, 1, ClockTime{{2027, 1, 22}, 0, 0, 0}},     // 23:59:59
        {{{2027, 1, 31}, 23, 59, 59}, 1, ClockTime{{2027, 2, 1}, 0, 0, 0}},
        {{{2028, 2, 28}, 23, 59, 59}, 1, ClockTime{{2028, 2, 29}, 0, 0, 0}},     // a leap year
        {{{2028, 2, 29}, 23, 59, 59}, 1, ClockTime{{2028, 3, 1}, 0, 0, 0}},
        {{{2027, 2, 28}, 23, 59, 59}, 1, ClockTime{{2027, 3, 1}, 0, 0, 0}},      // another year
        {{{2027, 12, 31}, 23, 59, 59}, 1, ClockTime{{2028, 1, 1}, 0, 0, 0}},     // December 31
        {{{2099, 12, 31}, 23, 59, 59}, 1, std::nullopt},                         // past the clock
        {{{2099, 12, 31}, 23, 58, 0}, 119, ClockTime{{2099, 12, 31}, 23, 59, 59}},
        {{{2028, 3, 1}, 0, 0, 0}, -1, ClockTime{{2028, 2, 29}, 23, 59, 59}},    // and back
        {{{2027, 3, 1}, 0, 0, 30}, -31, ClockTime{{2027, 2, 28}, 23, 59, 59}},
        {{{2028, 1, 1}, 0, 1, 0}, -120, ClockTime{{2027, 12, 31}, 23, 59, 0}},
        {{{2000, 1, 1}, 0, 0, 0}, -1, std::nullopt},
        {{{2000, 1, 1}, 0, 0, 0}, 0, ClockTime{{2000, 1, 1}, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.from) + " " + std::to_string(c.seconds));
        const std::optional<ClockTime> to = shiftedMoment(c.from, c.seconds);
        ASSERT_EQ(to.has_value(), c.to.has_value());
        if (to) {
            EXPECT_EQ(shown(*to), shown(*c.to));
        }
        // The table leans on the same carry; std::chrono agrees.
        const std::optional<ClockTime> byChrono = chronoShifted(c.from, c.seconds);
        ASSERT_EQ(byChrono.has_value(), c.to.has_value());
        if (byChrono) {
            EXPECT_EQ(shown(*byChrono), shown(*c.to));
        }
    }
}

// The table at the edges of the calendar and of the delays, row for row against the brute force;
// through the program with the checks of either game or both.
TEST(NearbySeeds, TheTableIsEveryMomentAndDelayWithinReachByTheClockRule)
{
    struct Case {
        ClockTime planned;
        int delay;
        NearbyReach reach;
    };
    const Case cases[] = {
        {plan2027, 624, {5, 1}},
        {plan2027, 624, {0, 0}},
        {{{2027, 12, 31}, 23, 59, 30}, 700, {2, 45}},  // into 2028: the year moves the low bits
        {{{2028, 2, 28}, 23, 59, 59}, 3, {4, 2}},      // delays below 0 are left out
        {{{2028, 2, 29}, 0, 0, 0}, 1000, {1, 120}},
        {{{2099, 12, 31}, 23, 59, 0}, 65436, {3, 90}},  // past 2099 and past the year's last delay
        {{{2000, 1, 1}, 0, 0, 20}, 0, {100, 30}},
    };
    ScopedWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.planned) + " delay " + std::to_string(c.delay));
        const std::vector<NearbySeed> expected = bruteNearby(c.planned, c.delay, c.reach);
        const std::vector<NearbySeed> rows = nearbySeeds(c.planned, static_cast<std::uint16_t>(c.delay), c.reach);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i], expected[i]) << "row " << i << ": " << shown(rows[i].moment) << " against "
                                            << shown(expected[i].moment);
        }
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const NearbySeed& r) { return isPlanned(r); }), 1);

        std::vector<std::string> arguments = atArguments(c.planned, c.delay);
        arguments.insert(arguments.end(), {"--near", std::to_string(c.reach.delays) + "," + std::to_string(c.reach.seconds),
                                           "--csv"});
        const ClockRun both = runClock(arguments);
        EXPECT_EQ(both.exitStatus, 0) << both.err;
        EXPECT_EQ(both.out, rowsCsv(expected, CheckRequest{}));
    }
    // One game, other counts and roamers; without --near, the moment alone.
    std::vector<std::string> arguments = atArguments(plan2027, 624);
    arguments.insert(arguments.end(), {"--near", "3,2", "--game", "k", "--checks", "37", "--roamers", "3", "--csv"});
    EXPECT_EQ(runClock(arguments).out,
              rowsCsv(bruteNearby(plan2027, 624, {3, 2}), CheckRequest{GameKind::methodK, 37, 3}));
    arguments = atArguments(plan2027, 624);
    arguments.insert(arguments.end(), {"--csv", "--game", "J", "--checks", "1"});
    EXPECT_EQ(runClock(arguments).out, rowsCsv(bruteNearby(plan2027, 624, {0, 0}), CheckRequest{GameKind::methodJ, 1, 0}));
}

// The largest table with the most checks of both games: every row, each line within 80 columns.
TEST(NearbySeeds, TheLargestTableIsListedWhole)
{
    ScopedWorkDir dir;
    std::vector<std::string> arguments = atArguments(plan2027, 624);
    arguments.insert(arguments.end(), {"--near", "100,120", "--checks", "100"});
    const ClockRun readable = runClock(arguments);
    ASSERT_EQ(readable.exitStatus, 0) << readable.err;
    EXPECT_LE(longestLine(readable.out), 80u);
    // Each row, then two lines of each game's 100 letters below it.
    const std::size_t rows = 201 * 241;
    EXPECT_EQ(static_cast<std::size_t>(std::count(readable.out.begin(), readable.out.end(), '\n')), 4 + rows * 5);
    arguments.push_back("--csv");
    const ClockRun csv = runClock(arguments);
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.out.begin(), csv.out.end(), '\n')), 1 + rows);
}

// With a fit, two fits, fits that are one seed, and none: which rows fit, how many more checks
// tell them apart, and the words, in the library and as tarvex-time writes them.
TEST(NearbySeeds, ASawFindsTheSeedsWhoseChecksBeginWithIt)
{
    const std::vector<NearbySeed> nearby = nearbySeeds(plan2027, 624, defaultSawReach);
    const auto lettersOf = [](const NearbySeed& row, GameKind game, int count) {
        std::string letters;
        appendChecks(letters, game, row.seed, 0, count);
        return letters;
    };
    for (const GameKind game : {GameKind::methodJ, GameKind::methodK}) {
        for (int seen = 1; seen <= 12; ++seen) {
            const SawChecks saw{game, lettersOf(nearby[7], game, seen)};
            const SawFits fits = sawFits(nearby, saw, 0);
            std::vector<NearbySeed> expected;
            std::copy_if(nearby.begin(), nearby.end(), std::back_inserter(expected),
                         [&](const NearbySeed& row) { return lettersOf(row, game, seen) == saw.letters; });
            ASSERT_EQ(fits.fits, expected) << seen;
            EXPECT_EQ(fits.distinctSeeds, static_cast<int>(expected.size()));  // one seed a row here
            if (expected.size() < 2) {
                EXPECT_FALSE(fits.moreChecks);
                continue;
            }
            // That many more checks leave every fit's list unlike the others'; one fewer does not.
            ASSERT_TRUE(fits.moreChecks);
            const auto distinctLists = [&](int count) {
                std::set<std::string> lists;
                for (const NearbySeed& fit : expected) lists.insert(lettersOf(fit, game, count));
                return lists.size() == expected.size();
            };
            EXPECT_TRUE(distinctLists(seen + *fits.moreChecks)) << seen;
            EXPECT_FALSE(distinctLists(seen + *fits.moreChecks - 1)) << seen;
        }
    }

    ScopedWorkDir dir;
    std::vector<std::string> arguments = atArguments(plan2027, 624);
    // The try of the example: 2 delays early, on the second, seen as 4 phone answers.
    arguments.insert(arguments.end(), {"--saw", "p k, e p"});
    const ClockRun one = runClock(arguments);
    EXPECT_EQ(one.exitStatus, 0);
    EXPECT_EQ(one.out,
              "2027-01-21 05:57:57 with delay 624 gives seed 8705028b.\n"
              "1 of the 33 seeds within 5 delays and 1 second of the plan fits the 4 phone\n"
              "answers seen:\n"
              "(d and s: the delays and seconds, hit minus planned; > marks the plan)\n"
              "     d    s  date       time      delay  seed      calls\n"
              "    -2    0  2027-01-21 05:57:57    622  87050289  PKEPPPPKPK\n"
              "You hit delay 622 at 05:57:57: 2 delays early, on the second.\n"
              "For the next plan: --calibrate -2,0\n");
    arguments.insert(arguments.end(), {"--calibrate", "3,-250", "--csv"});
    EXPECT_EQ(runClock(arguments).out, std::string(nearbyCsvHeader) + "87050289,2027-01-21,05:57:57,622,-2,0,PKEPPPPKPK,\n");

    // The plan itself hit: the goal reached.
    arguments = atArguments(plan2027, 624);
    arguments.insert(arguments.end(), {"--saw", "PPEKKEEEKE"});
    EXPECT_NE(runClock(arguments).out.find("\nYou hit delay 624 at 05:57:57: on the delay, on the second.\n"
                                           "You hit the seed you planned: 8705028b.\n"
                                           "For the next plan: --calibrate 0,0\n"),
              std::string::npos);

    arguments = atArguments(plan2027, 624);
    arguments.insert(arguments.end(), {"--saw", "PKE"});
    const ClockRun two = runClock(arguments);
    EXPECT_EQ(two.exitStatus, 0);
    EXPECT_NE(two.out.find("\n    -2    0  2027-01-21 05:57:57    622  87050289  PKEPPPPKPK\n"
                           "     3   -1  2027-01-21 05:57:56    627  8605028e  PKEKKPEPEE\n"
                           "1 more check tells them apart.\n"),
              std::string::npos)
        << two.out;

    // A minute:second with the same sum is the same seed: 59 seconds either way of the plan.
    const std::vector<NearbySeed> wide = nearbySeeds(plan2027, 624, {0, 59});
    const SawFits same = sawFits(wide, SawChecks{GameKind::methodK, lettersOf(wide[59], GameKind::methodK, 12)}, 0);
    ASSERT_EQ(same.fits.size(), 3u);
    EXPECT_EQ(same.distinctSeeds, 1);
    EXPECT_FALSE(same.moreChecks);
    arguments = atArguments(plan2027, 624);
    arguments.insert(arguments.end(), {"--near", "0,59", "--saw", lettersOf(wide[59], GameKind::methodK, 12)});
    EXPECT_NE(runClock(arguments).out.find("\nThey are all seed 8705028b: no check tells them apart, and the try was one of\n"
                                           "them.\n"),
              std::string::npos);

    // None: a wider reach, unless it is the widest.
    arguments = atArguments(plan2027, 624);
    arguments.insert(arguments.end(), {"--saw", "PPPPPPPPPPPP"});
    const ClockRun none = runClock(arguments);
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_EQ(none.out, "2027-01-21 05:57:57 with delay 624 gives seed 8705028b.\n"
                        "No seed within 5 delays and 1 second of the plan fits the 12 phone answers seen.\n"
                        "Try a wider reach: --near 10,2.\n");
    arguments.insert(arguments.end(), {"--csv"});
    const ClockRun noneCsv = runClock(arguments);
    EXPECT_EQ(noneCsv.exitStatus, 1);
    EXPECT_EQ(noneCsv.out, std::string(nearbyCsvHeader));
    EXPECT_EQ(noneCsv.err, "tarvex-time: no nearby seed fits the phone answers seen\n");
    EXPECT_EQ(widerReach({100, 120}), std::nullopt);
}

TEST(NearbySeeds, OffsetsAreSaidInWords)
{
    struct Case {
        int delayOffset;
        int secondOffset;
        ClockTime moment;
        const char* words;
    };
    const Case cases[] = {
        {-2, 0, plan2027, "You hit delay 622 at 05:57:57: 2 delays early, on the second"},
        {1, -1, {{2027, 1, 21}, 5, 57, 56}, "You hit delay 625 at 05:57:56: 1 delay late, 1 second early"},
        {0, 2, {{2027, 1, 21}, 5, 57, 59}, "You hit delay 624 at 05:57:59: on the delay, 2 seconds late"},
        {-100, 120, {{2027, 1, 22}, 0, 1, 0}, "You hit delay 524 at 2027-01-22 00:01:00: 100 delays early, 120 seconds late"},
    };
    for (const Case& c : cases) {
        const NearbySeed fit{c.delayOffset, c.secondOffset, c.moment, static_cast<std::uint16_t>(624 + c.delayOffset), 0};
        EXPECT_EQ(hitWords(fit, plan2027.date), c.words);
    }
    // The planned row hit says the goal is reached, and a new game's IDs won; any other row does not.
    const NearbySeed planned{0, 0, {{2027, 1, 22}, 9, 59, 59}, 5000, 0x8c0913a3};
    EXPECT_EQ(plannedHitWords(planned), "You hit the seed you planned: 8c0913a3.");
    EXPECT_EQ(idsWonWords(planned), "Trainer ID 25134 and secret ID 24779 are yours.");
    for (const std::optional<NearbySeed> other : {std::optional<NearbySeed>{}, std::optional<NearbySeed>{NearbySeed{
                                                      1, 0, {{2027, 1, 22}, 9, 59, 59}, 5001, 0x8c0913a4}}}) {
        EXPECT_EQ(plannedHitWords(other), std::nullopt);
        EXPECT_EQ(idsWonWords(other), std::nullopt);
    }
    EXPECT_EQ(widerReach({5, 1}), (NearbyReach{10, 2}));
    EXPECT_EQ(widerReach({0, 0}), (NearbyReach{1, 1}));
    EXPECT_EQ(widerReach({60, 70}), (NearbyReach{100, 120}));
}
