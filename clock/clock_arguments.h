// The one reading of every value a player gives the clock's tools, on tarvex-time's command line
// or in the page's fields: the value, or the reason it is refused. A reason is one line that
// quotes what was typed (core/quoted.h) and says what to give instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checks/game_checks.h"
#include "clock/checked.h"
#include "clock/frames_to_target.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"

// The text readings under every check below, and under the readers beside them: the value, or
// nothing.
// A seed as typed: exactly 8 hexadecimal digits in either case, after an optional 0x or 0X.
// Nothing for anything else (blanks, signs, other lengths). The hour byte is not checked.
std::optional<std::uint32_t> parseSeed(std::string_view text);

// A whole number as typed: decimal digits (leading zeros allowed), after a sign when
// `signAllowed`, from `least` to `most`. Nothing otherwise.
std::optional<int> parseWholeNumber(std::string_view text, int least, int most, bool signAllowed = false);

// A year as typed: decimal digits only, 2000..2099 (leading zeros allowed). Nothing otherwise.
std::optional<int> parseYear(std::string_view text);

// 8 hexadecimal digits, with or without 0x, whose hour byte a clock can show.
Checked<std::uint32_t> checkSeed(std::string_view text);
// firstClockYear..lastClockYear in decimal digits.
Checked<int> checkYear(std::string_view text);
// YYYY-MM-DD, a day of a clock year.
Checked<ClockDate> checkDate(std::string_view text);
// The date as checkDate reads it, and HH:MM:SS of a clock's day.
Checked<ClockTime> checkMoment(std::string_view dateText, std::string_view timeText);
// A delay in decimal digits, 0..lastDelayOf(year).
Checked<std::uint16_t> checkDelay(std::string_view text, int year);
// A planned moment and the delay to time: checkMoment, then checkDelay in the moment's year.
struct PlannedMoment {
    ClockTime moment;
    std::uint16_t delay = 0;
};
Checked<PlannedMoment> checkPlannedMoment(std::string_view dateText, std::string_view timeText, std::string_view delayText);
// j or k, either case.
Checked<GameKind> checkGame(std::string_view text);
// minCheckCount..maxCheckCount.
Checked<int> checkCheckCount(std::string_view text);
// 0..maxRoamers.
Checked<int> checkRoamers(std::string_view text);
// One value of the checks a listing shows, as typed, into `request`: the game (checkGame), the
// count (checkCheckCount) or the roamers (checkRoamers). The request with it, or the reason.
enum class CheckField { game, count, roamers };
Checked<CheckRequest> checkCheckField(CheckRequest request, CheckField field, std::string_view text);
// The whole request from its three values as typed, in that order, each empty for its default
// (both games, defaultCheckCount, no roamer): the first refused one's reason.
Checked<CheckRequest> checkCheckRequest(std::string_view gameText, std::string_view countText, std::string_view roamersText);
// DELAYS,SECONDS: 0..maxReachDelays and 0..maxReachSeconds.
Checked<NearbyReach> checkReach(std::string_view text);
// The letters the game showed, in either case, spaces and commas ignored: 1..maxCheckCount
// letters of one game, and of `game` when it is given.
Checked<SawChecks> checkSaw(std::string_view text, std::optional<GameKind> game);
// The saw against the checks asked for: its letters of the request's game when the request names
// one; the request then names the saw's game, whichever named it first.
struct SawRequest {
    SawChecks saw;
    CheckRequest checks;  // checks.game is saw.game
};
Checked<SawRequest> checkSawRequest(std::string_view text, const CheckRequest& checks);
// A target frame in decimal digits, firstTargetFrame(game, roamers)..maxTargetFrame: after the
// roamers' frames in the K games.
Checked<int> checkTargetFrame(std::string_view text, GameKind game, int roamers);
// The answers heard on the way to a target of the game, as checkSaw reads letters: phone answers
// only, and only in the K games (the J games show no check of their frames).
Checked<SawChecks> checkHeard(std::string_view text, GameKind game);
// YEAR or FIRST-LAST, years of the clock with FIRST at most LAST: the years a new game may have
// been started in.
Checked<YearSpan> checkYearSpan(std::string_view text);
// FRAMES,MILLISECONDS, each whole and signed or not, within the calibration's ranges.
Checked<Calibration> checkCalibration(std::string_view text);
// 0..maxMinimumFirstMs milliseconds.
Checked<int> checkMinimumFirst(std::string_view text);
