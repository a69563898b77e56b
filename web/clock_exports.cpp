// The clock's functions that the page calls in the module: a seed's dates and times, the nearby
// seeds of a plan, the outcome of a try and the timer's plan, the same functions as tarvex-time's.
// Every value goes in as the player typed it and is read by the clock's one argument check; a
// refused one gives {"ok":false,"error":...} with the reason tarvex-time gives for it. Seeds go
// out as 8 lower-case hexadecimal digits, dates as "YYYY-MM-DD", times as "HH:MM:SS". Each reply
// is the one reply buffer (export_reply.h), as JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/game_checks.h"
#include "clock/check_text.h"
#include "clock/clock_arguments.h"
#include "core/number_text.h"
#include "core/quoted.h"
#include "clock/clock_report.h"
#include "clock/clock_text.h"
#include "clock/hit_text.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"
#include "clock/try_outcome.h"
#include "core/seed_layout.h"
#include "web/export_reply.h"
#include "web/json_writer.h"

namespace {

// The reason of the first value refused, or "" when every one holds.
template <typename... Values>
std::string firstRefusal(const Checked<Values>&... checked)
{
    std::string reason;
    ((reason.empty() && !checked.value ? void(reason = checked.reason) : void()), ...);
    return reason;
}

// "seed", "hour" and "delay" of the year (null when it has none); the delay.
std::optional<std::uint16_t> appendSeedFields(std::string& out, std::uint32_t seed, int year)
{
    appendJsonField(out, "seed", hex8Text(seed));
    appendJsonField(out, "hour", seedHour(seed));
    const std::optional<std::uint16_t> delay = delayInYear(seed, year);
    if (delay) {
        appendJsonField(out, "delay", *delay);
    } else {
        appendJsonNull(out, "delay");
    }
    return delay;
}

// "key":"<what append writes>", for strings that need no escaping (hexadecimal digits, dates,
// times, check letters): written in place, since the page redoes tables of thousands of rows.
template <typename Append>
void appendPlainField(std::string& out, std::string_view key, Append append)
{
    appendJsonKey(out, key);
    out += '"';
    append();
    out += '"';
}

// A nearby seed's fields, for its object: "seed","date","time","delay","delayOffset",
// "secondOffset","planned","calls","tosses" (each "" when the request leaves its game out).
void appendNearbyFields(std::string& out, const NearbySeed& row, const CheckRequest& checks)
{
    appendPlainField(out, "seed", [&] { out += hex8Text(row.seed); });
    appendPlainField(out, "date", [&] { appendDate(out, row.moment.date); });
    appendPlainField(out, "time", [&] { appendTimeOfDay(out, row.moment); });
    appendJsonField(out, "delay", row.delay);
    appendJsonField(out, "delayOffset", row.delayOffset);
    appendJsonField(out, "secondOffset", row.secondOffset);
    appendJsonFlag(out, "planned", isPlanned(row));
    for (const CheckColumn& column : checkColumns) {
        appendPlainField(out, column.name, [&] { appendRequestedChecks(out, column.game, row.seed, checks); });
    }
}

// A reach, or `otherwise` when none is typed.
Checked<NearbyReach> reachOr(std::string_view text, NearbyReach otherwise)
{
    return text.empty() ? Checked<NearbyReach>{otherwise, {}} : checkReach(text);
}

Checked<Calibration> calibrationOr(std::string_view text)
{
    return text.empty() ? Checked<Calibration>{Calibration{}, {}} : checkCalibration(text);
}

} // namespace

// What tarvex-time lists for a seed (8 hexadecimal digits, with or without 0x) in a year
// (2000..2099): {"ok":true,"text":...}, or {"ok":false,"error":...} saying what is wrong.
TARVEX_EXPORT const char* tarvex_clock_report(const char* seedText, const char* yearText)
{
    const Checked<std::uint32_t> seed = checkSeed(seedText);
    const Checked<int> year = checkYear(yearText);
    if (const std::string reason = firstRefusal(seed, year); !reason.empty()) {
        return failureReply(reason);
    }
    return okReply([&](std::string& reply) { appendJsonField(reply, "text", clockReport(*seed.value, *year.value)); });
}

// One value of a plan as typed, read by the clock's one argument check: what is "seed", "year",
// "date", "time" (HH:MM:SS of any day), "game" or "roamers". {"ok":true}, or {"ok":false,
// "error":...} with the reason tarvex-time gives for it.
TARVEX_EXPORT const char* tarvex_clock_check(const char* whatText, const char* text)
{
    const std::string_view what = whatText;
    std::string reason;
    if (what == "seed") {
        reason = firstRefusal(checkSeed(text));
    } else if (what == "year") {
        reason = firstRefusal(checkYear(text));
    } else if (what == "date") {
        reason = firstRefusal(checkDate(text));
    } else if (what == "time") {
        reason = firstRefusal(checkMoment(formatDate(ClockDate{}), text));
    } else if (what == "game") {
        reason = firstRefusal(checkGame(text));
    } else if (what == "roamers") {
        reason = firstRefusal(checkRoamers(text));
    } else {
        reason = quoted(what) + " is no value of a plan";
    }
    return reason.empty() ? okReply() : failureReply(reason);
}

// The delay that gives the seed in the year, as tarvex_clock_dates gives it, for the page's table
// of matches (a call per row, no text): -1 when the year (2000..2099) has none, or for another year.
TARVEX_EXPORT int tarvex_clock_delay_in_year(std::uint32_t seed, int year)
{
    if (year < firstClockYear || year > lastClockYear) {
        return -1;
    }
    const std::optional<std::uint16_t> delay = delayInYear(seed, year);
    return delay ? int{*delay} : -1;
}

// The dates of the year that give the seed: {"ok":true,"seed","year","hour","delay",
// "dates":[{"date","sum"}]}, each date with the minute + second its times share (the times are
// every minute:second with that sum, as tarvex_clock_times lists them); with no delay in that
// year, "delay":null, "dates":[] and "note" saying why.
TARVEX_EXPORT const char* tarvex_clock_dates(const char* seedText, const char* yearText)
{
    const Checked<std::uint32_t> seed = checkSeed(seedText);
    const Checked<int> year = checkYear(yearText);
    if (const std::string reason = firstRefusal(seed, year); !reason.empty()) {
        return failureReply(reason);
    }
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "year", *year.value);
        const std::optional<std::uint16_t> delay = appendSeedFields(reply, *seed.value, *year.value);
        {
            const JsonArray dates(reply, "dates");
            if (delay) {
                for (const DateSum& date : datesForTopByte(seedTopByte(*seed.value), *year.value)) {
                    const JsonObject item(reply);
                    appendJsonField(reply, "date", formatDate(date.date));
                    appendJsonField(reply, "sum", date.sum);
                }
            }
        }
        if (!listsAnyTime(*seed.value, *year.value)) {
            appendJsonField(reply, "note", nothingListedReason(*seed.value, *year.value));
        }
    });
}

// Every time of the date that gives the seed, in full: {"ok":true,"seed","date","hour","delay",
// "times":["HH:MM:SS",...]} by ascending minute; with none, "times":[] and "note" saying why
// ("delay" is null when the year has none).
TARVEX_EXPORT const char* tarvex_clock_times(const char* seedText, const char* dateText)
{
    const Checked<std::uint32_t> seed = checkSeed(seedText);
    const Checked<ClockDate> date = checkDate(dateText);
    if (const std::string reason = firstRefusal(seed, date); !reason.empty()) {
        return failureReply(reason);
    }
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "date", formatDate(*date.value));
        const std::optional<std::uint16_t> delay = appendSeedFields(reply, *seed.value, date.value->year);
        {
            const JsonArray times(reply, "times");
            const std::optional<int> sum = minuteSecondSumOn(*date.value, seedTopByte(*seed.value));
            if (delay && sum) {
                const auto hour = static_cast<int>(seedHour(*seed.value));
                for (int minute = firstMinuteOf(*sum); minute <= lastMinuteOf(*sum); ++minute) {
                    appendJsonComma(reply);
                    appendJsonString(reply, formatTimeOfDay(ClockTime{*date.value, hour, minute, *sum - minute}));
                }
            }
        }
        if (!listsAnyTime(*seed.value, *date.value)) {
            appendJsonField(reply, "note", nothingListedReason(*seed.value, *date.value));
        }
    });
}

// The seeds within the reach ("DELAYS,SECONDS"; "" for the moment alone) of the planned moment
// and delay, with their checks (game "", "j" or "k"; count and roamers "" for the defaults):
// {"ok":true,"seed":...,"reach":{"delays","seconds"},"wider":{"delays","seconds"} or null,
// "rows":[nearby seed, ...]} in tarvex-time's order, "seed" the planned one's, "wider" the reach
// to look at next (null when this one is the widest).
TARVEX_EXPORT const char* tarvex_clock_nearby(const char* dateText, const char* timeText, const char* delayText,
                                              const char* reachText, const char* gameText, const char* countText,
                                              const char* roamersText)
{
    const Checked<PlannedMoment> planned = checkPlannedMoment(dateText, timeText, delayText);
    const Checked<NearbyReach> reach = reachOr(reachText, NearbyReach{});
    const Checked<CheckRequest> checks = checkCheckRequest(gameText, countText, roamersText);
    if (const std::string reason = firstRefusal(planned, reach, checks); !reason.empty()) {
        return failureReply(reason);
    }
    const std::vector<NearbySeed> rows = nearbySeeds(planned.value->moment, planned.value->delay, *reach.value);
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "seed", hex8Text(clockSeed(planned.value->moment, planned.value->delay)));
        appendReach(reply, "reach", *reach.value);
        appendReachOrNull(reply, "wider", widerReach(*reach.value));
        const JsonArray rowArray(reply, "rows");
        for (const NearbySeed& row : rows) {
            const JsonObject item(reply);
            appendNearbyFields(reply, row, *checks.value);
        }
    });
}

// The outcome of a try (clock/try_outcome.h): the nearby seeds (reach "" for the saw's default)
// whose checks begin with what the player saw (the letters of one game; `gameText` "" takes the
// letters' game), with the calibration used ("FRAMES,MILLISECONDS", "" for none). Its shape is in
// doc/browser.md.
TARVEX_EXPORT const char* tarvex_clock_saw(const char* dateText, const char* timeText, const char* delayText,
                                           const char* reachText, const char* gameText, const char* countText,
                                           const char* roamersText, const char* sawText, const char* calibrationText)
{
    const Checked<PlannedMoment> planned = checkPlannedMoment(dateText, timeText, delayText);
    const Checked<NearbyReach> reach = reachOr(reachText, defaultSawReach);
    const Checked<CheckRequest> checks = checkCheckRequest(gameText, countText, roamersText);
    const Checked<SawRequest> saw = checkSawRequest(sawText, checks.value.value_or(CheckRequest{}));
    const Checked<Calibration> calibration = calibrationOr(calibrationText);
    if (const std::string reason = firstRefusal(planned, reach, checks, saw, calibration); !reason.empty()) {
        return failureReply(reason);
    }
    const TryOutcome outcome = tryOutcome(*planned.value, *reach.value, *saw.value, *calibration.value);

    return okReply([&](std::string& reply) {
        appendJsonField(reply, "game", gameCode(saw.value->saw.game));
        appendJsonField(reply, "letters", saw.value->saw.letters);
        appendJsonField(reply, "nearby", static_cast<long long>(outcome.nearbyCount));
        appendReach(reply, "reach", outcome.reach);
        {
            const JsonArray fits(reply, "fits");
            for (const NearbySeed& fit : outcome.fits.fits) {
                const JsonObject item(reply);
                appendNearbyFields(reply, fit, outcome.shown);
                appendJsonField(reply, "words", offsetWords(fit));
            }
        }
        appendJsonField(reply, "distinctSeeds", outcome.fits.distinctSeeds);
        if (outcome.fits.moreChecks) {
            appendJsonField(reply, "moreChecks", *outcome.fits.moreChecks);
        } else {
            appendJsonNull(reply, "moreChecks");
        }
        appendHitAndWider(reply, outcome.hit, outcome.nextCalibration, outcome.wider, planned.value->moment.date);
    });
}

// The timer's plan for the planned moment and delay, with the calibration ("FRAMES,MILLISECONDS",
// "" for none) and the least phase 1 ("" for the default): {"ok":true,"clock":"YYYY-MM-DD HH:MM",
// "minutesBefore","phase1Ms","phase2Ms"}, or the reason it cannot be planned.
TARVEX_EXPORT const char* tarvex_clock_plan(const char* dateText, const char* timeText, const char* delayText,
                                            const char* calibrationText, const char* minimumFirstText)
{
    const Checked<PlannedMoment> planned = checkPlannedMoment(dateText, timeText, delayText);
    const Checked<Calibration> calibration = calibrationOr(calibrationText);
    const std::string_view minimumText = minimumFirstText;
    const Checked<int> minimum =
        minimumText.empty() ? Checked<int>{defaultMinimumFirstMs, {}} : checkMinimumFirst(minimumText);
    if (const std::string reason = firstRefusal(planned, calibration, minimum); !reason.empty()) {
        return failureReply(reason);
    }
    const Checked<TimerPlan> plan =
        timerPlan(planned.value->moment, planned.value->delay, *calibration.value, *minimum.value);
    if (!plan.value) {
        return failureReply(plan.reason);
    }
    std::string clock;
    appendClockMinute(clock, plan.value->clock);
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "clock", clock);
        appendJsonField(reply, "minutesBefore", plan.value->minutesBefore);
        appendJsonField(reply, "phase1Ms", plan.value->phase1Ms);
        appendJsonField(reply, "phase2Ms", plan.value->phase2Ms);
    });
}
