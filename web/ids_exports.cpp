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
#include "clock/secret_id_text.h"
#include "clock/started_secret_ids.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"
#include "core/number_text.h"
#include "kernels/id_kernel.h"
#include "web/export_reply.h"
#include "web/json_writer.h"

namespace {

std::optional<IdSearch> search;
// The question of the secret IDs narrowed by the new game, while `search` answers it.
std::optional<SecretIdQuestion> startedQuestion;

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

// The page's field of each part of the secret IDs' question a refusal names.
const char* fieldOf(SecretIdField field)
{
    switch (field) {
    case SecretIdField::trainerId:
        return "sids-tid";
    case SecretIdField::shinyPid:
        return "sids-pids";
    case SecretIdField::years:
        return "sids-years";
    case SecretIdField::delays:
        return "sids-delays";
    }
    return "sids-tid";
}

// The secret IDs' question narrowed by the new game, as typed, read by the clock's one reading
// of it (checkSecretIdQuestion): the trainer ID, the PIDs (separated by blanks, commas or line
// ends, "" for none), the years and the delays ("" for the default).
SecretIdCheck readStartedQuestion(std::string_view tidText, std::string_view pidsText, std::string_view yearsText,
                                  std::string_view delaysText)
{
    SecretIdTexts texts{tidText, pidTexts(pidsText), yearsText, std::nullopt};
    if (!delaysText.empty()) {
        texts.delays = delaysText;
    }
    return checkSecretIdQuestion(texts);
}

// The question's games, and the one ID search that answers it.
const char* startedReply(const SecretIdQuestion& question)
{
    const IdSearchRange range = startedSearchRange(question.started);
    return okReply([&](std::string& reply) {
        {
            const JsonObject years(reply, "years");
            appendJsonField(reply, "first", question.started.years.first);
            appendJsonField(reply, "last", question.started.years.last);
        }
        appendJsonField(reply, "firstDelay", question.started.firstDelay);
        appendJsonField(reply, "lastDelay", question.started.lastDelay);
        {
            const JsonObject searched(reply, "search");
            appendJsonField(reply, "year", range.year);
            appendJsonField(reply, "firstDelay", range.firstDelay);
            appendJsonField(reply, "lastDelay", range.lastDelay);
        }
        appendJsonField(reply, "delays", range.lastDelay - range.firstDelay + 1);
        appendJsonField(reply, "seeds", static_cast<long long>(seedCount(range)));
    });
}

// The secret IDs found for the question, as tarvex_ids_started_found says.
const char* startedFoundReply(const SecretIdQuestion& question, const std::vector<StartedSecretId>& found, bool done)
{
    return okReply([&](std::string& reply) {
        appendJsonFlag(reply, "done", done);
        appendJsonField(reply, "words", startedSecretIdsWords(question, found));
        const JsonArray sids(reply, "sids");
        for (const StartedSecretId& secretId : found) {
            const JsonObject item(reply);
            appendJsonField(reply, "sid", secretId.secretId);
            appendJsonField(reply, "words", startedSecretIdWords(secretId));
            const JsonArray seeds(reply, "seeds");
            for (const StartedSeed& seed : secretId.seeds) {
                const JsonObject row(reply);
                appendJsonField(reply, "seed", hex8Text(seed.seed));
                appendJsonField(reply, "hour", seedHour(seed.seed));
                appendJsonField(reply, "firstYear", seed.years.first);
                appendJsonField(reply, "firstDelay", delayInYear(seed.seed, seed.years.first).value_or(0));
                appendJsonField(reply, "lastYear", seed.years.last);
                appendJsonField(reply, "lastDelay", delayInYear(seed.seed, seed.years.last).value_or(0));
                appendJsonField(reply, "words", startedSeedWords(seed));
            }
        }
    });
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
    startedQuestion.reset();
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

TARVEX_EXPORT void tarvex_ids_cancel()
{
    search.reset();
    startedQuestion.reset();
}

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
// "calibration":{"frames","milliseconds"} or null,"planned":<words or null>,"wider":
// {"delays","seconds"} or null,"idsWon":<words or null>}, as tarvex_clock_saw gives them for a
// Continue's checks, and with the planned seed hit the IDs won.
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
        if (const std::optional<std::string> won = idsWonWords(outcome.hit)) {
            appendJsonField(reply, "idsWon", *won);
        } else {
            appendJsonNull(reply, "idsWon");
        }
    });
}

// The secret IDs that make every PID (separated by blanks, commas or line ends) shiny for the
// trainer ID: {"ok":true,"sids":[...],"words":...} ascending, 8 or none, with what they say; or
// {"ok":false,"error","field":"sids-tid"|"sids-pids"}.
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
    const std::vector<std::uint16_t> secretIds = shinySecretIds(*tid.value, *pids.value);
    return okReply([&](std::string& reply) {
        {
            const JsonArray sids(reply, "sids");
            for (const std::uint16_t sid : secretIds) {
                appendJsonComma(reply);
                reply += std::to_string(sid);
            }
        }
        appendJsonField(reply, "words", shinySecretIdsWords(*tid.value, pids.value->size(), secretIds));
    });
}

// Reads the secret IDs' question narrowed by the new game: the trainer ID, the PIDs to be shiny
// ("" for none), the years ("YEAR" or "FIRST-LAST") and the delays ("MIN-MAX", "" for 300-20000),
// without searching: {"ok":true,"years":{"first","last"},"firstDelay","lastDelay","search":
// {"year","firstDelay","lastDelay"},"delays","seeds"}: the one ID search that answers it, its
// range (as tarvex_ids_begin takes one), delays and seeds; or {"ok":false,"error","field"}, the
// field one of "sids-tid", "sids-pids", "sids-years" and "sids-delays".
TARVEX_EXPORT const char* tarvex_ids_started_check(const char* tidText, const char* pidsText, const char* yearsText,
                                                   const char* delaysText)
{
    const SecretIdCheck read = readStartedQuestion(tidText, pidsText, yearsText, delaysText);
    return read.question.value ? startedReply(*read.question.value)
                               : failureReply(read.question.reason, fieldOf(read.field));
}

// Starts the one ID search of the question (as tarvex_ids_started_check reads it), replacing any
// search: the same reply. It runs as the ID search does, by tarvex_ids_continue, with
// tarvex_ids_delays_done, tarvex_ids_count and tarvex_ids_cancel; tarvex_ids_started_found gives
// what it found.
TARVEX_EXPORT const char* tarvex_ids_started_begin(const char* tidText, const char* pidsText, const char* yearsText,
                                                   const char* delaysText)
{
    search.reset();
    startedQuestion.reset();
    const SecretIdCheck read = readStartedQuestion(tidText, pidsText, yearsText, delaysText);
    if (!read.question.value) {
        return failureReply(read.question.reason, fieldOf(read.field));
    }
    startedQuestion = read.question.value;
    search = startIdSearch(startedSearchRange(startedQuestion->started), startedWishes(*startedQuestion), bestIdKernel());
    return startedReply(*startedQuestion);
}

// The secret IDs left so far by the search tarvex_ids_started_begin started, ascending:
// {"ok":true,"done","words","sids":[{"sid","words","seeds":[{"seed","hour","firstYear",
// "firstDelay","lastYear","lastDelay","words"}]}]}, each seed a new game of every year from the
// first to the last, its delay one less a year; every seed, however many (the readable form lists
// 20 a secret ID). {"ok":false,"error"} when no such search is under way.
TARVEX_EXPORT const char* tarvex_ids_started_found()
{
    if (!search || !startedQuestion) {
        return failureReply("no search of the secret IDs is under way");
    }
    return startedFoundReply(*startedQuestion, groupBySecretId(startedQuestion->started, search->found),
                             idSearchDone(*search));
}

// The same for a search run in parts elsewhere (each part an ID search, tarvex_ids_begin, of the
// range tarvex_ids_started_check gives as "search", a share of its delays): the question as typed
// and the seeds the parts found (8 hexadecimal digits each, separated by blanks, commas or line
// ends; those the question's search would not find are left out). "done" is true.
TARVEX_EXPORT const char* tarvex_ids_started_group(const char* tidText, const char* pidsText, const char* yearsText,
                                                   const char* delaysText, const char* seedsText)
{
    const SecretIdCheck read = readStartedQuestion(tidText, pidsText, yearsText, delaysText);
    if (!read.question.value) {
        return failureReply(read.question.reason, fieldOf(read.field));
    }
    const SecretIdQuestion& question = *read.question.value;
    std::vector<std::uint32_t> seeds;
    for (const std::string_view seedText : pidTexts(seedsText)) {  // separated as PIDs are
        const Checked<std::uint32_t> seed = checkSeed(seedText);
        if (!seed.value) {
            return failureReply(seed.reason, "sids-seeds");
        }
        seeds.push_back(*seed.value);
    }
    const std::vector<IdSeed> found = startedSeedsAmong(question, std::move(seeds));
    return startedFoundReply(question, groupBySecretId(question.started, found), true);
}
