// The listings of a new game's IDs: the search, the try and the secret IDs.
#include "time/ids_listing.h"

#include <algorithm>

#include "checks/trainer_ids.h"
#include "clock/clock_text.h"
#include "clock/id_fits.h"
#include "clock/hit_text.h"
#include "clock/id_search.h"
#include "clock/id_search_words.h"
#include "clock/nearby_seeds.h"
#include "clock/secret_id_text.h"
#include "clock/seed_clock.h"
#include "clock/started_secret_ids.h"
#include "core/number_text.h"
#include "time/moment_report.h"

namespace {

// Shorthand for badInputListing, so each failing check below can return in one line.
TimeListing badInput(std::string reason) { return badInputListing(std::move(reason)); }

// The count and the word that agrees with it: countOf(1, "seed ", "seeds ") gives "1 seed ",
// countOf(3, ...) gives "3 seeds ". Callers put a trailing blank in the words when more words
// follow.
std::string countOf(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// TID, two blanks, then SID, each padded to `width` columns, so with width 5 they line up under
// the "    tid    sid" labels that the tables print.
void appendIds(std::string& out, const TrainerIds& ids, std::size_t width)
{
    appendPadded(out, ids.trainerId, width);
    out += "  ";
    appendPadded(out, ids.secretId, width);
}

// Each field gets its own leading comma, so the IDs follow fields already written and end up as
// the last two CSV columns.
void appendCsvIds(std::string& out, const TrainerIds& ids)
{
    out += ',';
    out += std::to_string(ids.trainerId);
    out += ',';
    out += std::to_string(ids.secretId);
}

// The nearby seeds with their new games' IDs, readable: the row start, then TID and SID.
std::string idNearbyTable(const std::vector<NearbySeed>& rows)
{
    std::string text;
    appendNearbyLabels(text);
    // appendNearbyLabels ends without a line feed, so the ID labels continue its line: the
    // two-blank gap plus "tid" right-aligned in five columns gives "    tid", and the same again
    // for "sid".
    text += "    tid    sid\n";
    for (const NearbySeed& row : rows) {
        appendNearbyRowStart(text, row);
        text += "  ";
        // The IDs are worked out again from each row's seed rather than taken from the row.
        appendIds(text, newGameIds(row.seed), 5);
        text += '\n';
    }
    return text;
}

std::string idNearbyCsv(const std::vector<NearbySeed>& rows)
{
    // The header already ends in a line feed, so the rows follow it directly.
    std::string text(idNearbyCsvHeader);
    for (const NearbySeed& row : rows) {
        appendNearbyCsvStart(text, row);
        appendCsvIds(text, newGameIds(row.seed));
        text += '\n';
    }
    return text;
}

// The outcome of the trainer ID seen, in the words of a saw of checks (moment_report.h's).
std::string trainerIdReport(const TrainerIdOutcome& outcome, const ClockDate& plannedDate)
{
    std::string text;
    const std::string trainerId = "trainer ID " + std::to_string(outcome.trainerId);
    if (outcome.fits.empty()) {
        // With no fit, the outcome's wider reach, when there is one, is offered as the --near
        // arguments for the next try. Without one, the reach cannot grow, so the player is sent to
        // check the card and the year instead.
        std::string words = "No seed " + reachWords(outcome.reach) + " gives the " + trainerId + " seen";
        if (outcome.wider) {
            words += ". Try a wider reach: --near " + std::to_string(outcome.wider->delays) + "," +
                     std::to_string(outcome.wider->seconds) + ".";
        } else {
            words += ", even at the widest reach: check the trainer card and the year.";
        }
        appendWrapped(text, words);
        return text;
    }
    // For example, 2 fits among 15 seeds gives "2 of the 15 seeds within ... of the plan give the
    // trainer ID 1234 seen:". The blank that countOf's words carry separates the count from
    // reachWords.
    appendWrapped(text, std::to_string(outcome.fits.size()) + " of the " + countOf(outcome.nearbyCount, "seed ", "seeds ") +
                            reachWords(outcome.reach) + (outcome.fits.size() == 1 ? " gives the " : " give the ") +
                            trainerId + " seen:");
    text += nearbyTableKey;
    text += '\n';
    text += idNearbyTable(outcome.fits);
    // With a hit, the next calibration is read without a check, so an outcome that has a hit must
    // also carry one.
    if (outcome.hit) {
        appendWrapped(text, hitWords(*outcome.hit, plannedDate) + ".");
        // The planned-hit and won-IDs lines come in that order, and each is printed only when
        // present.
        for (const std::optional<std::string>& goal : {plannedHitWords(outcome.hit), idsWonWords(outcome.hit)}) {
            if (goal) {
                appendWrapped(text, *goal);
            }
        }
        text += "For the next plan: --calibrate " + std::to_string(outcome.nextCalibration->frames) + "," +
                std::to_string(outcome.nextCalibration->milliseconds) + "\n";
    } else if (outcome.distinctSeeds == 1) {
        appendWrapped(text, "They are all seed " + hex8Text(outcome.fits.front().seed) +
                                ": no trainer ID tells them apart, and the try was one of them.");
    } else {
        appendWrapped(text, "The trainer ID does not tell them apart, and the game shows no other ID: time the"
                            " next try as planned.");
    }
    return text;
}

} // namespace

TimeListing listIdSearch(const IdSearchCommand& command)
{
    const IdSearchRange& range = command.search.range;
    const IdWishes& wishes = command.search.wishes;
    const std::vector<IdSeed> found = searchIds(range, wishes);
    // Both the CSV and the readable form take status 1 when no seed meets the wishes.
    const int status = found.empty() ? nothingListedStatus : listedStatus;
    if (command.csv) {
        std::string text(idSearchCsvHeader);
        // Each line is at most about 30 bytes: 8 hex digits, 2 for the hour, up to 5 each for
        // delay, TID and SID, four commas and the line feed.
        text.reserve(text.size() + found.size() * 30);
        for (const IdSeed& seed : found) {
            text += hex8Text(seed.seed) + ',' + std::to_string(seedHour(seed.seed)) + ',' + std::to_string(seed.delay);
            appendCsvIds(text, seed.ids);
            text += '\n';
        }
        // With no seed, the CSV is the header alone with status 1, and the note goes to standard
        // error after it.
        return TimeListing{status, std::move(text), found.empty() ? "no seed meets the wishes" : ""};
    }
    std::string text;
    appendWrapped(text, idSearchWords(range, wishes, found.size(), std::to_string(found.size())) + ".");
    if (found.empty()) {
        // An empty search prints only its sentence, with status 1 and no note.
        return TimeListing{status, std::move(text), {}};
    }
    // At most idSearchShownRows rows are shown. For example, 57 seeds found shows 20 and says "The
    // first 20"; 7 found shows all 7.
    const std::size_t shown = std::min(found.size(), idSearchShownRows);
    text += shown < found.size() ? "The first " + std::to_string(shown) + ", shortest delays first:\n"
                                 : std::string("Shortest delays first:\n");
    // The labels follow the row layout: the 8-digit seed, hour right-aligned in 4, delay in 5,
    // then TID and SID in 5 each, with two blanks between columns.
    text += "  seed      hour  delay    tid    sid\n";
    for (std::size_t i = 0; i < shown; ++i) {
        const IdSeed& seed = found[i];
        text += "  " + hex8Text(seed.seed) + "  ";
        appendPadded(text, seedHour(seed.seed), 4);
        text += "  ";
        appendPadded(text, seed.delay, 5);
        text += "  ";
        appendIds(text, seed.ids, 5);
        text += '\n';
    }
    const std::string year = std::to_string(range.year);
    // The example command uses the first seed found, which heads the list as the one with the
    // shortest delay.
    text += "A seed's dates and times: tarvex-time SEED " + year + ", as tarvex-time " + hex8Text(found.front().seed) +
            " " + year + "\n";
    if (shown < found.size()) {
        text += "All " + std::to_string(found.size()) + " seeds: the same command with --csv\n";
    }
    return TimeListing{status, std::move(text), {}};
}

TimeListing listNewGameTry(const NewGameTryCommand& command)
{
    const PlannedTry& tried = command.moment;
    const ClockTime& moment = tried.planned.moment;
    const std::uint16_t delay = tried.planned.delay;
    // The plan is checked before anything is listed, so a bad plan gives bad input with no output
    // at all.
    const Checked<std::optional<TimerPlan>> planned = commandPlan(tried);
    if (!planned.value) {
        return badInput(planned.reason);
    }
    const std::optional<TimerPlan>& plan = *planned.value;
    if (command.sawTrainerId) {
        // Without --near, the reach to search for the trainer ID seen is defaultSawReach.
        const TrainerIdOutcome outcome = trainerIdOutcome(tried.planned, tried.near.value_or(defaultSawReach),
                                                          *command.sawTrainerId, tried.calibration);
        const int status = outcome.fits.empty() ? nothingListedStatus : listedStatus;
        if (tried.csv) {
            // The CSV of a saw lists only the fitting seeds, with no plan.
            return TimeListing{status, idNearbyCsv(outcome.fits),
                               outcome.fits.empty() ? "no nearby seed gives the trainer ID seen" : ""};
        }
        std::string text;
        appendMomentLine(text, moment, delay);
        text += trainerIdReport(outcome, moment.date);
        if (plan) {
            // When the plan after the try fails, its reason turns the whole listing into bad
            // input, and the text built so far is dropped.
            if (std::string reason = appendPlanAfterTry(text, tried, *plan, outcome.nextCalibration); !reason.empty()) {
                return badInput(std::move(reason));
            }
        }
        return TimeListing{status, std::move(text), {}};
    }
    if (tried.csv) {
        return TimeListing{listedStatus,
                           plan ? planCsv(*plan) : idNearbyCsv(nearbySeeds(moment, delay, tried.near.value_or(NearbyReach{}))),
                           {}};
    }
    std::string text;
    appendMomentLine(text, moment, delay);
    if (tried.near) {
        const std::vector<NearbySeed> rows = nearbySeeds(moment, delay, *tried.near);
        appendWrapped(text, countOf(rows.size(), "seed lies ", "seeds lie ") + reachWords(*tried.near) + ", with the IDs"
                            " of a new game:");
        text += nearbyTableKey;
        text += '\n';
        text += idNearbyTable(rows);
    } else {
        // Without --near, only the planned seed itself is shown, as one sentence.
        const TrainerIds ids = newGameIds(clockSeed(moment, delay));
        appendWrapped(text, "A new game on it gives trainer ID " + std::to_string(ids.trainerId) + " and secret ID " +
                                std::to_string(ids.secretId) + ".");
    }
    if (plan) {
        appendPlanReport(text, *plan, moment, tried.calibration);
    }
    return TimeListing{listedStatus, std::move(text), {}};
}

TimeListing listSecretIds(const SecretIdsCommand& command)
{
    std::string text;
    for (const std::uint16_t secretId : shinySecretIds(command.trainerId, command.pids)) {
        text += std::to_string(secretId) + "\n";
    }
    // An empty text means shinySecretIds gave no ID, so the output is empty with status 1 and a
    // note.
    if (text.empty()) {
        return TimeListing{nothingListedStatus, {}, "no secret ID makes every PID shiny for trainer ID " +
                                                        std::to_string(command.trainerId)};
    }
    return TimeListing{listedStatus, std::move(text), {}};
}

TimeListing listStartedSecretIds(const StartedSecretIdsCommand& command)
{
    const SecretIdQuestion& question = command.question;
    const std::vector<StartedSecretId> found = startedSecretIds(question);
    const int status = found.empty() ? nothingListedStatus : listedStatus;
    if (command.csv) {
        return TimeListing{status, startedSecretIdsCsv(found),
                           found.empty() ? "no new game of the years and delays gives the trainer ID" +
                                               std::string(question.shinyPids.empty() ? "" : " and makes every PID shiny")
                                         : ""};
    }
    return TimeListing{status, startedSecretIdsText(question, found), {}};
}
