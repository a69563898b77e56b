// The functions the page's worker calls in the WebAssembly module. One search at a time. Every
// text goes back in one buffer that stays valid until the next call that returns text: as JSON,
// except the console text and the error text, which go back as they are.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/game_checks.h"
#include "clock/check_text.h"
#include "clock/clock_arguments.h"
#include "clock/clock_report.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"
#include "core/filters.h"
#include "core/names.h"
#include "core/seed_layout.h"
#include "core/tarvex.h"
#include "core/version.h"
#include "engines/engine_overrides.h"
#include "engines/seed_schedule.h"
#include "engines/threads.h"
#include "kernels/window_kernel.h"
#include "results/criteria_line.h"
#include "web/json_string.h"
#include "web/web_search.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define TARVEX_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define TARVEX_EXPORT extern "C"
#endif

namespace {

WebSearch* current = nullptr;
std::string reply;

template <typename Names>
void appendJsonList(std::string& out, const Names& names)
{
    out += '[';
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        appendJsonString(out, names[i]);
    }
    out += ']';
}

// ,"name":value, after the fields before it.
void appendJsonField(std::string& out, const char* name, long long value)
{
    out += ",\"";
    out += name;
    out += "\":";
    out += std::to_string(value);
}

void appendJsonField(std::string& out, const char* name, std::string_view text)
{
    out += ",\"";
    out += name;
    out += "\":";
    appendJsonString(out, text);
}

void appendReachJson(std::string& out, const char* name, NearbyReach reach)
{
    out += ",\"";
    out += name;
    out += "\":{\"delays\":" + std::to_string(reach.delays) + ",\"seconds\":" + std::to_string(reach.seconds) + '}';
}

// "clock":{...}: the facts of the clock's tools that the page's plan, timer and checks need.
void appendClockFacts(std::string& out)
{
    out += ",\"clock\":{\"checks\":{\"min\":" + std::to_string(minCheckCount) + ",\"max\":" +
           std::to_string(maxCheckCount) + ",\"default\":" + std::to_string(defaultCheckCount) + '}';
    out += ",\"roamers\":{\"max\":" + std::to_string(maxRoamers) + '}';
    appendReachJson(out, "reach", NearbyReach{maxReachDelays, maxReachSeconds});
    appendReachJson(out, "sawReach", defaultSawReach);
    out += ",\"calibration\":{\"frames\":" + std::to_string(maxCalibrationFrames) +
           ",\"milliseconds\":" + std::to_string(maxCalibrationMilliseconds) + '}';
    out += ",\"minFirstMs\":{\"default\":" + std::to_string(defaultMinimumFirstMs) +
           ",\"max\":" + std::to_string(maxMinimumFirstMs) + '}';
    out += ",\"frameRate\":{\"numerator\":" + std::to_string(consoleFrameRateNumerator) +
           ",\"denominator\":" + std::to_string(consoleFrameRateDenominator) + '}';
    out += ",\"games\":[";
    for (const GameKind game : {GameKind::methodJ, GameKind::methodK}) {
        out += out.back() == '[' ? "{\"code\":" : ",{\"code\":";
        appendJsonString(out, gameCode(game));
        appendJsonField(out, "checks", checksName(game));
        appendJsonField(out, "check", checksName(game, true));
        appendJsonField(out, "letters", checkLetters(game));
        for (const CheckColumn& column : checkColumns) {
            if (column.game == game) {
                appendJsonField(out, "column", column.name);
            }
        }
        out += '}';
    }
    out += "]}";
}

const char* failure(std::string_view message)
{
    reply = "{\"ok\":false,\"error\":";
    appendJsonString(reply, message);
    reply += '}';
    return reply.c_str();
}

} // namespace

// {"version":"1.2","natures":[...],"types":[...],"kernel":"simd128","walkThreads":0,"engines":[...],
// "delays":{"min":595,"max":735},"ranges":{"iv":{"min":0,"max":31},...},"walkDots":64,
// "recordFields":[...],"clock":{...}}: the program's version, the names the selects offer, the
// window kernel this module runs, the fast walk's worker threads (0 without threads), the engines
// a search may be forced onto, the delays an empty answer stands for, the values each kind of
// field takes as typed (both ends included: "iv", "id", "hiddenPower" and "delay" answers of the
// dialogue, "candidateDelay" the low 16 bits a searched seed may have, "hour" of a seed a clock
// gives, "year" of tarvex-time's clock, "frame" of a match), the dots of a whole walk
// (tarvex_dots), the fields of each match record (tarvex_records) in their order, and the facts
// of the clock's tools: "clock":{"checks":{"min","max","default"},"roamers":{"max"},
// "reach":{"delays","seconds"} (the widest),"sawReach":{"delays","seconds"},
// "calibration":{"frames","milliseconds"} (each either way),"minFirstMs":{"default","max"},
// "frameRate":{"numerator","denominator"},"games":[{"code":"j","checks":"coin tosses","check":
// "coin toss","letters":"TH","column":"tosses"},{"code":"k",...,"letters":"EKP","column":"calls"}]}, each
// game's letters indexed by the value they stand for and "column" its checks' key in a nearby
// seed.
TARVEX_EXPORT const char* tarvex_describe()
{
    const auto appendRange = [](std::string_view name, long long lowest, long long highest) {
        reply += reply.back() == '{' ? "" : ",";
        appendJsonString(reply, name);
        reply += ":{\"min\":" + std::to_string(lowest) + ",\"max\":" + std::to_string(highest) + "}";
    };
    reply = "{\"version\":";
    appendJsonString(reply, TARVEX_VERSION);
    reply += ",\"natures\":";
    appendJsonList(reply, natureNames);
    reply += ",\"types\":";
    appendJsonList(reply, hiddenPowerTypeNames);
    reply += ",\"kernel\":";
    appendJsonString(reply, bestWindowKernel().name);
    reply += ",\"walkThreads\":" + std::to_string(walkWorkerThreads());
    reply += ",\"engines\":[";
    for (const EngineName& engine : engineNames()) {
        reply += reply.back() == '[' ? "" : ",";
        appendJsonString(reply, engine.name);
    }
    reply += "],\"delays\":{\"min\":" + std::to_string(defaultMinDelay) + ",\"max\":" +
             std::to_string(defaultMaxDelay) + "}";
    reply += ",\"ranges\":{";
    appendRange("iv", 0, highestIv);
    appendRange("id", 0, std::numeric_limits<decltype(SearchCriteria::trainerId)>::max());
    appendRange("hiddenPower", lowestHiddenPower, highestHiddenPower);
    appendRange("delay", lowestDelayAnswer, std::numeric_limits<decltype(SearchCriteria::minDelay)>::max());
    appendRange("candidateDelay", 0, candidateDelayLimit - 1);
    appendRange("hour", 0, seedHourLimit - 1);
    appendRange("year", firstClockYear, lastClockYear);
    // Frame 1 is the first output after the seed; 0 is no frame.
    appendRange("frame", 1, std::numeric_limits<decltype(MethodFrames::methodOne)>::max());
    reply += "},\"walkDots\":" + std::to_string(dotPositions);
    reply += ",\"recordFields\":";
    appendJsonList(reply, matchRecordFields);
    appendClockFacts(reply);
    reply += '}';
    return reply.c_str();
}

namespace {

const char* answersRead(const WebSearch& search)
{
    reply = "{\"ok\":true,\"criteriaLine\":";
    appendJsonString(reply, formatCriteriaLine(search.compiled.criteria));
    const SearchEstimate estimate = webSearchEstimate(search);
    reply += ",\"expectedMatches\":" + std::to_string(estimate.matches);
    reply += ",\"expectedTextBytes\":" + std::to_string(estimate.textBytes);
    reply += ",\"expectedCsvBytes\":" + std::to_string(estimate.csvBytes);
    reply += ",\"bigSearch\":";
    reply += estimate.big ? "true" : "false";
    reply += ",\"engine\":";
    appendJsonString(reply, webEngineName(search));
    reply += '}';
    return reply.c_str();
}

constexpr std::string_view notOnePass = "the answers do not make one pass of the dialogue";

} // namespace

// Reads the answers (one a line) as one pass of the dialogue, for the search that follows:
// {"ok":true,"criteriaLine":...,"expectedMatches":...,"expectedTextBytes":...,
// "expectedCsvBytes":...,"bigSearch":...,"engine":...}, or {"ok":false,"error":...}. The
// estimate is the console program's (search/search_estimate.h): a big search is one the console
// program warns of and the page asks about.
// Replaces the last search; the worker cancels one still under way before.
TARVEX_EXPORT const char* tarvex_read_answers(const char* answers)
{
    if (current != nullptr) {
        cancelWebSearch(*current);
        delete current;
    }
    current = new WebSearch;
    if (!readWebAnswers(*current, answers)) {
        delete current;
        current = nullptr;
        return failure(notOnePass);
    }
    return answersRead(*current);
}

// The same reply for answers read aside: the search under way, or the last one, is untouched.
TARVEX_EXPORT const char* tarvex_check_answers(const char* answers)
{
    WebSearch aside;
    return readWebAnswers(aside, answers) ? answersRead(aside) : failure(notOnePass);
}

// Starts the search of the last answers read with the engine the chooser picks, or with the
// engine named as TARVEX_ENGINE names them ("fast", ...) when `engine` is not empty: 1, or 0 when
// there are no answers or no such engine.
TARVEX_EXPORT int tarvex_begin_search(const char* engine)
{
    const std::optional<EngineKind> kind = webEngineNamed(engine);
    if (current == nullptr || !current->answered || (*engine != '\0' && !kind)) {
        return 0;
    }
    beginWebSearch(*current, kind);
    return 1;
}

// Runs the search for about that many milliseconds: 1 once it has finished, else 0.
TARVEX_EXPORT int tarvex_continue_search(double milliseconds)
{
    return current == nullptr || continueWebSearch(*current, milliseconds) ? 1 : 0;
}

// The dots handed out so far (64 for a whole walk) and the matches written so far.
TARVEX_EXPORT std::uint32_t tarvex_dots() { return current == nullptr ? 0 : current->run.dots; }
TARVEX_EXPORT std::uint32_t tarvex_match_count() { return current == nullptr ? 0 : current->run.matchCount; }

// The matches written so far as records of the fields that tarvex_describe lists, one after
// another: tarvex_match_count() of them, at this address until the search goes on or is replaced.
TARVEX_EXPORT const std::uint32_t* tarvex_records()
{
    return current == nullptr ? nullptr : current->records.data();
}

// Spreads.txt (0) and Spreads.csv (1) as written so far: their bytes, at this address until the
// search goes on or is replaced, and their sizes.
TARVEX_EXPORT const char* tarvex_file_data(int csv)
{
    const ResultBuffers* files = current == nullptr ? nullptr : &current->run.results;
    return files == nullptr ? nullptr : (csv != 0 ? files->csv : files->text).data();
}
TARVEX_EXPORT std::uint32_t tarvex_file_size(int csv)
{
    const ResultBuffers* files = current == nullptr ? nullptr : &current->run.results;
    return files == nullptr ? 0 : static_cast<std::uint32_t>((csv != 0 ? files->csv : files->text).size());
}

// What the console program shows for the pass: prompts, criteria line, dots and "Done!".
TARVEX_EXPORT const char* tarvex_console_text()
{
    reply = current == nullptr ? std::string() : current->console.str();
    return reply.c_str();
}

// What the console program writes on standard error for the same pass: the lines about the
// answers it set aside, the size of a big search, and the count line after "Done!" (which names
// the console's folder). Never a report of an incomplete file: the buffers are always whole.
TARVEX_EXPORT const char* tarvex_error_text()
{
    reply = current == nullptr ? std::string() : current->errors.str();
    return reply.c_str();
}

TARVEX_EXPORT void tarvex_cancel_search()
{
    if (current != nullptr) {
        cancelWebSearch(*current);
        delete current;
        current = nullptr;
    }
}

// ---- The clock's plan, checks and saw, for the page (the same functions as tarvex-time) ----
// Every value goes in as the player typed it and is read by the clock's one argument check; a
// refused one gives {"ok":false,"error":...} with the reason tarvex-time gives for it. Seeds go
// out as 8 lower-case hexadecimal digits, dates as "YYYY-MM-DD", times as "HH:MM:SS".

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
    appendJsonField(out, "seed", formatSeed(seed));
    appendJsonField(out, "hour", seedHour(seed));
    const std::optional<std::uint16_t> delay = delayInYear(seed, year);
    if (delay) {
        appendJsonField(out, "delay", *delay);
    } else {
        out += ",\"delay\":null";
    }
    return delay;
}

// A nearby seed as an object left open for more fields: {"seed","date","time","delay","delayOffset",
// "secondOffset","planned","calls","tosses" (each "" when the request leaves its game out).
// Its strings need no escaping (hexadecimal digits, dates, times, check letters), so they are
// written in place: the page redoes tables of thousands of rows.
void appendNearbyJson(std::string& out, const NearbySeed& row, const CheckRequest& checks)
{
    out += "{\"seed\":\"";
    out += formatSeed(row.seed);
    out += "\",\"date\":\"";
    appendDate(out, row.moment.date);
    out += "\",\"time\":\"";
    appendTimeOfDay(out, row.moment);
    out += '"';
    appendJsonField(out, "delay", row.delay);
    appendJsonField(out, "delayOffset", row.delayOffset);
    appendJsonField(out, "secondOffset", row.secondOffset);
    out += isPlanned(row) ? ",\"planned\":true" : ",\"planned\":false";
    for (const CheckColumn& column : checkColumns) {
        out += ",\"";
        out += column.name;
        out += "\":\"";
        appendRequestedChecks(out, column.game, row.seed, checks);
        out += '"';
    }
}

// The game ("", j or k: "" for both), the count ("": the default) and the roamers ("": 0).
Checked<CheckRequest> checkRequestOf(std::string_view gameText, std::string_view countText, std::string_view roamersText)
{
    CheckRequest request;
    if (!gameText.empty()) {
        const Checked<GameKind> game = checkGame(gameText);
        if (!game.value) {
            return refused<CheckRequest>(game.reason);
        }
        request.game = game.value;
    }
    if (!countText.empty()) {
        const Checked<int> count = checkCheckCount(countText);
        if (!count.value) {
            return refused<CheckRequest>(count.reason);
        }
        request.count = *count.value;
    }
    if (!roamersText.empty()) {
        const Checked<int> roamers = checkRoamers(roamersText);
        if (!roamers.value) {
            return refused<CheckRequest>(roamers.reason);
        }
        request.roamers = *roamers.value;
    }
    return {request, {}};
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
        return failure(reason);
    }
    reply = "{\"ok\":true,\"text\":";
    appendJsonString(reply, clockReport(*seed.value, *year.value));
    reply += '}';
    return reply.c_str();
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
    if (!reason.empty()) {
        return failure(reason);
    }
    reply = "{\"ok\":true}";
    return reply.c_str();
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
        return failure(reason);
    }
    reply = "{\"ok\":true";
    appendJsonField(reply, "year", *year.value);
    const std::optional<std::uint16_t> delay = appendSeedFields(reply, *seed.value, *year.value);
    reply += ",\"dates\":[";
    if (delay) {
        for (const DateSum& date : datesForTopByte(seedTopByte(*seed.value), *year.value)) {
            reply += reply.back() == '[' ? "{\"date\":" : ",{\"date\":";
            appendJsonString(reply, formatDate(date.date));
            appendJsonField(reply, "sum", date.sum);
            reply += '}';
        }
    }
    reply += ']';
    if (!listsAnyTime(*seed.value, *year.value)) {
        appendJsonField(reply, "note", nothingListedReason(*seed.value, *year.value));
    }
    reply += '}';
    return reply.c_str();
}

// Every time of the date that gives the seed, in full: {"ok":true,"seed","date","hour","delay",
// "times":["HH:MM:SS",...]} by ascending minute; with none, "times":[] and "note" saying why
// ("delay" is null when the year has none).
TARVEX_EXPORT const char* tarvex_clock_times(const char* seedText, const char* dateText)
{
    const Checked<std::uint32_t> seed = checkSeed(seedText);
    const Checked<ClockDate> date = checkDate(dateText);
    if (const std::string reason = firstRefusal(seed, date); !reason.empty()) {
        return failure(reason);
    }
    reply = "{\"ok\":true";
    appendJsonField(reply, "date", formatDate(*date.value));
    const std::optional<std::uint16_t> delay = appendSeedFields(reply, *seed.value, date.value->year);
    reply += ",\"times\":[";
    const std::optional<int> sum = minuteSecondSumOn(*date.value, seedTopByte(*seed.value));
    if (delay && sum) {
        const auto hour = static_cast<int>(seedHour(*seed.value));
        for (int minute = firstMinuteOf(*sum); minute <= lastMinuteOf(*sum); ++minute) {
            reply += reply.back() == '[' ? "" : ",";
            appendJsonString(reply, formatTimeOfDay(ClockTime{*date.value, hour, minute, *sum - minute}));
        }
    }
    reply += ']';
    if (!listsAnyTime(*seed.value, *date.value)) {
        appendJsonField(reply, "note", nothingListedReason(*seed.value, *date.value));
    }
    reply += '}';
    return reply.c_str();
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
    const Checked<CheckRequest> checks = checkRequestOf(gameText, countText, roamersText);
    if (const std::string reason = firstRefusal(planned, reach, checks); !reason.empty()) {
        return failure(reason);
    }
    const std::vector<NearbySeed> rows = nearbySeeds(planned.value->moment, planned.value->delay, *reach.value);
    reply = "{\"ok\":true";
    appendJsonField(reply, "seed", formatSeed(clockSeed(planned.value->moment, planned.value->delay)));
    appendReachJson(reply, "reach", *reach.value);
    if (const NearbyReach wider = widerReach(*reach.value); !(wider == *reach.value)) {
        appendReachJson(reply, "wider", wider);
    } else {
        reply += ",\"wider\":null";
    }
    reply += ",\"rows\":[";
    for (const NearbySeed& row : rows) {
        reply += reply.back() == '[' ? "" : ",";
        appendNearbyJson(reply, row, *checks.value);
        reply += '}';
    }
    reply += "]}";
    return reply.c_str();
}

// The nearby seeds (reach "" for the saw's default) whose checks begin with what the player saw
// (the letters of one game; `gameText` "" takes the letters' game), with the calibration used
// ("FRAMES,MILLISECONDS", "" for none): {"ok":true,"game":"j"|"k","letters":<the letters read,
// upper case, without separators>,"nearby":<seeds looked at>,
// "reach":{"delays","seconds"},"fits":[nearby seed with "words", ...],"distinctSeeds",
// "moreChecks":<number or null>,"hit":<words or null>,"calibration":{"frames","milliseconds"} or
// null,"wider":{"delays","seconds"} or null}. Each fit shows at least as many checks as the saw
// compared. "hit" and "calibration" (the next plan's) come with one fit alone, "wider" with none
// when the reach can grow.
TARVEX_EXPORT const char* tarvex_clock_saw(const char* dateText, const char* timeText, const char* delayText,
                                           const char* reachText, const char* gameText, const char* countText,
                                           const char* roamersText, const char* sawText, const char* calibrationText)
{
    const Checked<PlannedMoment> planned = checkPlannedMoment(dateText, timeText, delayText);
    const Checked<NearbyReach> reach = reachOr(reachText, defaultSawReach);
    const Checked<CheckRequest> checks = checkRequestOf(gameText, countText, roamersText);
    const Checked<SawChecks> saw = checkSaw(sawText, checks.value ? checks.value->game : std::nullopt);
    const Checked<Calibration> calibration = calibrationOr(calibrationText);
    if (const std::string reason = firstRefusal(planned, reach, checks, saw, calibration); !reason.empty()) {
        return failure(reason);
    }
    const std::vector<NearbySeed> nearby = nearbySeeds(planned.value->moment, planned.value->delay, *reach.value);
    const SawFits fits = sawFits(nearby, *saw.value, checks.value->roamers);
    CheckRequest shown = *checks.value;
    shown.game = saw.value->game;
    shown.count = std::max(shown.count, static_cast<int>(saw.value->letters.size()));

    reply = "{\"ok\":true";
    appendJsonField(reply, "game", gameCode(saw.value->game));
    appendJsonField(reply, "letters", saw.value->letters);
    appendJsonField(reply, "nearby", static_cast<long long>(nearby.size()));
    appendReachJson(reply, "reach", *reach.value);
    reply += ",\"fits\":[";
    for (const NearbySeed& fit : fits.fits) {
        reply += reply.back() == '[' ? "" : ",";
        appendNearbyJson(reply, fit, shown);
        appendJsonField(reply, "words", offsetWords(fit));
        reply += '}';
    }
    reply += ']';
    appendJsonField(reply, "distinctSeeds", fits.distinctSeeds);
    reply += fits.moreChecks ? ",\"moreChecks\":" + std::to_string(*fits.moreChecks) : ",\"moreChecks\":null";
    if (fits.fits.size() == 1) {
        const NearbySeed& fit = fits.fits.front();
        appendJsonField(reply, "hit", hitWords(fit, planned.value->moment.date));
        const Calibration next = calibrationAfter(*calibration.value, fit.delayOffset, fit.secondOffset);
        reply += ",\"calibration\":{\"frames\":" + std::to_string(next.frames) +
                 ",\"milliseconds\":" + std::to_string(next.milliseconds) + '}';
    } else {
        reply += ",\"hit\":null,\"calibration\":null";
    }
    const NearbyReach wider = widerReach(*reach.value);
    if (fits.fits.empty() && !(wider == *reach.value)) {
        appendReachJson(reply, "wider", wider);
    } else {
        reply += ",\"wider\":null";
    }
    reply += '}';
    return reply.c_str();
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
        return failure(reason);
    }
    const Checked<TimerPlan> plan =
        timerPlan(planned.value->moment, planned.value->delay, *calibration.value, *minimum.value);
    if (!plan.value) {
        return failure(plan.reason);
    }
    std::string clock;
    appendClockMinute(clock, plan.value->clock);
    reply = "{\"ok\":true";
    appendJsonField(reply, "clock", clock);
    appendJsonField(reply, "minutesBefore", plan.value->minutesBefore);
    appendJsonField(reply, "phase1Ms", plan.value->phase1Ms);
    appendJsonField(reply, "phase2Ms", plan.value->phase2Ms);
    reply += '}';
    return reply.c_str();
}
