// tarvex-time's command line beyond a seed's listing: the times of a date, a seed's checks, every
// readable form within 80 columns, and every bad input refused on one line with status 2; and a
// new game's IDs: the search against a brute force of the test's own, a new game's try and the
// trainer ID seen, the secret IDs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "checks/game_checks.h"
#include "checks/trainer_ids.h"
#include "core/quoted.h"
#include "support/clock_run.h"
#include "support/id_wishes.h"
#include "support/test_support.h"
#include "time/time_command.h"
#include "time/time_listing.h"

namespace {

// Joins the arguments for a failure message, each one in brackets and cut to its first 40
// characters. Empty arguments stay visible as [], and long ones, such as the 100-letter saw, stay
// short. For example, {"8705028b", ""} shows as [8705028b][].
std::string shownArguments(const std::vector<std::string>& arguments)
{
    std::string shown;
    for (const std::string& a : arguments) {
        shown += '[';
        // The append with a start and a count copies at most 40 characters, so a shorter argument
        // is copied whole.
        shown.append(a, 0, 40);
        shown += ']';
    }
    return shown;
}

const std::vector<std::string> at2027 = {"--at", "2027-01-21", "05:57:57", "624"};

// Takes the extra arguments by value so callers can pass a braced list, and returns a new vector
// each time. at2027 itself is never changed.
std::vector<std::string> atWith(std::vector<std::string> more)
{
    // at2027 is copied first, so the extra options always follow the four --at arguments.
    std::vector<std::string> arguments = at2027;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

} // namespace

// Runs the program and checks the whole readable listing for one date, a CSV form, and the two
// ways a seed finds nothing on a date.
TEST(TimeCommand, ADateListsEveryTimeInFull)
{
    ScopedWorkDir dir;
    // The work directory is scoped to the test, so each run's files are cleared between tests.
    const ClockRun readable = runClock({"8705028b", "--date", "2027-01-21"});
    EXPECT_EQ(readable.exitStatus, 0);
    // All five times share the sum 114: 55+59, 56+58, 57+57, 58+56 and 59+55. The delay 624 comes
    // from the seed's low 16 bits, 0x028b = 651, less 27 for 2027, as the brute force below builds
    // seeds.
    EXPECT_EQ(readable.out,
              "Seed 8705028b on 2027-01-21: hour 5, delay 624.\n"
              "The delay is 300 or more in every year, 2000 to 2099 (it is one less each year).\n"
              "5 times give the seed on that date, with minute + second = 114:\n"
              "05:55:59 05:56:58 05:57:57 05:58:56 05:59:55\n");
    // Sum 59: sixty times, eight a line.
    const ClockRun many = runClock({"--date", "2027-01-01", "3c05028b"});
    // The seed here comes after --date, so a positional SEED is read in any place. Sixty times at
    // eight a line make seven full lines and a last line of four.
    EXPECT_NE(many.out.find("60 times give the seed on that date, with minute + second = 59:\n"
                            "05:00:59 05:01:58 05:02:57 05:03:56 05:04:55 05:05:54 05:06:53 05:07:52\n"),
              std::string::npos)
        << many.out;
    // Each readable form is kept within 80 columns, and the longest listing of a date is checked
    // here.
    EXPECT_LE(longestLine(many.out), 80u);
    // --csv comes first this time. There is one row per time, and the date and delay are repeated
    // on every row.
    const ClockRun csv = runClock({"--csv", "8705028b", "--date", "2027-01-21"});
    EXPECT_EQ(csv.out, "date,hour,minute,second,delay\n2027-01-21,5,55,59,624\n2027-01-21,5,56,58,624\n"
                       "2027-01-21,5,57,57,624\n2027-01-21,5,58,56,624\n2027-01-21,5,59,55,624\n");

    // A valid seed with nothing to list exits 1, not the 2 of a refused command.
    const ClockRun noTime = runClock({"8705028b", "--date", "2027-01-01"});
    EXPECT_EQ(noTime.exitStatus, 1);
    // The most a minute and a second can sum to is 59 + 59 = 118, so a needed sum of 134 has no
    // time.
    EXPECT_NE(noTime.out.find("\nNo time of 2027-01-01 gives the seed: it needs minute + second = 134, and 118 is\nthe most.\n"),
              std::string::npos);
    // In CSV form the header is still written to standard output, and the reason goes to standard
    // error with the program's prefix.
    const ClockRun noTimeCsv = runClock({"8705028b", "--date", "2027-01-01", "--csv"});
    EXPECT_EQ(noTimeCsv.exitStatus, 1);
    EXPECT_EQ(noTimeCsv.out, "date,hour,minute,second,delay\n");
    EXPECT_EQ(noTimeCsv.err, "tarvex-time: no time of 2027-01-01 gives seed 8705028b\n");
    // The seed's low 16 bits are 5, and 2027 needs at least 27 in them, since a delay is those
    // bits less the year's offset from 2000. No delay is left, so the run exits 1.
    const ClockRun noDelay = runClock({"00050005", "--date", "2027-01-21", "--csv"});
    EXPECT_EQ(noDelay.exitStatus, 1);
    EXPECT_EQ(noDelay.err, "tarvex-time: no delay gives seed 00050005 in 2027 (its low 16 bits are below the year less 2000)\n");
}

TEST(TimeCommand, ASeedShowsItsChecksWhenAsked)
{
    ScopedWorkDir dir;
    // The listing without --checks is the base: asking for checks must leave it unchanged and only
    // add lines after it.
    const std::string listing = runClock({"10112218", "2024"}).out;
    const ClockRun checks = runClock({"10112218", "2024", "--checks", "22"});
    EXPECT_EQ(checks.exitStatus, 0);
    // With no --game given, both kinds of check are shown, 22 letters each.
    EXPECT_EQ(checks.out, listing +
                              "Phone answers (K games, 0 roamers): P E E K P P E P E K P E K P K K P K K E E P\n"
                              "Coin tosses (J games):              H T T T H H T H H H H H T T H H T H T T T H\n");
    // With 2 roamers, the expected phone letters are those of 0 roamers starting from the third
    // letter. The 30 letters wrap after 22, and the second line is indented to sit under the first
    // letter.
    const ClockRun oneGame = runClock({"10112218", "--date", "2024-07-27", "--game", "k", "--roamers", "2", "--checks", "30"});
    EXPECT_NE(oneGame.out.find("17:54:29"), std::string::npos);
    EXPECT_NE(oneGame.out.find("\nPhone answers (K games, 2 roamers): E K P P E P E K P E K P K K P K K E E P E P\n"
                               "                                    P P P E K P K P\n"),
              std::string::npos)
        << oneGame.out;
    // --game k leaves out the coin-toss line.
    EXPECT_EQ(oneGame.out.find("Coin tosses"), std::string::npos);
    const ClockRun csv = runClock({"--csv", "10112218", "2024", "--game", "j", "--checks", "20"});
    // The inner find gives the first newline, and the outer find gives the second. The cut
    // therefore holds the header and the first data row only.
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n', csv.out.find('\n') + 1) + 1),
              "date,hour,minute,second,delay,calls,tosses\n2024-01-01,17,0,15,8704,,HTTTHHTHHHHHTTHHTHTT\n");
    // The tosses are the same on every date's row, because the checks follow from the seed alone.
    // With --game j the calls column is empty.
    EXPECT_NE(csv.out.find("\n2024-07-27,17,54,29,8704,,HTTTHHTHHHHHTTHHTHTT\n"), std::string::npos);
}

// The fixes to the listing: a single year, and the first bad argument named.
TEST(TimeCommand, TheListingSaysASingleYearAndNamesTheFirstBadArgument)
{
    ScopedWorkDir dir;
    // The low 16 bits 0x012c = 300 give delay 300 in 2000 and 299 in 2001. The sentence therefore
    // names a single year instead of a range.
    EXPECT_NE(runClock({"0000012c", "2000"}).out.find("\nThe delay is 300 or more in 2000 only (it is one less each year).\n"),
              std::string::npos);
    // Both 'foo' and 'x' are bad, but the earlier 'foo' is the one named.
    EXPECT_EQ(runClock({"foo", "2027", "x"}).err,
              "tarvex-time: 'foo' is not a seed: give 8 hexadecimal digits, with or without 0x\n");
    // The bad year comes before the unknown option and is reported first. In the next case the
    // option comes first and is reported first.
    EXPECT_EQ(runClock({"8705028b", "20x7", "--cvs"}).err, "tarvex-time: '20x7' is not a year from 2000 to 2099\n");
    EXPECT_EQ(runClock({"8705028b", "2027", "--cvs", "x"}).err, "tarvex-time: unknown option '--cvs' (see tarvex-time --help)\n");
}

TEST(TimeCommand, ASeedsSpreadsOfItsOwnOfAMomentsSeedAndOfTheSawsOneFit)
{
    ScopedWorkDir dir;
    // With no --game the spreads use Method 1, as the heading says, and frames count from 1.
    const ClockRun readable = runClock({"8705028b", "--spreads", "3"});
    EXPECT_EQ(readable.exitStatus, 0);
    EXPECT_EQ(readable.out,
              "Seed 8705028b by Method 1, frames 1 to 3:\n"
              "frame  PID       nature   ab  HP/At/De/SA/SD/Sp  Hidden Power\n"
              "    1  400a466a  TIMID    0   25/ 5/13/20/27/10  WATER 55\n"
              "    2  34b9400a  HASTY    0   10/20/27/12/21/22  FIRE 38\n"
              "    3  ee8a34b9  CAREFUL  1   22/12/21/23/10/29  GHOST 61\n");
    // Trainer IDs whose xor with frame 1's PID halves is 0: shiny there.
    const ClockRun csv = runClock({"--csv", "8705028b", "--spreads", "2", "--tid", "17000", "--sid", std::to_string(0x400a ^ 0x466a ^ 17000)});
    // The secret ID is chosen so that the trainer ID, the secret ID and the two halves of frame
    // 1's PID xor to zero. Frame 1 is therefore marked shiny (1), and frame 2, with another PID,
    // is not (0).
    EXPECT_EQ(csv.out, "seed,frame,pid,nature,ability,hp,atk,def,spa,spd,spe,hidden_power,power,shiny\n"
                       "8705028b,1,400a466a,TIMID,0,25,5,13,20,27,10,WATER,55,1\n"
                       "8705028b,2,34b9400a,HASTY,0,10,20,27,12,21,22,FIRE,38,0\n");
    // With a game and a synch lead, the CSV gains draw_frame and pid_frame, because a drawn frame
    // can take its PID from a later frame.
    const ClockRun drawn = runClock({"--csv", "8705028b", "--spreads", "2", "--game", "k", "--synch", "TIMID"});
    EXPECT_EQ(drawn.out.substr(0, drawn.out.find('\n') + 1),
              "seed,draw_frame,pid_frame,pid,nature,ability,hp,atk,def,spa,spd,spe,hidden_power,power,shiny\n");
    // Draw frame 1 takes the PID of frame 6, a278aafd, which is TIMID like the synch lead.
    EXPECT_NE(drawn.out.find("\n8705028b,1,6,a278aafd,TIMID,1,"), std::string::npos) << drawn.out;

    // The filters: what they keep, and a CSV that keeps nothing says why.
    const ClockRun kept = runClock({"--csv", "8705028b", "--spreads", "12", "--nature", "timid", "--min-ivs", "20,0,0,0,0,0",
                                    "--hp", "fighting,40"});
    // Of twelve frames, only frame 6 passes the nature, attack minimum and Hidden Power filters.
    // Its shiny field is empty because no --tid or --sid was given.
    EXPECT_EQ(kept.out.substr(kept.out.find('\n') + 1), "8705028b,6,a278aafd,TIMID,1,23,29,16,26,16,24,FIGHTING,40,\n");
    // No frame reaches six minimums of 31 in twelve frames. The CSV then exits 1 and names the
    // frame range on standard error.
    const ClockRun none = runClock({"--csv", "8705028b", "--spreads", "12", "--min-ivs", "31,31,31,31,31,31"});
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_EQ(none.err, "tarvex-time: no frame of 1 to 12 passes the filters\n");

    // A moment's seed, and the seed a saw's one fit says was hit, by the draw of the saw's game
    // when --game does not name one, a synch lead's too.
    EXPECT_EQ(runClock({"--csv", "--at", "2027-01-21", "05:57:57", "624", "--spreads", "40", "--game", "j"}).out,
              runClock({"--csv", "8705028b", "--spreads", "40", "--game", "j"}).out);
    // A moment whose checks are compared with a saw. The saw PPPE is phone answers, so it picks
    // the K games even without --game, and the spreads are those of the single seed it fits,
    // cf0502d1.
    const std::vector<std::string> tried = {"--at", "2027-05-20", "05:50:56", "696"};
    std::vector<std::string> sawFit = tried;
    sawFit.insert(sawFit.end(), {"--saw", "PPPE", "--csv", "--spreads", "20"});
    EXPECT_EQ(runClock(sawFit).out, runClock({"--csv", "cf0502d1", "--spreads", "20", "--game", "k"}).out);
    // sawFit still holds --csv and the saw, so only the synch lead is added to both sides of the
    // comparison.
    sawFit.insert(sawFit.end(), {"--synch", "timid"});
    EXPECT_EQ(runClock(sawFit).out, runClock({"--csv", "cf0502d1", "--spreads", "20", "--game", "k", "--synch", "timid"}).out);
    // The saw PKEP fits 87050289, two less than the planned 8705028b in its low 16 bits, which is
    // two delays early. The spreads follow the text about the fit.
    const std::string readableFit = runClock({"--at", "2027-01-21", "05:57:57", "624", "--saw", "PKEP", "--spreads", "5"}).out;
    const std::string spreadsOfK = runClock({"87050289", "--spreads", "5", "--game", "k"}).out;
    // Everything from the spreads' heading on must equal the plain K-game spreads of the fitted
    // seed.
    EXPECT_EQ(readableFit.substr(readableFit.find("Seed 87050289 by")), spreadsOfK);

    // Nothing listed in either form: no one fit, or no spread that passes the filters.
    std::vector<std::string> sawMany = tried;
    // Two letters cannot single out one seed near the plan, so no spreads are listed and the run
    // exits 1.
    sawMany.insert(sawMany.end(), {"--saw", "PP", "--spreads", "20"});
    const ClockRun many = runClock(sawMany);
    EXPECT_NE(many.out.find("\nIts spreads need the seed hit: no one nearby seed fits, so none are listed.\n"),
              std::string::npos) << many.out;
    EXPECT_EQ(many.exitStatus, 1);
    // Adding --csv to the same run keeps status 1.
    sawMany.push_back("--csv");
    EXPECT_EQ(runClock(sawMany).exitStatus, 1);
    // One case without a saw and one with a fitted saw. HARDY passes no frame of the first three
    // in either, so both forms must exit 1.
    for (const std::vector<std::string>& filtered : {atWith({"--spreads", "3", "--nature", "hardy"}),
                                                     atWith({"--saw", "PKEP", "--spreads", "3", "--nature", "hardy"})}) {
        const ClockRun readableNone = runClock(filtered);
        EXPECT_NE(readableNone.out.find("\nNo frame passes the filters (HARDY).\n"), std::string::npos) << readableNone.out;
        EXPECT_EQ(readableNone.exitStatus, 1) << shownArguments(filtered);
        // A copy, so the readable arguments stay as they are for the failure message.
        std::vector<std::string> asCsv = filtered;
        asCsv.push_back("--csv");
        EXPECT_EQ(runClock(asCsv).exitStatus, 1) << shownArguments(filtered);
    }
}

// The spreads' values as typed: the IVs in the dialogue's order, the names in either case, the
// least power when it is left out, and the draw of --game.
TEST(TimeCommand, TheSpreadsOptionsAreReadAsTheQuestionsNameThem)
{
    // Reads the options without running the program, so no work directory is needed. Names are
    // given in mixed case to show that case is ignored.
    const Checked<TimeCommand> read = readTimeCommand({"8705028b", "--spreads", "10000", "--min-ivs", "31,30,29,28,27,26",
                                                       "--hp", "Ice,70", "--nature", "tImId", "--game", "J", "--synch",
                                                       "bashful", "--tid", "65535", "--sid", "0"});
    ASSERT_TRUE(read.value) << read.reason;
    // A seed with --spreads reads into the SeedSpreadsCommand alternative, and std::get on it pins
    // that.
    const SpreadsOptions& spreads = std::get<SeedSpreadsCommand>(*read.value).spreads;
    EXPECT_EQ(spreads.frames, 10000u);
    // The typed order is HP, ATK, DEF, SPA, SPD, SPE = 31..26. The record stores the typed sixth
    // value, 26, in fourth place, with SPA and SPD after it.
    EXPECT_EQ(spreads.minimumIvs, (IvSet{31, 30, 29, 26, 28, 27}));
    ASSERT_TRUE(spreads.hiddenPower);
    // "Ice", "tImId" and "bashful" map to the indexes these checks pin, whatever their case.
    EXPECT_EQ(spreads.hiddenPower->typeIndex, 13);
    EXPECT_EQ(spreads.hiddenPower->minPower, 70);
    EXPECT_EQ(spreads.nature, 10);
    // An upper-case J picks the J method just as the j in --game j does.
    EXPECT_EQ(spreads.method, SpreadMethod::methodJ);
    EXPECT_EQ(spreads.synchNature, 18);
    ASSERT_TRUE(spreads.ids);
    EXPECT_EQ(spreads.ids->trainerId, 65535);
    EXPECT_EQ(spreads.ids->secretId, 0);
    // With no MIN after the type, the least power is lowestHiddenPower. With no --game the method
    // is Method 1, and with no --tid or --sid there are no IDs.
    const Checked<TimeCommand> plain = readTimeCommand({"8705028b", "--spreads", "1", "--hp", "fire"});
    ASSERT_TRUE(plain.value) << plain.reason;
    const SpreadsOptions& plainSpreads = std::get<SeedSpreadsCommand>(*plain.value).spreads;
    EXPECT_EQ(plainSpreads.method, SpreadMethod::methodOne);
    EXPECT_EQ(plainSpreads.hiddenPower->minPower, lowestHiddenPower);
    EXPECT_FALSE(plainSpreads.ids);
}

// Each mode's options read into its own record: the mode picked by the options that name it, and
// --tid and --sid the search's wishes with --ids, the spreads' IDs beside --spreads.
TEST(TimeCommand, EachModeIsReadIntoItsOwnRecord)
{
    // A failed read records the failure with the reader's reason and yields a default TimeCommand.
    // The lambda therefore always returns a value.
    const auto read = [](std::vector<std::string_view> arguments) {
        const Checked<TimeCommand> command = readTimeCommand(arguments);
        EXPECT_TRUE(command.value) << command.reason;
        return command.value.value_or(TimeCommand{});
    };
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(read({"8705028b", "-h", "--cvs"})));
    EXPECT_TRUE(std::holds_alternative<VersionCommand>(read({"--version"})));
    // A seed and a year read into SeedYearCommand, with the check count kept when --checks is
    // given.
    const SeedYearCommand year = std::get<SeedYearCommand>(read({"8705028b", "2027", "--checks", "5"}));
    EXPECT_EQ(year.seed, 0x8705028bu);
    EXPECT_EQ(year.year, 2027);
    EXPECT_EQ(year.checks->count, 5);
    // Without --checks, the optional checks stay empty.
    EXPECT_FALSE(std::get<SeedYearCommand>(read({"8705028b"})).checks);
    // --date before the seed still gives a SeedDateCommand with the parsed date.
    EXPECT_EQ(std::get<SeedDateCommand>(read({"--date", "2027-01-21", "8705028b"})).date, (ClockDate{2027, 1, 21}));
    EXPECT_EQ(std::get<SeedSpreadsCommand>(read({"8705028b", "--spreads", "3", "--game", "k"})).spreads.method,
              SpreadMethod::methodK);

    // --saw PKEP is phone answers, so the checks' game becomes the K method without --game. The
    // first number of --calibrate is the frames.
    const MomentCommand moment = std::get<MomentCommand>(read({"--at", "2027-01-21", "05:57:57", "624", "--saw", "PKEP",
                                                               "--spreads", "4", "--calibrate", "-2,0"}));
    EXPECT_EQ(moment.moment.planned.delay, 624);
    EXPECT_EQ(moment.checks.game, GameKind::methodK);
    EXPECT_EQ(moment.saw->letters, "PKEP");
    EXPECT_EQ(moment.spreads->frames, 4u);
    EXPECT_EQ(moment.moment.calibration.frames, -2);
    // Without --spreads, a moment has no spreads record.
    EXPECT_FALSE(std::get<MomentCommand>(read({"--at", "2027-01-21", "05:57:57", "624"})).spreads);

    // --tid comes before --ids and --sid after it. All wishes are gathered into the search
    // regardless of where they stand.
    const IdSearchCommand search =
        std::get<IdSearchCommand>(read({"--tid", "25134", "--ids", "2027", "5000-6000", "--sid", "7", "--shiny", "3f6a3d8a"}));
    EXPECT_EQ(search.search.range, (IdSearchRange{2027, 5000, 6000}));
    EXPECT_EQ(search.search.wishes, (IdWishes{25134, 7, {0x3f6a3d8a}}));
    // --ids beside --at, with no YEAR MIN-MAX, is a new game's try rather than a search.
    const NewGameTryCommand tried =
        std::get<NewGameTryCommand>(read({"--ids", "--at", "2027-01-22", "09:59:59", "5000", "--saw-id", "16649", "--plan"}));
    EXPECT_EQ(tried.sawTrainerId, 16649);
    EXPECT_TRUE(tried.moment.plan);
    // The PIDs after the trainer ID are read as hexadecimal, in the order given.
    const SecretIdsCommand sids = std::get<SecretIdsCommand>(read({"--sids", "25673", "3f6a3d8a", "3f6a3d8b"}));
    EXPECT_EQ(sids.trainerId, 25673);
    EXPECT_EQ(sids.pids, (std::vector<std::uint32_t>{0x3f6a3d8a, 0x3f6a3d8b}));
}

TEST(TimeCommand, ThePlanAfterASawFollowsItsAdvice)
{
    ScopedWorkDir dir;
    // The --plan run is the base, and the saw and calibrations are added to copies of it.
    const std::vector<std::string> tried = {"--at", "2027-05-20", "05:50:56", "696", "--plan"};
    std::vector<std::string> fit = tried;
    fit.insert(fit.end(), {"--saw", "PPPE"});
    // A run fitted by the saw PPPE advises --calibrate -2,1000. The test then runs that
    // calibration itself and compares the plans.
    const std::string advised = runClock(fit).out;
    std::vector<std::string> next = tried;
    next.insert(next.end(), {"--calibrate", "-2,1000"});
    const std::string nextPlan = runClock(next).out;
    // The advised header adds "the saw's advice", so the plan's own header line is dropped before
    // the body is compared.
    const std::string plan = nextPlan.substr(nextPlan.find("The timer's plan"));
    EXPECT_NE(advised.find("For the next plan: --calibrate -2,1000\n"
                           "The timer's plan, calibrated by -2 frames and 1000 ms, the saw's advice:\n" +
                           plan.substr(plan.find('\n') + 1)),
              std::string::npos)
        << advised;
    // Two letters fit several seeds, so the saw gives no advice and the calibration 3,-250 passes
    // through unchanged.
    std::vector<std::string> several = tried;
    several.insert(several.end(), {"--saw", "PP", "--calibrate", "3,-250"});
    const std::string unchanged = runClock(several).out;
    const std::string changesNothing = "The saw changes nothing: no one fit to calibrate from, so the plan keeps the\n"
                                       "calibration given.\n";
    EXPECT_NE(unchanged.find(changesNothing + "The timer's plan, calibrated by 3 frames and -250 ms:\n"), std::string::npos)
        << unchanged;

    // The trainer ID seen of a new game's try, likewise.
    const std::vector<std::string> newGame = {"--at", "2027-01-22", "09:59:59", "5000", "--ids", "--plan"};
    std::vector<std::string> seen = newGame;
    seen.insert(seen.end(), {"--saw-id", "16649", "--calibrate", "-2,100"});
    std::vector<std::string> nextNewGame = newGame;
    nextNewGame.insert(nextNewGame.end(), {"--calibrate", "-1,100"});
    const std::string nextNewGamePlan = runClock(nextNewGame).out;
    // Here the whole plan from "Set the console clock" follows the advised header directly.
    const std::string phases = nextNewGamePlan.substr(nextNewGamePlan.find("Set the console clock"));
    EXPECT_NE(runClock(seen).out.find("For the next plan: --calibrate -1,100\n"
                                      "The timer's plan, calibrated by -1 frames and 100 ms, the saw's advice:\n" + phases),
              std::string::npos)
        << runClock(seen).out;
    seen[seen.size() - 3] = "1";
    EXPECT_NE(runClock(seen).out.find(changesNothing + "The timer's plan, calibrated by -2 frames and 100 ms:\n"),
              std::string::npos)
        << runClock(seen).out;
}

TEST(TimeCommand, EveryReadableFormStaysWithinEightyColumns)
{
    // The runs push each readable form toward its widest output: the most frames, the largest IDs,
    // the extreme calibrations, the longest saw, and the longest listing head.
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"-h"},
        {"8705028b", "--spreads", "10000", "--game", "j", "--synch", "bashful", "--tid", "65535", "--sid", "65535"},
        {"8705028b", "--spreads", "10000", "--nature", "careful", "--min-ivs", "30,30,30,30,30,0", "--hp", "electric,70"},
        atWith({"--saw", "PKEP", "--plan", "--spreads", "100", "--game", "k", "--tid", "1", "--sid", "2"}),
        atWith({}),
        atWith({"--checks", "100", "--roamers", "3"}),
        atWith({"--near", "100,120", "--checks", "13"}),
        atWith({"--near", "2,1", "--checks", "14"}),
        atWith({"--near", "2,1", "--checks", "29", "--game", "j"}),
        atWith({"--near", "2,1", "--checks", "30", "--game", "j"}),
        atWith({"--near", "100,120", "--saw", "K"}),
        atWith({"--near", "100,120", "--saw", std::string(100, 'H')}),
        atWith({"--saw", "PKEP", "--plan", "--calibrate", "-65535,-3600000", "--min-first", "3600000"}),
        // The way to a frame: 9996 answers, the J games' spreads at the last frames, the many
        // fits of one answer heard.
        {"8705028b", "--to", "10000", "--roamers", "3"},
        {"8705028b", "--to", "10000", "--game", "j", "--synch", "bashful"},
        {"8705028b", "--to", "10000", "--heard", "E"},
        atWith({"--saw", "PKEP", "--plan", "--to", "10000", "--heard", "KKKKKK", "--roamers", "1"}),
        {"3c05028b", "--date", "2027-01-01", "--checks", "100"},
        {"7f17ffff", "2000"},  // the longest listing head: hour 23, delay 65535, 366 dates
        {"8705028b", "2027", "--checks", "100"},
        // Nothing to list, and the reason in full: no time of the date, no delay in the year.
        {"8705028b", "--date", "2027-01-01"},
        {"0a050000", "--date", "2027-01-01"},
        {"ff17001a", "2027"},
    };
    // listingOf runs the library without starting the program, so this test needs no work
    // directory.
    for (const std::vector<std::string>& arguments : runs) {
        const TimeListing run = listingOf(arguments);
        // Each run must list or list nothing. None may be refused, and the library's note explains
        // a failure.
        EXPECT_LE(run.status, nothingListedStatus) << shownArguments(arguments) << ": " << run.note;
        // The dump is cut to 2000 characters so a long listing doesn't swamp the failure output.
        EXPECT_LE(longestLine(run.out), 80u) << shownArguments(arguments) << ":\n" << run.out.substr(0, 2000);
    }
}

namespace {

// What tarvex-time writes after "tarvex-time: " for a command it refuses with status 2, from the
// library alone: the reader's reason, or the note of a listing that finds the bad input only when
// listing (then with nothing listed). Empty for a command it takes.
std::string refusalOf(const std::vector<std::string>& arguments)
{
    // Any status other than badInputStatus counts as taken, so an accepted command yields "" and
    // compares equal to an empty message.
    const TimeListing listing = listingOf(arguments);
    if (listing.status != badInputStatus) {
        return {};
    }
    // A refusal found while listing must leave the output empty, just as one found by the reader
    // does.
    EXPECT_EQ(listing.out, "") << shownArguments(arguments);
    return listing.note;
}

// One refused command line paired with its expected message.
struct BadCommand {
    std::vector<std::string> arguments;
    std::string message;  // the error line after "tarvex-time: "
};

// Appended to messages about options used wrongly. Messages about a bad value carry no such
// pointer.
const std::string usage = " (see tarvex-time --help)";

// Every way a command line is refused, and the one line that says why.
std::vector<BadCommand> badCommands()
{
    // Shared by the three ways to pair --roamers with coin tosses: --game j, a saw of H and T, and
    // --to in the J games.
    const std::string roamersAlone =
        "--roamers counts for the phone answers alone: it goes without the coin tosses (--game j, or a saw of H and T)" +
        usage;
    const std::string sawLetters = "give H and T (coin tosses) or E, K and P (phone answers)";
    const std::string seedDigits = "give 8 hexadecimal digits, with or without 0x";
    const std::string rangeOf2027 = " is not a range of delays in 2027: give MIN-MAX, from 0 to 65508, MIN at most MAX";
    const std::string sidsNeedsAPid =
        "--sids needs a PID after the trainer ID, or the years of --started YEAR[-YEAR]: give --sids TID PID [PID...]" + usage;
    // The saw holds maxCheckCount + 1 letters, 101 as the message says. Only the first quotedBytes
    // of them are quoted back, followed by "...".
    std::string tooMany = "'";
    tooMany.append(quotedBytes, 'T');
    tooMany += "...' holds 101 checks: give 1 to 100";
    // Values are quoted as typed: 0x and upper-case digits are kept, an empty value shows as '',
    // and control bytes show as \x escapes so the message stays on one line. The delay limit is
    // 65535 less the year's offset, e.g. 65535 - 27 = 65508 in 2027 and 65535 - 50 = 65485 in
    // 2050.
    return {
        // A SEED and a YEAR, and what goes around them.
        {{}, "missing SEED (usage: tarvex-time [--csv] SEED [YEAR])"},
        {{"--csv"}, "missing SEED (usage: tarvex-time [--csv] SEED [YEAR])"},
        {{"8705028"}, "'8705028' is not a seed: " + seedDigits},
        {{"8705028b0"}, "'8705028b0' is not a seed: " + seedDigits},
        {{"0x8705028"}, "'0x8705028' is not a seed: " + seedDigits},
        {{"g705028b"}, "'g705028b' is not a seed: " + seedDigits},
        {{" 8705028b"}, "' 8705028b' is not a seed: " + seedDigits},
        {{""}, "'' is not a seed: " + seedDigits},
        {{"8705\n028b"}, "'8705\\x0a028b' is not a seed: " + seedDigits},
        {{"07180000"}, "seed '07180000' has hour byte 24: no clock gives an hour of 24 or more"},
        {{"0xFFFF028B", "2027"}, "seed '0xFFFF028B' has hour byte 255: no clock gives an hour of 24 or more"},
        {{"8705028b", "1999"}, "'1999' is not a year from 2000 to 2099"},
        {{"8705028b", "20x7"}, "'20x7' is not a year from 2000 to 2099"},
        {{"8705028b", ""}, "'' is not a year from 2000 to 2099"},
        {{"8705028b", "2027", "2028"}, "unexpected argument '2028' after SEED and YEAR" + usage},
        {{"8705028b", "2027", "x"}, "unexpected argument 'x' after SEED and YEAR" + usage},
        {{"--cvs", "8705028b"}, "unknown option '--cvs'" + usage},
        {{"8705028b", "-2027"}, "unknown option '-2027'" + usage},
        {{"-H"}, "unknown option '-H'" + usage},
        // A moment that no clock shows, a delay out of range.
        {{"--at", "2027-02-29", "05:57:57", "624"}, "'2027-02-29' is not a date: 2027-02 has days 01 to 28"},
        {{"--at", "2027-04-31", "05:57:57", "624"}, "'2027-04-31' is not a date: 2027-04 has days 01 to 30"},
        {{"--at", "2027-13-01", "05:57:57", "624"}, "'2027-13-01' is not a date: the month is 01 to 12"},
        {{"--at", "2027-00-10", "05:57:57", "624"}, "'2027-00-10' is not a date: the month is 01 to 12"},
        {{"--at", "2027-1-21", "05:57:57", "624"}, "'2027-1-21' is not a date: give YYYY-MM-DD"},
        {{"--at", "2027-01-21", "24:00:00", "624"}, "'24:00:00' is not a time: the hour is 00 to 23"},
        {{"--at", "2027-01-21", "05:60:00", "624"}, "'05:60:00' is not a time: the minute and the second are 00 to 59"},
        {{"--at", "2027-01-21", "05:00:60", "624"}, "'05:00:60' is not a time: the minute and the second are 00 to 59"},
        {{"--at", "2027-01-21", "5:57:57", "624"}, "'5:57:57' is not a time: give HH:MM:SS"},
        {{"--at", "2027-01-21", "05:57:57", "65536"}, "'65536' is not a delay: give a whole number from 0 to 65535"},
        {{"--at", "2027-01-21", "05:57:57", "-1"}, "'-1' is not a delay: give a whole number from 0 to 65535"},
        {{"--at", "2027-01-21", "05:57:57", "6e2"}, "'6e2' is not a delay: give a whole number from 0 to 65535"},
        {{"--at", "2050-01-21", "05:57:57", "65500"},
         "delay 65500 gives no seed in 2050: with the year less 2000 added it passes 65535, so give at most 65485"},
        // Years outside the clock's.
        {{"--at", "1999-12-31", "23:59:59", "624"}, "'1999-12-31' is outside the clock's years, 2000 to 2099"},
        {{"--at", "2100-01-01", "00:00:00", "624"}, "'2100-01-01' is outside the clock's years, 2000 to 2099"},
        {{"8705028b", "--date", "2100-01-01"}, "'2100-01-01' is outside the clock's years, 2000 to 2099"},
        {{"8705028b", "2100"}, "'2100' is not a year from 2000 to 2099"},
        // Letters of no game or of the other one, too many or none.
        {atWith({"--saw", "HQ"}), "'HQ' holds 'Q', which no check shows: " + sawLetters},
        {atWith({"--saw", "HE"}), "'HE' mixes H and T (coin tosses) and E, K and P (phone answers)"},
        {atWith({"--saw", "ht", "--game", "k"}), "'ht' holds coin tosses, but the game is k: give E, K and P (phone answers)"},
        {atWith({"--game", "j", "--saw", "EKP"}), "'EKP' holds phone answers, but the game is j: give H and T (coin tosses)"},
        {atWith({"--saw", " , "}), "' , ' holds no check: give the letters the game showed"},
        {atWith({"--saw", std::string(maxCheckCount + 1, 'T')}), tooMany},
        {atWith({"--saw", "H\tT"}), "'H\\x09T' holds '\\x09', which no check shows: " + sawLetters},
        // Roamers, reaches and counts out of range.
        {atWith({"--roamers", "4"}), "'4' is not a number of roamers: give 0 to 3"},
        {atWith({"--roamers", "-1"}), "'-1' is not a number of roamers: give 0 to 3"},
        {atWith({"--near", "101,0"}), "'101,0' is not a reach: give DELAYS,SECONDS, 0 to 100 and 0 to 120"},
        {atWith({"--near", "0,121"}), "'0,121' is not a reach: give DELAYS,SECONDS, 0 to 100 and 0 to 120"},
        {atWith({"--near", "5"}), "'5' is not a reach: give DELAYS,SECONDS, 0 to 100 and 0 to 120"},
        {atWith({"--near", "5,1,1"}), "'5,1,1' is not a reach: give DELAYS,SECONDS, 0 to 100 and 0 to 120"},
        {atWith({"--near", ",1"}), "',1' is not a reach: give DELAYS,SECONDS, 0 to 100 and 0 to 120"},
        {atWith({"--checks", "0"}), "'0' is not a number of checks: give 1 to 100"},
        {atWith({"--checks", "101"}), "'101' is not a number of checks: give 1 to 100"},
        {{"8705028b", "--checks", "99999999999999999999"}, "'99999999999999999999' is not a number of checks: give 1 to 100"},
        {atWith({"--game", "jk"}), "'jk' is not a game: give j (coin tosses) or k (phone answers)"},
        {atWith({"--plan", "--calibrate", "1"}),
         "'1' is not a calibration: give FRAMES,MILLISECONDS, -65535 to 65535 and -3600000 to 3600000"},
        {atWith({"--plan", "--calibrate", "65536,0"}),
         "'65536,0' is not a calibration: give FRAMES,MILLISECONDS, -65535 to 65535 and -3600000 to 3600000"},
        {atWith({"--plan", "--min-first", "3600001"}), "'3600001' is not a least phase 1: give 0 to 3600000 milliseconds"},
        {atWith({"--plan", "--calibrate", "624,0"}), "delay 624 less the calibration's 624 frames leaves no delay to time"},
        {{"--at", "2000-01-01", "00:00:05", "624", "--plan"},
         "the clock would be set 1 minute before 2000-01-01 00:00, before the first clock year, 2000"},
        // Unknown, repeated, missing and misplaced.
        {atWith({"--check", "10"}), "unknown option '--check'" + usage},
        {atWith({"--near=5,1"}), "unknown option '--near=5,1'" + usage},
        {atWith({"--csv", "--csv"}), "--csv is given twice" + usage},
        {atWith({"--near", "1,1", "--near", "2,2"}), "--near is given twice" + usage},
        {{"--csv", "8705028b", "--csv"}, "--csv is given twice" + usage},
        {atWith({"--at", "2027-01-21", "05:57:57", "624"}), "--at is given twice" + usage},
        {{"--at", "2027-01-21", "05:57:57"}, "--at needs YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {atWith({"--checks"}), "--checks needs N" + usage},
        {atWith({"8705028b"}), "unexpected argument '8705028b' with --at, which gives the seed" + usage},
        {{"8705028b", "--near", "5,1"}, "--near goes with --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {{"8705028b", "--saw", "HT"}, "--saw goes with --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {{"8705028b", "--plan"}, "--plan goes with --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {{"--near", "5,1"}, "--near goes with --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {{"--checks", "5"}, "missing SEED (usage: tarvex-time [--csv] SEED [YEAR])"},
        {{"8705028b", "2027", "--date", "2027-01-21"}, "give the year once: as YEAR or in --date" + usage},
        {atWith({"--date", "2027-01-21"}), "--date goes with a SEED: --at gives its own date" + usage},
        {atWith({"--calibrate", "1,1"}), "--calibrate goes with --plan or --saw" + usage},
        {atWith({"--min-first", "1000", "--saw", "H"}), "--min-first goes with --plan" + usage},
        {atWith({"--csv", "--plan", "--near", "1,1"}), "--csv writes one table: give --plan apart from --near and --saw" + usage},
        {atWith({"--roamers", "1", "--game", "j"}), roamersAlone},
        {{"8705028b", "--game", "j", "--roamers", "0"}, roamersAlone},
        {atWith({"--roamers", "1", "--saw", "THHT"}), roamersAlone},
        // A seed's spreads: frames, natures, IDs, IV minimums, Hidden Power, and what goes together.
        {{"8705028b", "--spreads", "0"}, "'0' is not a number of frames: give 1 to 10000"},
        {{"8705028b", "--spreads", "10001"}, "'10001' is not a number of frames: give 1 to 10000"},
        {{"8705028b", "--spreads", "9", "--game", "k", "--synch", "timidd"}, "'timidd' is no nature: give its name, as TIMID or ADAMANT"},
        {{"8705028b", "--spreads", "9", "--synch", "timid"}, "--synch goes with --game j|k: Method 1 has no synch" + usage},
        {{"8705028b", "--synch", "timid", "--game", "j"}, "--synch goes with --spreads N or --to FRAME" + usage},
        {{"8705028b", "--spreads", "9", "--min-ivs", "31,31,31,31,31"},
         "'31,31,31,31,31' is not six IV minimums: give HP,ATK,DEF,SPA,SPD,SPE, each 0 to 31"},
        {{"8705028b", "--spreads", "9", "--min-ivs", "31,31,31,31,31,32"},
         "'31,31,31,31,31,32' is not six IV minimums: give HP,ATK,DEF,SPA,SPD,SPE, each 0 to 31"},
        {{"8705028b", "--spreads", "9", "--hp", "fairy"}, "'fairy' is no Hidden Power type: give TYPE[,MIN], as FIRE or ICE,70"},
        {{"8705028b", "--spreads", "9", "--hp", "ice,71"}, "'ice,71' is not a least Hidden Power: give TYPE,MIN with MIN 30 to 70"},
        {{"8705028b", "--spreads", "9", "--hp", "ice,29"}, "'ice,29' is not a least Hidden Power: give TYPE,MIN with MIN 30 to 70"},
        {{"8705028b", "--spreads", "9", "--nature", "x"}, "'x' is no nature: give its name, as TIMID or ADAMANT"},
        {{"8705028b", "--spreads", "9", "--tid", "65536", "--sid", "0"}, "'65536' is not a trainer ID: give 0 to 65535"},
        {{"8705028b", "--spreads", "9", "--tid", "1"}, "--tid goes with --sid SID" + usage},
        {{"8705028b", "--nature", "timid"}, "--nature goes with --spreads N" + usage},
        {{"8705028b", "2027", "--spreads", "9"}, "--spreads lists the SEED's spreads alone: give it without YEAR and --date" + usage},
        {atWith({"--csv", "--plan", "--spreads", "9"}), "--csv writes one table: give --spreads apart from --plan and --near" + usage},
        {atWith({"--spreads"}), "--spreads needs N" + usage},
        // A new game's IDs: the search's values and wishes, and what goes with --ids.
        {{"--ids", "1999", "5000-6000", "--tid", "1"}, "'1999' is not a year from 2000 to 2099"},
        {{"--ids", "2027", "6000-5000", "--tid", "1"}, "'6000-5000'" + rangeOf2027},
        {{"--ids", "2027", "5000", "--tid", "1"}, "'5000'" + rangeOf2027},
        {{"--ids", "2027", "5000-", "--tid", "1"}, "'5000-'" + rangeOf2027},
        {{"--ids", "2027", "5000-65509", "--tid", "1"}, "'5000-65509'" + rangeOf2027},
        {{"--ids", "2027", "+1-5", "--tid", "1"}, "'+1-5'" + rangeOf2027},
        {{"--ids", "2027", "5000-6000", "--tid", "65536"}, "'65536' is not a trainer ID: give 0 to 65535"},
        {{"--ids", "2027", "5000-6000", "--tid", "x"}, "'x' is not a trainer ID: give 0 to 65535"},
        {{"--ids", "2027", "5000-6000", "--sid", "-1"}, "'-1' is not a secret ID: give 0 to 65535"},
        {{"--ids", "2027", "5000-6000", "--shiny", "3f6a3d8"}, "'3f6a3d8' is not a PID: " + seedDigits},
        {{"--ids", "2027", "5000-6000", "--shiny", "3f6a3d8g"}, "'3f6a3d8g' is not a PID: " + seedDigits},
        {{"--ids", "2027", "5000-6000"}, "--ids needs a wish: --tid TID, --sid SID or --shiny PID" + usage},
        {{"--ids", "2027", "5000-6000", "--csv"}, "--ids needs a wish: --tid TID, --sid SID or --shiny PID" + usage},
        {{"--ids", "2027"}, "--ids needs YEAR MIN-MAX" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--tid", "2"}, "--tid is given twice" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--plan"}, "--plan goes with --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--checks", "5"}, "--checks goes without --ids YEAR MIN-MAX" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "8705028b"},
         "unexpected argument '8705028b' with --ids, which searches the seeds" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--idz"}, "unknown option '--idz'" + usage},
        {{"8705028b", "--tid", "1"}, "--tid goes with --ids YEAR MIN-MAX or --spreads N" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--spreads", "9"}, "--spreads goes without --ids, whose seeds a new game starts on" + usage},
        {{"--shiny", "3f6a3d8a"}, "--shiny goes with --ids YEAR MIN-MAX" + usage},
        {atWith({"--ids", "--shiny", "3f6a3d8a"}), "--shiny goes with --ids YEAR MIN-MAX" + usage},
        {atWith({"--saw-id", "25134"}), "--saw-id goes with --ids beside --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--saw-id", "2"},
         "--saw-id goes with --ids beside --at YYYY-MM-DD HH:MM:SS DELAY" + usage},
        {atWith({"--ids", "--saw", "PKEP"}),
         "--saw reads a Continue's checks: with --ids, give the trainer ID seen with --saw-id TID" + usage},
        {atWith({"--ids", "--checks", "5"}), "--checks goes without --ids, whose IDs take the place of the checks" + usage},
        {atWith({"--ids", "--saw-id", "70000"}), "'70000' is not a trainer ID: give 0 to 65535"},
        {atWith({"--ids", "--saw-id", "1", "--saw-id", "2"}), "--saw-id is given twice" + usage},
        {atWith({"--ids", "--calibrate", "1,1"}), "--calibrate goes with --plan or --saw-id" + usage},
        {atWith({"--ids", "--csv", "--plan", "--saw-id", "1"}),
         "--csv writes one table: give --plan apart from --near and --saw-id" + usage},
        {atWith({"--ids", "2027", "5000-6000"}), "unexpected argument '2027' with --at, which gives the seed" + usage},
        {{"--sids"}, "--sids needs TID PID [PID...]" + usage},
        {{"--sids", "25673"}, sidsNeedsAPid},
        {{"--sids", "25673", "--csv"}, sidsNeedsAPid},
        {{"--sids", "65536", "3f6a3d8a"}, "'65536' is not a trainer ID: give 0 to 65535"},
        {{"--sids", "25673", "3f6a3d8a", "3f6a"}, "'3f6a' is not a PID: " + seedDigits},
        {{"--sids", "25673", "3f6a3d8a", "--csv"}, "--csv goes with --sids TID [PID...] --started YEAR[-YEAR]" + usage},
        {{"8705028b", "--sids", "25673", "3f6a3d8a"}, "unexpected argument '8705028b' with --sids, which goes alone" + usage},
        // The way to a frame: the frame after the roamers', the answers heard in the K games and
        // beside --to, and what goes without it.
        {{"8705028b", "--to", "0"}, "'0' is not a target frame: give 1 to 10000 (K games, 0 roamers)"},
        {{"8705028b", "--to", "10001", "--game", "j"}, "'10001' is not a target frame: give 1 to 10000 (J games)"},
        {{"8705028b", "--to", "3", "--roamers", "3"}, "'3' is not a target frame: give 4 to 10000 (K games, 3 roamers)"},
        {atWith({"--saw", "PKEP", "--roamers", "2", "--to", "2"}),
         "'2' is not a target frame: give 3 to 10000 (K games, 2 roamers)"},
        {{"8705028b", "--to", "--heard", "EKK"}, "'--heard' is not a target frame: give 1 to 10000 (K games, 0 roamers)"},
        {{"8705028b", "--to", "9", "--heard", "HT"}, "'HT' holds coin tosses, but the game is k: give E, K and P (phone answers)"},
        {{"8705028b", "--to", "9", "--game", "j", "--heard", "EKK"},
         "'EKK' holds answers heard, which go with the K games: the J games show no check of their frames"},
        {atWith({"--saw", "HTHT", "--to", "9", "--heard", "EKK"}),
         "'EKK' holds answers heard, which go with the K games: the J games show no check of their frames"},
        {{"8705028b", "--to", "9", "--heard", "EKQ"}, "'EKQ' holds 'Q', which no check shows: " + sawLetters},
        {{"8705028b", "--heard", "EKK"}, "--heard goes with --to FRAME" + usage},
        {atWith({"--heard", "EKK"}), "--heard goes with --to FRAME" + usage},
        {{"8705028b", "--to", "9", "--synch", "timid"},
         "--synch goes with --to in the J games (--game j, or a saw of H and T), for the spreads around the target" + usage},
        {{"8705028b", "--to", "9", "--game", "j", "--roamers", "1"}, roamersAlone},
        {{"8705028b", "--to", "9", "--checks", "5"}, "--checks goes without --to FRAME, which counts the calls to the frame" + usage},
        {{"8705028b", "2027", "--to", "9"}, "--to gives the way to a frame of the SEED alone: give it without YEAR and --date" + usage},
        {{"8705028b", "--to", "9", "--spreads", "3"}, "--to goes without --spreads N: give the way to a frame and the spreads apart" + usage},
        {atWith({"--to", "9", "--spreads", "3"}), "--to goes without --spreads N: give the way to a frame and the spreads apart" + usage},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "--to", "9"}, "--to goes without --ids, whose seeds a new game starts on" + usage},
        {atWith({"--ids", "--to", "9"}), "--to goes without --ids, whose seeds a new game starts on" + usage},
        {atWith({"--csv", "--to", "9", "--plan"}), "--csv writes one table: give --to apart from --plan and --near" + usage},
        {atWith({"--csv", "--to", "9", "--near", "1,1"}), "--csv writes one table: give --to apart from --plan and --near" + usage},
        {{"--to", "9"}, "missing SEED (usage: tarvex-time [--csv] SEED [YEAR])"},
        // The years and delays a new game was started in.
        {{"--sids", "25134", "--started", "2028-2027"}, "'2028-2027' is not a range of years: FIRST is after LAST"},
        {{"--sids", "25134", "--started", "1999-2027"}, "'1999-2027' is outside the clock's years, 2000 to 2099"},
        {{"--sids", "25134", "--started", "2027-2100"}, "'2027-2100' is outside the clock's years, 2000 to 2099"},
        {{"--sids", "25134", "--started", "2027-"}, "'2027-' is not a year or a range of years: give YEAR or FIRST-LAST"},
        {{"--sids", "25134", "--started", "--delays", "300-400"},
         "'--delays' is not a year or a range of years: give YEAR or FIRST-LAST"},
        {{"--sids", "25134", "--started", "2027-2099", "--delays", "300-65500"},
         "'300-65500' is not a range of delays in 2099: give MIN-MAX, from 0 to 65436, MIN at most MAX"},
        {{"--sids", "25134", "--delays", "6000-5000", "--started", "2027"}, "'6000-5000'" + rangeOf2027},
        {{"--sids", "x", "--started", "2027"}, "'x' is not a trainer ID: give 0 to 65535"},
        {{"--sids", "25134", "3f6a", "--started", "2027"}, "'3f6a' is not a PID: " + seedDigits},
        {{"--sids", "25134", "--delays", "300-400"}, sidsNeedsAPid},
        {{"--sids", "25134", "3f6a3d8a", "--delays", "300-400"}, "--delays goes with --sids TID [PID...] --started YEAR[-YEAR]" + usage},
        {{"--started", "2027"}, "--started goes with --sids TID [PID...]" + usage},
        {{"8705028b", "--delays", "300-400"}, "--delays goes with --sids TID [PID...] --started YEAR[-YEAR]" + usage},
        {{"--sids", "25134", "--started", "2027", "--near", "1,1"}, "--near goes without --sids TID [PID...] --started YEAR[-YEAR]" + usage},
        {{"--sids", "25134", "--started", "2027", "8705028b"}, "unexpected argument '8705028b' with --sids, which goes alone" + usage},
        // A value that looks like an option is its option's: --at is no option here, and --ids
        // takes its values.
        {{"--ids", "2027", "5000-6000", "--shiny", "--at"}, "'--at' is not a PID: " + seedDigits},
        {{"--ids", "2027", "5000-6000", "--tid", "--at", "2027-01-21", "05:57:57", "624"},
         "'--at' is not a trainer ID: give 0 to 65535"},
        {{"--ids", "2027", "5000-6000", "--tid", "1", "zz"}, "unexpected argument 'zz' with --ids, which searches the seeds" + usage},
        // The first bad argument is the one named.
        {atWith({"--checks", "0", "--roamers", "9"}), "'0' is not a number of checks: give 1 to 100"},
        {atWith({"--near", "x", "--nearby"}), "'x' is not a reach: give DELAYS,SECONDS, 0 to 100 and 0 to 120"},
    };
}

} // namespace

TEST(TimeCommand, EveryBadCommandIsRefusedWithItsReason)
{
    // Each message is compared in full, and the arguments are shown when one differs.
    for (const BadCommand& c : badCommands()) {
        EXPECT_EQ(refusalOf(c.arguments), c.message) << shownArguments(c.arguments);
    }
    // A value may look like an option; --help after a bad value still helps, but not after an
    // unknown option.
    EXPECT_EQ(refusalOf(atWith({"--plan", "--calibrate", "-2,-250"})), "");
    // --help after the bad value --checks 0 still reads as help.
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(
        *readTimeCommand({"--at", "2027-01-21", "05:57:57", "624", "--checks", "0", "--help"}).value));
    // An unknown option before --help is refused, so help does not rescue it. A repeated --shiny,
    // by contrast, is taken.
    EXPECT_EQ(refusalOf(atWith({"--nearby", "--help"})), "unknown option '--nearby'" + usage);
    // --shiny may repeat.
    EXPECT_EQ(refusalOf({"--ids", "2027", "5000-5000", "--shiny", "3f6a3d8a", "--shiny", "3f6a3d8a"}), "");
}

// The program's side of a refusal: status 2, nothing on standard output, the one line on standard
// error; for a refusal of the reader, of the listing, and of the seed's arguments alike. --help
// after a bad value exits 0.
TEST(TimeCommand, ARefusalIsOneLineOnStandardErrorAndStatusTwo)
{
    // These runs start the program, so a scoped work directory holds any files they leave.
    ScopedWorkDir dir;
    // The runs cover a refusal by the reader, one found only while listing (a calibration that
    // uses up the delay), a seed with a newline, an unknown option before --help, a search with no
    // wish, and a bad PID after --sids.
    for (const std::vector<std::string>& arguments :
         {atWith({"--saw", "HQ"}), atWith({"--plan", "--calibrate", "624,0"}), std::vector<std::string>{"8705\n028b"},
          atWith({"--nearby", "--help"}), std::vector<std::string>{"--ids", "2027", "5000-6000"},
          std::vector<std::string>{"--sids", "25673", "3f6a"}}) {
        const std::string shown = shownArguments(arguments);
        const ClockRun run = runClock(arguments);
        EXPECT_EQ(run.exitStatus, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        // The program's line must be the library's reason with the prefix, so the two paths can't
        // drift apart.
        EXPECT_EQ(run.err, "tarvex-time: " + refusalOf(arguments) + "\n") << shown;
        // The only newline is the last character, so even the seed's embedded newline is escaped
        // rather than splitting the line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown;
    }
    // The negative calibration -2,-250 looks like an option but is taken as a value, and the run
    // succeeds.
    EXPECT_EQ(runClock(atWith({"--plan", "--calibrate", "-2,-250"})).exitStatus, 0);
    // Help after a bad value exits 0, not 2.
    EXPECT_EQ(runClock(atWith({"--checks", "0", "--help"})).exitStatus, 0);
}

// An output cut short by a file-size limit is reported as any other that cannot be written, where
// the limit's signal would kill the program without a word; a pipe whose reader has gone ends it
// quietly, as the other tools of a pipeline end. A moment's table of 3 MB is more than a pipe holds.
TEST(TimeCommand, AFileSizeLimitIsReportedAndAClosedPipeEndsQuietly)
{
    ScopedWorkDir dir;
    // The shell caps the size of files the command may write before it runs, so the large CSV of a
    // year is cut short.
    const ProgramRun limited = runProgram("", "ulimit -f 16;", tarvexTimeCommand("--csv 8705028b 2027"));
    // Status 3 marks an output that could not be written, apart from 1 (nothing listed) and 2
    // (refused).
    EXPECT_EQ(limited.exitStatus, 3);
    EXPECT_EQ(limited.errors, "tarvex-time: cannot write the output\n");
    // Part of the CSV was written before the limit stopped it, and less than a run without the
    // limit writes.
    EXPECT_GT(limited.output.size(), 0u);
    EXPECT_LT(limited.output.size(), runClock({"--csv", "8705028b", "2027"}).out.size());

    // head -1 reads one line and exits while the table is still being written. The inner braces
    // write tarvex-time's own exit status to time.status, since a pipeline's status would be that
    // of head.
    const ProgramRun piped = runProgram(
        "", "", "{ { " + tarvexTimeCommand("--csv --at 2027-01-21 05:57:57 624 --near 100,120") + "; echo $? > time.status; } | head -1; }");
    // Only the header line reaches head's output, and the program writes nothing to standard
    // error.
    EXPECT_EQ(piped.output, "seed,date,time,delay,delay_offset,second_offset,calls,tosses\n");
    EXPECT_EQ(piped.errors, "");
    // A closed pipe still ends with status 3, but quietly.
    EXPECT_EQ(readFile("time.status"), "3\n");
}

namespace {

// The CSV the ID search must write, by a brute force of the test's own: every seed of the range,
// its IDs from the checks' twister, the wishes tested as the rules say.
std::string bruteForceCsv(int year, int firstDelay, int lastDelay, const IdWishes& wishes)
{
    // The seeds are made as the program's seeds are: top byte, hour byte, and low 16 bits = delay
    // + year - 2000. For 2027 and delay 5000 that is 5027 = 0x13a3, as in seed 8c0913a3.
    std::string csv = "seed,hour,delay,tid,sid\n";
    // The longest row, 8 hex digits with an hour and three 5-digit numbers, fits well within 64
    // characters.
    char line[64];
    // Rows are produced with the delay outermost, then the top byte, then the hour. The search
    // must emit the same order to match byte for byte.
    for (int delay = firstDelay; delay <= lastDelay; ++delay) {
        for (std::uint32_t top = 0; top < 256; ++top) {
            // Only hours 0 to 23 are tried, as a seed's hour byte of 24 or more is refused (see
            // badCommands).
            for (std::uint32_t hour = 0; hour < 24; ++hour) {
                const std::uint32_t seed = top << 24 | hour << 16 | static_cast<std::uint32_t>(delay + year - 2000);
                const TrainerIds ids = newGameIds(seed);
                // An unset wish matches any ID, and a set one must match exactly.
                bool meets = (!wishes.trainerId || *wishes.trainerId == ids.trainerId) &&
                             (!wishes.secretId || *wishes.secretId == ids.secretId);
                // Every PID must be shiny for the seed to be kept. With no PIDs the loop doesn't
                // run and the ID wishes alone decide.
                for (const std::uint32_t pid : wishes.shinyPids) {
                    // Shiny means the trainer ID, the secret ID and the PID's high and low halves
                    // xor to less than 8.
                    meets = meets && (ids.trainerId ^ ids.secretId ^ (pid >> 16) ^ (pid & 0xFFFF)) < 8;
                }
                if (meets) {
                    // The hour and delay are written in decimal, and the seed in 8 lowercase
                    // hexadecimal digits.
                    std::snprintf(line, sizeof line, "%08x,%u,%d,%u,%u\n", seed, hour, delay, ids.trainerId, ids.secretId);
                    csv += line;
                }
            }
        }
    }
    return csv;
}

// Turns the wishes back into options in the order tid, sid, then one --shiny per PID. It takes the
// base arguments by value and appends to them.
std::vector<std::string> withWishes(std::vector<std::string> arguments, const IdWishes& wishes)
{
    if (wishes.trainerId) {
        arguments.insert(arguments.end(), {"--tid", std::to_string(*wishes.trainerId)});
    }
    if (wishes.secretId) {
        arguments.insert(arguments.end(), {"--sid", std::to_string(*wishes.secretId)});
    }
    // Eight hex digits and the terminating null fit in 16 bytes.
    char pid[16];
    for (const std::uint32_t p : wishes.shinyPids) {
        std::snprintf(pid, sizeof pid, "%08x", p);
        arguments.insert(arguments.end(), {"--shiny", pid});
    }
    return arguments;
}

} // namespace

TEST(TimeIds, TheSearchListsWhatABruteForceFinds)
{
    // The IDs of two seeds of the range, so that the ID wishes have hits.
    const TrainerIds first = newGameIds(0x8c0913a3), second = newGameIds(0x17050000u | (5002 + 27));
    // In the last case, a shiny for PID 0 needs the trainer ID xor the secret ID below 8. A shiny
    // for 0x100 needs that xor, flipped in bit 8, below 8. The two can't hold together.
    const IdWishes cases[] = {
        {first.trainerId, std::nullopt, {}},
        {std::nullopt, second.secretId, {}},
        {first.trainerId, first.secretId, {}},
        {std::nullopt, std::nullopt, {chosenPid}},
        {std::nullopt, std::nullopt, {chosenPid, chosenPid ^ 3u}},
        {first.trainerId, std::nullopt, {chosenPid}},
        {std::nullopt, std::nullopt, {0x00000000, 0x00000100}},  // never both: the header alone
    };
    ScopedWorkDir dir;
    for (const IdWishes& wishes : cases) {
        // Four delays, 256 top bytes and 24 hours make 24576 seeds for each case, few enough to
        // brute-force.
        const std::vector<std::string> arguments = withWishes({"--ids", "2027", "5000-5003", "--csv"}, wishes);
        const ClockRun run = runClock(arguments);
        const std::string expected = bruteForceCsv(2027, 5000, 5003, wishes);
        EXPECT_EQ(run.out, expected) << arguments.size();
        // Nothing was found when the only newline ends the header.
        const bool none = expected.find('\n') + 1 == expected.size();
        // An empty result exits 1 with the reason on standard error. A found one exits 0 with
        // nothing there.
        EXPECT_EQ(run.exitStatus, none ? 1 : 0);
        EXPECT_EQ(run.err, none ? "tarvex-time: no seed meets the wishes\n" : "");
    }
}

TEST(TimeIds, TheReadableSearchShowsTheCountTheWishesAndTwentyRows)
{
    ScopedWorkDir dir;
    // A readable search for one shiny PID over 101 delays, checked against its CSV twin.
    const ClockRun run = runClock({"--ids", "2027", "5000-5100", "--shiny", "3f6a3d8a"});
    EXPECT_EQ(run.exitStatus, 0);
    const std::string csv = runClock({"--ids", "2027", "5000-5100", "--shiny", "3f6a3d8a", "--csv"}).out;
    // The count in the sentence, 80, is what the CSV holds for the same search. The rows are
    // listed shortest delay first, as the brute force's delay-outermost order gives.
    std::string expected = "80 seeds of 2027 with delays 5000 to 5100 give IDs that make 3f6a3d8a shiny.\n"
                           "The first 20, shortest delays first:\n"
                           "  seed      hour  delay    tid    sid\n";
    // The same 20 rows as the CSV's first, laid out in columns.
    std::size_t at = csv.find('\n') + 1;
    // The first 20 CSV rows are parsed and laid out as the readable table's fixed-width columns.
    for (int row = 0; row < 20; ++row) {
        const std::size_t end = csv.find('\n', at);
        unsigned seed = 0, hour = 0, delay = 0, tid = 0, sid = 0;
        // ASSERT stops the test if a row doesn't hold five fields, before a bad offset is used.
        ASSERT_EQ(std::sscanf(csv.substr(at, end - at).c_str(), "%x,%u,%u,%u,%u", &seed, &hour, &delay, &tid, &sid), 5);
        char line[64];
        std::snprintf(line, sizeof line, "  %08x  %4u  %5u  %5u  %5u\n", seed, hour, delay, tid, sid);
        expected += line;
        at = end + 1;
    }
    // The trailer names the command for a seed's dates and times, and --csv for the full list of
    // 80.
    expected += "A seed's dates and times: tarvex-time SEED 2027, as tarvex-time 8c0913a3 2027\n"
                "All 80 seeds: the same command with --csv\n";
    EXPECT_EQ(run.out, expected);
    // Nothing found: the sentence says so, and the status is 1.
    const ClockRun none = runClock({"--ids", "2027", "5000-5000", "--tid", "1", "--sid", "1"});
    // Delay 5000 of 2027 spans 256 × 24 seeds, and none gives trainer ID 1 with secret ID 1. The
    // sentence names both wishes, and the run exits 1.
    EXPECT_EQ(none.out, "No seed of 2027 with delays 5000 to 5000 gives trainer ID 1 and secret ID 1.\n");
    EXPECT_EQ(none.exitStatus, 1);
}

TEST(TimeIds, ANewGamesTryShowsTheIdsAndFitsTheTrainerIdSeen)
{
    ScopedWorkDir dir;
    // --ids after a moment runs a new game's try on the moment's seed, 8c0913a3, instead of a
    // search.
    const std::vector<std::string> at = {"--at", "2027-01-22", "09:59:59", "5000", "--ids"};
    // Builds each run on a fresh copy of the try's arguments.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = at;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    };
    // The seed's hour byte 0x09 and low bits 0x13a3 = 5027 give the time's hour 9 and delay 5000
    // in 2027.
    EXPECT_EQ(runClock(at).out, "2027-01-22 09:59:59 with delay 5000 gives seed 8c0913a3.\n"
                                "A new game on it gives trainer ID 25134 and secret ID 24779.\n");
    // A reach of 1 delay and 0 seconds lists three seeds, one apart in their low bits, with their
    // offsets and the IDs each gives.
    EXPECT_EQ(runClock(with({"--near", "1,0", "--csv"})).out,
              "seed,date,time,delay,delay_offset,second_offset,tid,sid\n"
              "8c0913a2,2027-01-22,09:59:59,4999,-1,0,23971,9195\n"
              "8c0913a3,2027-01-22,09:59:59,5000,0,0,25134,24779\n"
              "8c0913a4,2027-01-22,09:59:59,5001,1,0,16649,30349\n");
    // The trainer card shows 16649: one delay late, and the calibration for the next plan.
    const ClockRun fit = runClock(with({"--saw-id", "16649", "--calibrate", "-2,100"}));
    EXPECT_EQ(fit.exitStatus, 0);
    // 33 seeds is 11 delays (−5 to +5) times 3 seconds (−1 to +1), the default reach.
    EXPECT_NE(fit.out.find("\n1 of the 33 seeds within 5 delays and 1 second of the plan gives the trainer ID\n16649 seen:\n"),
              std::string::npos) << fit.out;
    // 16649 comes from delay 5001, one delay late. The advised frames move from -2 to -1, and the
    // milliseconds stay at 100 because the second was right.
    EXPECT_NE(fit.out.find("\n     1    0  2027-01-22 09:59:59   5001  8c0913a4  16649  30349\n"
                           "You hit delay 5001 at 09:59:59: 1 delay late, on the second.\n"
                           "For the next plan: --calibrate -1,100\n"),
              std::string::npos) << fit.out;
    // The card shows the planned seed's 25134: the goal reached, and the IDs won.
    const ClockRun planned = runClock(with({"--saw-id", "25134"}));
    // With no --calibrate given, hitting the planned seed advises 0,0. The try also names the
    // secret ID that goes with the trainer ID seen.
    EXPECT_NE(planned.out.find("\nYou hit delay 5000 at 09:59:59: on the delay, on the second.\n"
                               "You hit the seed you planned: 8c0913a3.\n"
                               "Trainer ID 25134 and secret ID 24779 are yours.\n"
                               "For the next plan: --calibrate 0,0\n"),
              std::string::npos) << planned.out;
    // No fit: a wider reach to try, status 1; as CSV, the header and the reason.
    const ClockRun none = runClock(with({"--saw-id", "1"}));
    // No seed in the default reach gives ID 1. The suggested reach doubles it, from 5 delays and 1
    // second to 10 and 2.
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_NE(none.out.find("No seed within 5 delays and 1 second of the plan gives the trainer ID 1 seen.\n"
                            "Try a wider reach: --near 10,2.\n"),
              std::string::npos) << none.out;
    // CSV with no fit writes the header, and the reason goes to standard error.
    const ClockRun noneCsv = runClock(with({"--saw-id", "1", "--csv"}));
    EXPECT_EQ(noneCsv.out, "seed,date,time,delay,delay_offset,second_offset,tid,sid\n");
    EXPECT_EQ(noneCsv.err, "tarvex-time: no nearby seed gives the trainer ID seen\n");
}

TEST(TimeIds, TheSecretIdsOfOneShinyAndOfTwo)
{
    ScopedWorkDir dir;
    const ClockRun one = runClock({"--sids", "25673", "3f6a3d8a"});
    // 25673 = 0x6449, and the PID halves xor to 0x3f6a ^ 0x3d8a = 0x02e0. Together they give
    // 0x66a9 = 26281, and the secret IDs whose xor with that lies below 8 form the aligned block
    // 26280 to 26287.
    EXPECT_EQ(one.out, "26280\n26281\n26282\n26283\n26284\n26285\n26286\n26287\n");
    EXPECT_EQ(one.exitStatus, 0);
    // X ^ 6 for the second: the same block of 8, never fewer.
    EXPECT_EQ(runClock({"--sids", "25673", "3f6a3d8a", "0x3F6A3D8C"}).out, "26280\n26281\n26282\n26283\n26284\n26285\n26286\n26287\n");
    // 0x3F6A3D8C's halves xor to 0x02e6, which lies in the same block of 8 as 0x02e0, so adding it
    // keeps all eight. 3f6a3d86's halves give 0x02ec, which differs in bit 3, so no secret ID
    // suits both PIDs and the run exits 1.
    const ClockRun none = runClock({"--sids", "25673", "3f6a3d8a", "3f6a3d86"});
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_EQ(none.err, "tarvex-time: no secret ID makes every PID shiny for trainer ID 25673\n");
}

TEST(TimeIds, EveryReadableFormStaysWithinEightyColumns)
{
    // The widest readable forms of the ID modes: many PIDs with the largest IDs, the last delays
    // of 2000, the widest reach, and the extreme calibration.
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"--ids", "2027", "5000-5100", "--shiny", "3f6a3d8a"},
        {"--ids", "2027", "5000-5100", "--shiny", "3f6a3d8a", "--shiny", "3f6a3d8b", "--shiny", "3f6a3d8c", "--tid",
         "65535", "--sid", "65535"},
        {"--ids", "2000", "65530-65535", "--shiny", "3f6a3d8a", "--tid", "25673"},
        {"--at", "2027-01-22", "09:59:59", "5000", "--ids", "--near", "100,120"},
        {"--at", "2027-01-22", "09:59:59", "5000", "--ids", "--saw-id", "65535", "--near", "100,120", "--plan"},
        {"--at", "2027-01-22", "09:59:59", "5000", "--ids", "--saw-id", "25134", "--plan", "--calibrate", "-65535,-3600000"},
    };
    ScopedWorkDir dir;
    for (const std::vector<std::string>& arguments : runs) {
        const ClockRun run = runClock(arguments);
        // Status at most 1: each run lists something or says nothing fits, and none is refused.
        EXPECT_LE(run.exitStatus, 1) << arguments[0] << ": " << run.err;
        EXPECT_LE(longestLine(run.out), 80u) << arguments[0] << ":\n" << run.out.substr(0, 2000);
    }
}


namespace {

// The CSV lines of the secret IDs a trainer ID leaves over years first..last with delays
// firstDelay..lastDelay, from the ID search's CSV of the first year over the delays and the span
// of the years: each seed a game of every year in which its delay falls within the range, the
// lines by secret ID and then in the search's order.
std::string startedCsvFromSearch(int first, int last, int firstDelay, int lastDelay, const std::string& trainerId)
{
    // A seed's low bits are the delay plus the year's offset, so delay d in year first + k matches
    // delay d + k in year first. To cover lastDelay in the last year, the search runs up to
    // lastDelay + (last − first). For 2025 to 2028 with 5000 to 5100, that is 5000 to 5103 in
    // 2025.
    const std::string search =
        listingOf({"--csv", "--ids", std::to_string(first), std::to_string(firstDelay) + "-" + std::to_string(lastDelay + last - first),
                   "--tid", trainerId})
            .out;
    std::vector<std::pair<unsigned, std::string>> lines;
    // Skips the header and parses one data row at a time, up to the end of the search's output.
    std::size_t at = search.find('\n') + 1;
    while (at < search.size()) {
        const std::size_t end = search.find('\n', at);
        unsigned seed = 0, hour = 0, delay = 0, tid = 0, sid = 0;
        EXPECT_EQ(std::sscanf(search.substr(at, end - at).c_str(), "%x,%u,%u,%u,%u", &seed, &hour, &delay, &tid, &sid), 5);
        for (int year = first; year <= last; ++year) {
            // The same seed in a later year has a delay one less per year. For example, delay 5103
            // found for 2025 is 5100 in 2028.
            const int inYear = static_cast<int>(delay) - (year - first);
            // A seed is kept for each year in which its delay falls inside the given range, so one
            // seed can give several lines.
            if (inYear >= firstDelay && inYear <= lastDelay) {
                char line[64];
                // Columns are the secret ID, the seed, the year, the hour and that year's delay.
                std::snprintf(line, sizeof line, "%u,%08x,%d,%u,%d\n", sid, seed, year, hour, inYear);
                lines.emplace_back(sid, line);
            }
        }
        at = end + 1;
    }
    // The stable sort orders by secret ID only, so lines with equal IDs keep the search's order
    // and then year order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string csv = "sid,seed,year,hour,delay\n";
    for (const auto& line : lines) {
        csv += line.second;
    }
    return csv;
}

} // namespace

TEST(TimeIds, TheSecretIdsATrainerIdLeavesAreTheIdSearchsSeedsByYear)
{
    struct Case {
        int first, last, firstDelay, lastDelay;
    };
    // The third case reaches the last delays of the century. 65436 = 65535 − 99 is the most in
    // 2099, and the search of 2098 then runs to 65437 = 65535 − 98, the most that year allows.
    for (const Case& c : {Case{2027, 2027, 5000, 6000}, Case{2025, 2028, 5000, 5100}, Case{2098, 2099, 65400, 65436}}) {
        // A single year is given as YEAR, and a span as FIRST-LAST.
        const std::string years = c.first == c.last ? std::to_string(c.first) : std::to_string(c.first) + "-" + std::to_string(c.last);
        const TimeListing listed = listingOf({"--sids", "25134", "--started", years, "--delays",
                                              std::to_string(c.firstDelay) + "-" + std::to_string(c.lastDelay), "--csv"});
        EXPECT_EQ(listed.out, startedCsvFromSearch(c.first, c.last, c.firstDelay, c.lastDelay, "25134")) << years;
    }
    // The worked example: the planned new game's seed gives secret ID 24779 in 2027.
    const TimeListing example = listingOf({"--sids", "25134", "--started", "2027", "--delays", "5000-6000", "--csv"});
    // The new game's try above gave 8c0913a3 secret ID 24779 at hour 9, delay 5000 in 2027, and
    // the listing must show the same.
    EXPECT_NE(example.out.find("\n24779,8c0913a3,2027,9,5000\n"), std::string::npos);
    EXPECT_EQ(example.status, listedStatus);

    // A shiny keeps the secret IDs of its block of 8: one is left, with the delays 300 to 20000
    // of a year when none are given.
    EXPECT_EQ(listingOf({"--sids", "25134", "3f6a3d8a", "--started", "2027"}).out,
              "1 secret ID is left of the new games of 2027 with delays 300 to 20000 that give\n"
              "trainer ID 25134 and make 3f6a3d8a shiny:\n"
              "Secret ID 24779, from 1 seed:\n"
              "  8c0913a3, hour 9: delay 5000 in 2027\n");
    // None left: said, status 1; as CSV the header and the reason.
    const TimeListing none = listingOf({"--sids", "1", "--started", "2027", "--delays", "5000-5000"});
    // Nothing left exits with nothingListedStatus, and the sentence names the years, the delays
    // and the trainer ID.
    EXPECT_EQ(none.out, "No new game of 2027 with delays 5000 to 5000 gives trainer ID 1.\n");
    EXPECT_EQ(none.status, nothingListedStatus);
    // With 3f6a3d8a alone, 24779 is kept: 25134 = 0x622e, 24779 = 0x60cb, and their xor 0x02e5
    // with the halves' 0x02e0 is 5, below 8. 3f6a3d86 needs another block of 8, so no game is
    // left.
    const TimeListing noneCsv = listingOf({"--sids", "25134", "3f6a3d8a", "3f6a3d86", "--started", "2027", "--csv"});
    EXPECT_EQ(noneCsv.out, "sid,seed,year,hour,delay\n");
    EXPECT_EQ(noneCsv.status, nothingListedStatus);
    EXPECT_EQ(noneCsv.note, "no new game of the years and delays gives the trainer ID and makes every PID shiny");
    // The whole century within 80 columns.
    EXPECT_LE(longestLine(listingOf({"--sids", "65535", "--started", "2000-2099"}).out), 80u);
}
