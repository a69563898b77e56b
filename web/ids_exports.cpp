// The functions the page's worker calls for a new game's IDs: the ID search in slices, the
// nearby seeds of a new game's plan with their IDs, the fits of the trainer ID seen, and the
// secret IDs of the shinies owned. The same library functions as tarvex-time's --ids, --saw-id
// and --sids, and the same reasons for a value refused. One ID search at a time; every text goes
// back as JSON in the module's one reply buffer (export_reply.h).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/trainer_ids.h"
#include "clock/clock_arguments.h"
#include "clock/clock_text.h"
#include "clock/id_arguments.h"
#include "clock/id_fits.h"
#include "clock/hit_text.h"
#include "clock/id_search.h"
#include "clock/id_search_words.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"
#include "core/number_text.h"
#include "kernels/id_kernel.h"
#include "web/export_reply.h"
#include "web/json_writer.h"

namespace {

std::optional<IdSearch> search;

// A nearby seed's fields with the IDs of a new game on it, for its object.
void appendNearbyIds(std::string& out, const NearbySeed& row)
{
    const TrainerIds ids = newGameIds(row.seed);
    std::string text;
    appendJsonField(out, "seed", hex8Text(row.seed));
    appendDate(text, row.moment.date);
    appendJsonField(out, "date", text);
    text.clear();
    appendTimeOfDay(text, row.moment);
    appendJsonField(out, "time", text);
    appendJsonField(out, "delay", row.delay);
    appendJsonField(out, "delayOffset", row.delayOffset);
    appendJsonField(out, "secondOffset", row.secondOffset);
    appendJsonFlag(out, "planned", isPlanned(row));
    appendJsonField(out, "tid", ids.trainerId);
    appendJsonField(out, "sid", ids.secretId);
}

// A reach as typed, or `otherwise` for an empty one.
Checked<NearbyReach> reachOr(std::string_view text, NearbyReach otherwise)
{
    return text.empty() ? Checked<NearbyReach>{otherwise, {}} : checkReach(text);
}

// The page's field of each part of the search a refusal names.
const char* fieldOf(IdSearchField field)
{
    switch (field) {
    case IdSearchField::year:
        return "year";
    case IdSearchField::firstDelay:
        return "delay-min";
    case IdSearchField::lastDelay:
        return "delay-max";
    case IdSearchField::trainerId:
        return "tid";
    case IdSearchField::secretId:
        return "sid";
    case IdSearchField::shinyPid:
    case IdSearchField::wishes:
        return "pid";
    }
    return "pid";
}

// The search's fields as typed, read by the clock's one reading of a search (checkIdSearch): the
// year, the least and the most delay, the trainer ID ("" for none) and the PIDs to be shiny
// (separated by blanks or commas, "" for none).
IdSearchCheck readSearch(std::string_view yearText, std::string_view minText, std::string_view maxText,
                         std::string_view tidText, std::string_view pidsText)
{
    const std::string delays = std::string(minText) + "-" + std::string(maxText);
    IdSearchTexts texts{yearText, delays, std::nullopt, std::nullopt, pidTexts(pidsText)};
    if (!tidText.empty()) {
        texts.trainerId = tidText;
    }
    return checkIdSearch(texts);
}

} // namespace

// {"minDelay":5000,"defaultLastDelay":6000,"id":{"min":0,"max":65535},"seedsPerDelay":6144,
// "kernel":"simd128"}: the least delay guides ask of a new game and the range's default end, the
// values an ID takes, the seeds of one delay, and the ID kernel this module runs.
TARVEX_EXPORT const char* tarvex_ids_describe()
{
    return objectReply([](std::string& reply) {
        appendJsonField(reply, "minDelay", minNewGameDelay);
        appendJsonField(reply, "defaultLastDelay", defaultNewGameLastDelay);
        {
            const JsonObject id(reply, "id");
            appendJsonField(reply, "min", 0);
            appendJsonField(reply, "max", maxId);
        }
        appendJsonField(reply, "seedsPerDelay", idSeedsPerLow);
        appendJsonField(reply, "kernel", bestIdKernel().name);
    });
}

// Reads the search's fields (as readSearch says) without starting it: {"ok":true,"delays":N,
// "seeds":N}, or {"ok":false,"error":...,"field":...}, the field one of "year", "delay-min",
// "delay-max", "tid" and "pid".
TARVEX_EXPORT const char* tarvex_ids_check(const char* yearText, const char* minText, const char* maxText,
                                           const char* tidText, const char* pidsText)
{
    const IdSearchCheck read = readSearch(yearText, minText, maxText, tidText, pidsText);
    if (!read.request.value) {
        return failureReply(read.request.reason, fieldOf(read.field));
    }
    const IdSearchRange& range = read.request.value->range;
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "delays", range.lastDelay - range.firstDelay + 1);
        appendJsonField(reply, "seeds", static_cast<long long>(seedCount(range)));
    });
}

// The words of an ID search of the fields (as readSearch says) that found `found` seeds, written
// as `foundText` (the page groups numbers by thousands), in tarvex-time's words: {"ok":true,
// "words":"8,287 seeds of 2027 with delays 5000 to 16000 give IDs that make 3f6a3d8a shiny"} (no
// full stop), or the refusal of a field.
TARVEX_EXPORT const char* tarvex_ids_words(const char* yearText, const char* minText, const char* maxText,
                                           const char* tidText, const char* pidsText, int found,
                                           const char* foundText)
{
    const IdSearchCheck read = readSearch(yearText, minText, maxText, tidText, pidsText);
    if (!read.request.value) {
        return failureReply(read.request.reason, fieldOf(read.field));
    }
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "words", idSearchWords(read.request.value->range, read.request.value->wishes,
                                                      static_cast<std::size_t>(std::max(found, 0)), foundText));
    });
}

// Starts the ID search of the fields, replacing the last one: the same reply as tarvex_ids_check.
TARVEX_EXPORT const char* tarvex_ids_begin(const char* yearText, const char* minText, const char* maxText,
                                           const char* tidText, const char* pidsText)
{
    search.reset();
    const IdSearchCheck read = readSearch(yearText, minText, maxText, tidText, pidsText);
    if (!read.request.value) {
        return failureReply(read.request.reason, fieldOf(read.field));
    }
    search = startIdSearch(read.request.value->range, read.request.value->wishes, bestIdKernel());
    return tarvex_ids_check(yearText, minText, maxText, tidText, pidsText);
}

// Searches for about that many milliseconds, a delay at a time: 1 once the search has finished
// (or there is none), else 0.
TARVEX_EXPORT int tarvex_ids_continue(double milliseconds)
{
    if (!search) {
        return 1;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(milliseconds);
    while (!continueIdSearch(*search, 1)) {
        if (std::chrono::steady_clock::now() >= until) {
            return 0;
        }
    }
    return 1;
}

// The delays searched so far, and the seeds found so far.
TARVEX_EXPORT int tarvex_ids_delays_done()
{
    return search ? search->nextDelay - search->range.firstDelay : 0;
}
TARVEX_EXPORT int tarvex_ids_count() { return search ? static_cast<int>(search->found.size()) : 0; }

// The first `limit` seeds found so far, by delay, then seed: {"count":N,"rows":[{"seed","hour",
// "delay","tid","sid"},...]}, "count" all of them.
TARVEX_EXPORT const char* tarvex_ids_rows(int limit)
{
    return objectReply([&](std::string& reply) {
        appendJsonField(reply, "count", tarvex_ids_count());
        const JsonArray rows(reply, "rows");
        if (search) {
            const std::size_t shown = std::min(search->found.size(), static_cast<std::size_t>(std::max(limit, 0)));
            for (std::size_t i = 0; i < shown; ++i) {
                const IdSeed& seed = search->found[i];
                const JsonObject row(reply);
                appendJsonField(reply, "seed", hex8Text(seed.seed));
                appendJsonField(reply, "hour", seedHour(seed.seed));
                appendJsonField(reply, "delay", seed.delay);
                appendJsonField(reply, "tid", seed.ids.trainerId);
                appendJsonField(reply, "sid", seed.ids.secretId);
            }
        }
    });
}

TARVEX_EXPORT void tarvex_ids_cancel() { search.reset(); }

// The seeds within the reach ("DELAYS,SECONDS", "" for the moment alone) of a new game's planned
// moment and delay, with their IDs: {"ok":true,"seed":...,"rows":[{"seed","date","time","delay",
// "delayOffset","secondOffset","planned","tid","sid"},...]} in tarvex-time's order.
TARVEX_EXPORT const char* tarvex_ids_nearby(const char* dateText, const char* timeText, const char* delayText,
                                            const char* reachText)
{
    const Checked<PlannedMoment> planned = checkPlannedMoment(dateText, timeText, delayText);
    const Checked<NearbyReach> reach = reachOr(reachText, NearbyReach{});
    if (!planned.value || !reach.value) {
        return failureReply(planned.value ? reach.reason : planned.reason, planned.value ? "reach" : "plan");
    }
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "seed", hex8Text(clockSeed(planned.value->moment, planned.value->delay)));
        const JsonArray rows(reply, "rows");
        for (const NearbySeed& row : nearbySeeds(planned.value->moment, planned.value->delay, *reach.value)) {
            const JsonObject item(reply);
            appendNearbyIds(reply, row);
        }
    });
}

// The nearby seeds (reach "" for the saw's default) whose trainer ID is the one seen, with the
// calibration used ("FRAMES,MILLISECONDS", "" for none): {"ok":true,"trainerId","nearby",
// "reach","fits":[nearby seed with its IDs and "words"],"distinctSeeds","hit":<words or null>,
// "calibration":{"frames","milliseconds"} or null,"wider":{"delays","seconds"} or null}, as
// tarvex_clock_saw gives them for a Continue's checks.
TARVEX_EXPORT const char* tarvex_ids_seen(const char* dateText, const char* timeText, const char* delayText,
                                          const char* reachText, const char* tidText, const char* calibrationText)
{
    const Checked<PlannedMoment> planned = checkPlannedMoment(dateText, timeText, delayText);
    const Checked<NearbyReach> reach = reachOr(reachText, defaultSawReach);
    const Checked<std::uint16_t> tid = checkTrainerId(tidText);
    const Checked<Calibration> calibration =
        std::string_view(calibrationText).empty() ? Checked<Calibration>{Calibration{}, {}} : checkCalibration(calibrationText);
    if (!planned.value) {
        return failureReply(planned.reason, "plan");
    }
    if (!reach.value) {
        return failureReply(reach.reason, "reach");
    }
    if (!tid.value) {
        return failureReply(tid.reason, "tid-seen");
    }
    if (!calibration.value) {
        return failureReply(calibration.reason, "calibration");
    }
    const TrainerIdOutcome outcome = trainerIdOutcome(*planned.value, *reach.value, *tid.value, *calibration.value);
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "trainerId", outcome.trainerId);
        appendJsonField(reply, "nearby", static_cast<long long>(outcome.nearbyCount));
        appendReach(reply, "reach", outcome.reach);
        {
            const JsonArray fits(reply, "fits");
            for (const NearbySeed& fit : outcome.fits) {
                const JsonObject item(reply);
                appendNearbyIds(reply, fit);
                appendJsonField(reply, "words", offsetWords(fit));
            }
        }
        appendJsonField(reply, "distinctSeeds", outcome.distinctSeeds);
        appendHitAndWider(reply, outcome.hit, outcome.nextCalibration, outcome.wider, planned.value->moment.date);
    });
}

// The secret IDs that make every PID (separated by blanks, commas or line ends) shiny for the
// trainer ID: {"ok":true,"sids":[...]} ascending, possibly none; or {"ok":false,"error",
// "field":"sids-tid"|"sids-pids"}.
TARVEX_EXPORT const char* tarvex_ids_sids(const char* tidText, const char* pidsText)
{
    const Checked<std::uint16_t> tid = checkTrainerId(tidText);
    if (!tid.value) {
        return failureReply(tid.reason, "sids-tid");
    }
    const Checked<std::vector<std::uint32_t>> pids = checkPidList(pidsText);
    if (!pids.value) {
        return failureReply(pids.reason, "sids-pids");
    }
    return okReply([&](std::string& reply) {
        const JsonArray sids(reply, "sids");
        for (const std::uint16_t sid : shinySecretIds(*tid.value, *pids.value)) {
            appendJsonComma(reply);
            reply += std::to_string(sid);
        }
    });
}
