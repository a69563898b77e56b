// The values of the clock's tools as typed, each read one way, with the reason for a refusal.
#include "clock/clock_arguments.h"

#include "clock/check_text.h"
#include "core/quoted.h"

#include <array>
#include <string>
#include <utility>

namespace {

// Gives the value 0..15 of one hexadecimal digit in either case, or -1 for any other character,
// which parseSeed takes as a refusal.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string numberText(long long value) { return std::to_string(value); }

// Two numbers joined by one comma.
struct NumberPair {
    // Empty when its part is missing or out of its range.
    std::optional<int> first;
    std::optional<int> second;
};
// The text is split at the first comma only. A second comma stays in the second part, where
// parseWholeNumber refuses it. With no comma both numbers are empty, and the callers refuse the
// whole text.
NumberPair numberPair(std::string_view text, bool isSigned, int firstLeast, int firstMost, int secondLeast, int secondMost)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return {};
    }
    return NumberPair{parseWholeNumber(text.substr(0, comma), firstLeast, firstMost, isSigned),
                      parseWholeNumber(text.substr(comma + 1), secondLeast, secondMost, isSigned)};
}

// Three numbers of digits, the first `firstWidth` wide and the others 2, between separators:
// YYYY-MM-DD, HH:MM:SS. Nothing for any other shape.
std::optional<std::array<int, 3>> threeFields(std::string_view text, std::size_t firstWidth, char separator)
{
    // These are the starts of the second and third fields. With width 4 (YYYY-MM-DD) the
    // separators sit at 4 and 7, the fields start at 0, 5 and 8, and the text must be 10 long.
    // With width 2 (HH:MM:SS) the separators sit at 2 and 5, and the text must be 8 long.
    const std::size_t second = firstWidth + 1;
    const std::size_t third = second + 3;
    if (text.size() != third + 2 || text[second - 1] != separator || text[third - 1] != separator) {
        return std::nullopt;
    }
    std::array<int, 3> fields{};
    const std::array<std::size_t, 3> starts = {0, second, third};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The bound 0..9999 only keeps each field to its digits, and the callers check the real
        // ranges. Signs are refused, so "2027-+1-05" has no shape.
        const std::optional<int> field = parseWholeNumber(text.substr(starts[i], i == 0 ? firstWidth : 2), 0, 9999);
        if (!field) {
            return std::nullopt;
        }
        fields[i] = *field;
    }
    return fields;
}

// The range reads as "least to most" in refusals, e.g. range(-5, 5) gives "-5 to 5".
std::string range(int least, int most) { return numberText(least) + " to " + numberText(most); }

// Gives the game's letters in words followed by its checks' name in brackets, so checkSaw's
// refusals can name what each game accepts.
std::string gameInWords(GameKind game)
{
    std::string words = lettersInWords(game);
    words += " (";
    words += checksName(game);
    words += ')';
    return words;
}

} // namespace

std::optional<std::uint32_t> parseSeed(std::string_view text)
{
    // The prefix is dropped only when the whole text is 10 long. A "0x" with too few or too many
    // digits then fails the length test below instead of being read.
    if (text.size() == 10 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    // Exactly eight digits: "28b" or "0008705028b" is refused rather than padded or cut.
    if (text.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t seed = 0;
    for (const char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // Each digit shifts in four bits from the right, and eight digits fill the 32 bits
        // exactly: "8705028b" gives 0x8705028b.
        seed = seed << 4 | static_cast<std::uint32_t>(digit);
    }
    return seed;
}

std::optional<int> parseWholeNumber(std::string_view text, int least, int most, bool signAllowed)
{
    bool negative = false;
    // A lone "-" or "+" leaves the text empty and is refused just below.
    if (signAllowed && !text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Empty text is refused, so there is no implicit zero.
    if (text.empty()) {
        return std::nullopt;
    }
    // Stop as soon as the digits pass the bound: no overflow, however long the text.
    const long long limit = negative ? -static_cast<long long>(least) : most;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The digits are compared with the magnitude allowed for their sign: with least -500,
        // "-501" stops at 501 > 500; without a sign, they are compared with most. The stop happens
        // per digit, so a long run of digits never grows past the bound.
        if (value > limit) {
            return std::nullopt;
        }
    }
    const long long signedValue = negative ? -value : value;
    // The lower bound is tested on the signed value: with least 1, "0" passes the digit loop but
    // is refused here.
    if (signedValue < least) {
        return std::nullopt;
    }
    return static_cast<int>(signedValue);
}

// Unsigned digits only, between the clock's first and last years.
std::optional<int> parseYear(std::string_view text) { return parseWholeNumber(text, firstClockYear, lastClockYear); }

// There are two refusals in order: the shape of the text, then whether any clock hour can give the
// seed's hour byte.
Checked<std::uint32_t> checkSeed(std::string_view text)
{
    const std::optional<std::uint32_t> seed = parseSeed(text);
    if (!seed) {
        return refused<std::uint32_t>(quoted(text) + " is not a seed: give 8 hexadecimal digits, with or without 0x");
    }
    // hasClockHour is the check that parseSeed leaves out. The reason names the hour byte and
    // seedHourLimit, so the player sees why the seed is refused.
    if (!hasClockHour(*seed)) {
        return refused<std::uint32_t>("seed " + quoted(text) + " has hour byte " + numberText(seedHour(*seed)) +
                                      ": no clock gives an hour of " + numberText(seedHourLimit) + " or more");
    }
    return {seed, {}};
}

// Any failure, shape or range alike, gets the one reason naming the clock's years.
Checked<int> checkYear(std::string_view text)
{
    const std::optional<int> year = parseYear(text);
    if (!year) {
        return refused<int>(quoted(text) + " is not a year from " + range(firstClockYear, lastClockYear));
    }
    return {year, {}};
}

Checked<ClockDate> checkDate(std::string_view text)
{
    // The shape is checked first, then the year, month and day, each with its own reason, so the
    // first thing wrong is the one reported.
    const std::optional<std::array<int, 3>> fields = threeFields(text, 4, '-');
    if (!fields) {
        return refused<ClockDate>(quoted(text) + " is not a date: give YYYY-MM-DD");
    }
    const auto [year, month, day] = *fields;
    if (year < firstClockYear || year > lastClockYear) {
        return refused<ClockDate>(quoted(text) + " is outside the clock's years, " + range(firstClockYear, lastClockYear));
    }
    if (month < 1 || month > 12) {
        return refused<ClockDate>(quoted(text) + " is not a date: the month is 01 to 12");
    }
    // daysInMonth takes the year too, so the last day can follow the year as well as the month.
    const int days = daysInMonth(year, month);
    if (day < 1 || day > days) {
        // The first 7 characters are the YYYY-MM already accepted, naming the month whose days
        // were passed.
        return refused<ClockDate>(quoted(text) + " is not a date: " + std::string(text.substr(0, 7)) + " has days 01 to " +
                                  numberText(days));
    }
    return {ClockDate{year, month, day}, {}};
}

// The date is fully checked before the time is looked at, so a bad date is reported even when the
// time is also wrong.
Checked<ClockTime> checkMoment(std::string_view dateText, std::string_view timeText)
{
    const Checked<ClockDate> date = checkDate(dateText);
    if (!date.value) {
        return refused<ClockTime>(date.reason);
    }
    const std::optional<std::array<int, 3>> fields = threeFields(timeText, 2, ':');
    if (!fields) {
        return refused<ClockTime>(quoted(timeText) + " is not a time: give HH:MM:SS");
    }
    const auto [hour, minute, second] = *fields;
    // The hour is bounded by seedHourLimit, the same limit checkSeed applies to a seed's hour
    // byte.
    if (hour >= static_cast<int>(seedHourLimit)) {
        return refused<ClockTime>(quoted(timeText) + " is not a time: the hour is 00 to " + numberText(seedHourLimit - 1));
    }
    const ClockTime moment{*date.value, hour, minute, second};
    // isClockTime judges the rest. The refusal speaks of the minute and second only, since the
    // hour has already passed.
    if (!isClockTime(moment)) {
        return refused<ClockTime>(quoted(timeText) + " is not a time: the minute and the second are 00 to 59");
    }
    return {moment, {}};
}

Checked<std::uint16_t> checkDelay(std::string_view text, int year)
{
    // Parsing is bounded by the largest delay of any year, lastDelayOf(firstClockYear). The year's
    // own bound is checked next, and its refusal explains that the delay plus the years since
    // firstClockYear passes that largest bound.
    const int most = lastDelayOf(firstClockYear);
    const std::optional<int> delay = parseWholeNumber(text, 0, most);
    if (!delay) {
        return refused<std::uint16_t>(quoted(text) + " is not a delay: give a whole number from " + range(0, most));
    }
    if (*delay > lastDelayOf(year)) {
        return refused<std::uint16_t>("delay " + numberText(*delay) + " gives no seed in " + numberText(year) +
                                      ": with the year less " + numberText(firstClockYear) +
                                      " added it passes " + numberText(most) + ", so give at most " +
                                      numberText(lastDelayOf(year)));
    }
    return {static_cast<std::uint16_t>(*delay), {}};
}

// The delay's bound depends on the moment's year, so the delay is checked only after the moment is
// accepted.
Checked<PlannedMoment> checkPlannedMoment(std::string_view dateText, std::string_view timeText, std::string_view delayText)
{
    const Checked<ClockTime> moment = checkMoment(dateText, timeText);
    if (!moment.value) {
        return refused<PlannedMoment>(moment.reason);
    }
    // The year comes from the accepted moment, not from re-reading dateText.
    const Checked<std::uint16_t> delay = checkDelay(delayText, moment.value->date.year);
    if (!delay.value) {
        return refused<PlannedMoment>(delay.reason);
    }
    return {PlannedMoment{*moment.value, *delay.value}, {}};
}

Checked<GameKind> checkGame(std::string_view text)
{
    const std::optional<GameKind> game = gameOfCode(text);
    if (!game) {
        // The refusal lists both games, each with its code from gameCode and its name from
        // checksName.
        return refused<GameKind>(quoted(text) + " is not a game: give " + std::string(gameCode(GameKind::methodJ)) + " (" +
                                 std::string(checksName(GameKind::methodJ)) + ") or " +
                                 std::string(gameCode(GameKind::methodK)) + " (" +
                                 std::string(checksName(GameKind::methodK)) + ")");
    }
    return {game, {}};
}

// Bounded by minCheckCount and maxCheckCount, both ends reported in the refusal.
Checked<int> checkCheckCount(std::string_view text)
{
    const std::optional<int> count = parseWholeNumber(text, minCheckCount, maxCheckCount);
    if (!count) {
        return refused<int>(quoted(text) + " is not a number of checks: give " + range(minCheckCount, maxCheckCount));
    }
    return {count, {}};
}

// Unsigned, from no roamer up to maxRoamers.
Checked<int> checkRoamers(std::string_view text)
{
    const std::optional<int> roamers = parseWholeNumber(text, 0, maxRoamers);
    if (!roamers) {
        return refused<int>(quoted(text) + " is not a number of roamers: give " + range(0, maxRoamers));
    }
    return {roamers, {}};
}

// The request arrives as a copy and is returned changed, so a refused field leaves the caller's
// request as it was.
Checked<CheckRequest> checkCheckField(CheckRequest request, CheckField field, std::string_view text)
{
    // This lambda is shared by the three fields. On refusal it passes the reason on; otherwise it
    // stores the value into the copy's member, captured by reference, and returns the updated
    // copy.
    const auto into = [&](const auto& checked, auto& value) {
        if (!checked.value) {
            return refused<CheckRequest>(checked.reason);
        }
        value = *checked.value;
        return Checked<CheckRequest>{request, {}};
    };
    switch (field) {
    case CheckField::game:
        return into(checkGame(text), request.game);
    case CheckField::count:
        return into(checkCheckCount(text), request.count);
    case CheckField::roamers:
        return into(checkRoamers(text), request.roamers);
    }
    // Reached only for a CheckField outside the three cases, and returns the request unchanged.
    return {request, {}};
}

Checked<CheckRequest> checkCheckRequest(std::string_view gameText, std::string_view countText, std::string_view roamersText)
{
    // The request starts from a default CheckRequest, and each empty text keeps its field's
    // default.
    Checked<CheckRequest> request{CheckRequest{}, {}};
    const std::pair<CheckField, std::string_view> typed[] = {
        {CheckField::game, gameText}, {CheckField::count, countText}, {CheckField::roamers, roamersText}};
    for (const auto& [field, text] : typed) {
        if (!text.empty()) {
            // Each field is read into the request the previous one produced, in the order game,
            // count, roamers. At the first refusal the loop stops and returns that reason, so game
            // "x" with count "0" reports only the game.
            request = checkCheckField(*request.value, field, text);
            if (!request.value) {
                break;
            }
        }
    }
    return request;
}

Checked<NearbyReach> checkReach(std::string_view text)
{
    // An unsigned pair: "12,30" gives 12 delays and 30 seconds when each is within its maximum.
    const NumberPair pair = numberPair(text, false, 0, maxReachDelays, 0, maxReachSeconds);
    if (!pair.first || !pair.second) {
        return refused<NearbyReach>(quoted(text) + " is not a reach: give DELAYS,SECONDS, " +
                                    range(0, maxReachDelays) + " and " + range(0, maxReachSeconds));
    }
    return {NearbyReach{*pair.first, *pair.second}, {}};
}

// The checks run in a fixed order: unknown letters, mixed games, no letters, the asked game, then
// the count.
Checked<SawChecks> checkSaw(std::string_view text, std::optional<GameKind> game)
{
    SawChecks saw;
    std::optional<char> firstLetter;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char typed = text[at];
        // Any number of spaces and commas may sit anywhere, and they are skipped without counting
        // as checks.
        if (typed == ' ' || typed == ',') {
            continue;
        }
        // Only ASCII lowercase is raised to uppercase; every other byte is looked up as typed.
        const char letter = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
        const std::optional<GameKind> of = gameOfLetter(letter);
        if (!of) {
            // The whole character typed, not its first byte alone.
            return refused<SawChecks>(quoted(text) + " holds " + quoted(text.substr(at, characterLength(text, at))) +
                                      ", which no check shows: give " + gameInWords(GameKind::methodJ) + " or " +
                                      gameInWords(GameKind::methodK));
        }
        // The first letter fixes the game, and each later letter must belong to the same one, or
        // both games are named in the refusal.
        if (!firstLetter) {
            firstLetter = letter;
            saw.game = *of;
        } else if (*of != saw.game) {
            return refused<SawChecks>(quoted(text) + " mixes " + gameInWords(saw.game) + " and " + gameInWords(*of));
        }
        saw.letters += letter;
    }
    // An empty text, or one of only spaces and commas, reaches here with no letters.
    if (saw.letters.empty()) {
        return refused<SawChecks>(quoted(text) + " holds no check: give the letters the game showed");
    }
    // The asked game is compared only after every letter is read, so an unknown or mixed letter is
    // reported first.
    if (game && *game != saw.game) {
        return refused<SawChecks>(quoted(text) + " holds " + std::string(checksName(saw.game)) + ", but the game is " +
                                  std::string(gameCode(*game)) + ": give " + gameInWords(*game));
    }
    // Only letters count against maxCheckCount, since separators were skipped.
    if (saw.letters.size() > static_cast<std::size_t>(maxCheckCount)) {
        return refused<SawChecks>(quoted(text) + " holds " + numberText(static_cast<long long>(saw.letters.size())) +
                                  " checks: give " + range(minCheckCount, maxCheckCount));
    }
    return {saw, {}};
}

// The saw is read against the request's game when it has one; otherwise any one game's letters are
// accepted.
Checked<SawRequest> checkSawRequest(std::string_view text, const CheckRequest& checks)
{
    const Checked<SawChecks> saw = checkSaw(text, checks.game);
    if (!saw.value) {
        return refused<SawRequest>(saw.reason);
    }
    SawRequest request{*saw.value, checks};
    // When the request named no game, the saw's letters choose it; when it did, checkSaw has
    // already made the two agree.
    request.checks.game = saw.value->game;
    return {request, {}};
}

Checked<int> checkTargetFrame(std::string_view text, GameKind game, int roamers)
{
    // The lower bound depends on the game and the roamers, and gameWords repeats both in the
    // refusal so the player sees which first frame applied.
    const int first = firstTargetFrame(game, roamers);
    const std::optional<int> frame = parseWholeNumber(text, first, maxTargetFrame);
    if (!frame) {
        return refused<int>(quoted(text) + " is not a target frame: give " + range(first, maxTargetFrame) + " (" +
                            gameWords(game, roamers) + ")");
    }
    return {frame, {}};
}

Checked<SawChecks> checkHeard(std::string_view text, GameKind game)
{
    // Any game but methodK is refused whatever the text. methodK reads the letters through
    // checkSaw with its game fixed.
    if (game != GameKind::methodK) {
        return refused<SawChecks>(quoted(text) + " holds answers heard, which go with the K games: the J games show no"
                                                 " check of their frames");
    }
    return checkSaw(text, GameKind::methodK);
}

Checked<YearSpan> checkYearSpan(std::string_view text)
{
    // Without a dash, substr(0, npos) takes the whole text and the last year repeats it, so "2030"
    // gives 2030 to 2030. A second dash lands in the last part and fails as digits.
    const std::size_t dash = text.find('-');
    const std::string_view firstText = text.substr(0, dash);
    const std::string_view lastText = dash == std::string_view::npos ? firstText : text.substr(dash + 1);
    // The years are read loosely first, 0..9999, so a year of digits outside the clock gets the
    // range reason rather than the shape reason.
    const std::optional<int> first = parseWholeNumber(firstText, 0, 9999);
    const std::optional<int> last = parseWholeNumber(lastText, 0, 9999);
    if (!first || !last) {
        return refused<YearSpan>(quoted(text) + " is not a year or a range of years: give YEAR or FIRST-LAST");
    }
    for (const int year : {*first, *last}) {
        if (year < firstClockYear || year > lastClockYear) {
            return refused<YearSpan>(quoted(text) + " is outside the clock's years, " + range(firstClockYear, lastClockYear));
        }
    }
    // Checked last, so "2035-2030" is refused for its order only once both years are in range.
    if (*first > *last) {
        return refused<YearSpan>(quoted(text) + " is not a range of years: FIRST is after LAST");
    }
    return {YearSpan{*first, *last}, {}};
}

// Both halves are required, each within its own signed range.
Checked<Calibration> checkCalibration(std::string_view text)
{
    // This is the only signed reading: "-3,+40" gives -3 frames and 40 milliseconds when each is
    // within its maximum.
    const NumberPair pair = numberPair(text, true, -maxCalibrationFrames, maxCalibrationFrames,
                                       -maxCalibrationMilliseconds, maxCalibrationMilliseconds);
    if (!pair.first || !pair.second) {
        return refused<Calibration>(quoted(text) + " is not a calibration: give FRAMES,MILLISECONDS, " +
                                    range(-maxCalibrationFrames, maxCalibrationFrames) + " and " +
                                    range(-maxCalibrationMilliseconds, maxCalibrationMilliseconds));
    }
    return {Calibration{*pair.first, *pair.second}, {}};
}

// Unsigned milliseconds, up to maxMinimumFirstMs.
Checked<int> checkMinimumFirst(std::string_view text)
{
    const std::optional<int> minimum = parseWholeNumber(text, 0, maxMinimumFirstMs);
    if (!minimum) {
        return refused<int>(quoted(text) + " is not a least phase 1: give " + range(0, maxMinimumFirstMs) +
                            " milliseconds");
    }
    return {minimum, {}};
}
