// tarvex_describe: the facts the page reads from the module instead of writing them again. Its
// shape is written once, in doc/browser.md ("For scripts: the module's facts").
#include <limits>
#include <string>
#include <string_view>

#include "checks/game_checks.h"
#include "clock/check_text.h"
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
#include "web/export_reply.h"
#include "web/json_writer.h"
#include "web/web_search.h"

namespace {

// "key":{"first":1,"second":2}: an object of two numbers.
void appendPair(std::string& out, std::string_view key, std::string_view first, long long firstValue,
                std::string_view second, long long secondValue)
{
    // The object opens here with its key and closes when `object` goes out of scope at the end of
    // the function, so both numbers land inside its braces.
    const JsonObject object(out, key);
    appendJsonField(out, first, firstValue);
    appendJsonField(out, second, secondValue);
}

// "key":{"min":lowest,"max":highest}, both ends included.
void appendRange(std::string& out, std::string_view key, long long lowest, long long highest)
{
    appendPair(out, key, "min", lowest, "max", highest);
}

// "clock":{...}: the facts of the clock's tools that the page's plan, timer and checks need.
void appendClockFacts(std::string& out)
{
    // `clock` stays open for the whole function; the `games` array, declared later, is destroyed
    // first, so the array closes before the clock object does.
    const JsonObject clock(out, "clock");
    {
        // The braces around this object and the next close each one before the following key is
        // written; without them "roamers" and everything after it would nest inside "checks".
        const JsonObject checks(out, "checks");
        appendJsonField(out, "min", minCheckCount);
        appendJsonField(out, "max", maxCheckCount);
        appendJsonField(out, "default", defaultCheckCount);
    }
    {
        const JsonObject roamers(out, "roamers");
        appendJsonField(out, "max", maxRoamers);
    }
    appendReach(out, "reach", NearbyReach{maxReachDelays, maxReachSeconds});
    appendReach(out, "sawReach", defaultSawReach);
    appendPair(out, "calibration", "frames", maxCalibrationFrames, "milliseconds", maxCalibrationMilliseconds);
    appendPair(out, "minFirstMs", "default", defaultMinimumFirstMs, "max", maxMinimumFirstMs);
    // The console's frame rate goes out as two integers, so the page can form the exact ratio
    // itself.
    appendPair(out, "frameRate", "numerator", consoleFrameRateNumerator, "denominator", consoleFrameRateDenominator);
    const JsonArray games(out, "games");
    // One item per game kind, J then K; a checkColumns entry is added as "column" only to the item
    // of the game it belongs to.
    for (const GameKind game : {GameKind::methodJ, GameKind::methodK}) {
        const JsonObject item(out);
        appendJsonField(out, "code", gameCode(game));
        appendJsonField(out, "checks", checksName(game));
        appendJsonField(out, "check", checksName(game, true));
        appendJsonField(out, "letters", checkLetters(game));
        for (const CheckColumn& column : checkColumns) {
            if (column.game == game) {
                appendJsonField(out, "column", column.name);
            }
        }
    }
}

} // namespace

TARVEX_EXPORT const char* tarvex_describe()
{
    // The reply is written into the shared buffer and the returned pointer reads from it, so the
    // page must copy the text before calling another export that replies.
    return objectReply([](std::string& reply) {
        appendJsonField(reply, "version", TARVEX_VERSION);
        appendJsonStrings(reply, "natures", natureNames);
        appendJsonStrings(reply, "types", hiddenPowerTypeNames);
        appendJsonField(reply, "kernel", bestWindowKernel().name);
        appendJsonField(reply, "walkThreads", workerThreads());
        {
            const JsonArray engines(reply, "engines");
            for (const EngineName& engine : engineNames()) {
                // Each name is a bare array item, so appendJsonComma goes ahead of it to separate
                // it from the one before.
                appendJsonComma(reply);
                appendJsonString(reply, engine.name);
            }
        }
        appendRange(reply, "delays", defaultMinDelay, defaultMaxDelay);
        {
            const JsonObject ranges(reply, "ranges");
            appendRange(reply, "iv", 0, highestIv);
            // The upper end follows the type of the SearchCriteria field, so changing that type
            // changes the range the page accepts; a 16-bit unsigned field, for instance, gives
            // 65535.
            appendRange(reply, "id", 0, std::numeric_limits<decltype(SearchCriteria::trainerId)>::max());
            appendRange(reply, "hiddenPower", lowestHiddenPower, highestHiddenPower);
            appendRange(reply, "delay", lowestDelayAnswer, std::numeric_limits<decltype(SearchCriteria::minDelay)>::max());
            // The limit is exclusive while the range includes both ends, hence the minus one here
            // and for "hour"; a limit of 24 would give 0 to 23.
            appendRange(reply, "candidateDelay", 0, candidateDelayLimit - 1);
            appendRange(reply, "hour", 0, seedHourLimit - 1);
            appendRange(reply, "year", firstClockYear, lastClockYear);
            // Frame 1 is the first output after the seed; 0 is no frame.
            appendRange(reply, "frame", 1, std::numeric_limits<decltype(MethodFrames::methodOne)>::max());
        }
        appendJsonField(reply, "walkDots", dotPositions);
        appendJsonStrings(reply, "recordFields", matchRecordFields);
        appendClockFacts(reply);
    });
}
