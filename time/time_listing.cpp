// tarvex-time's listings, chosen from the command: a seed's dates and times, or a planned
// moment's seed, nearby seeds, fits and plan.
#include "time/time_listing.h"

#include <vector>

#include "clock/check_text.h"
#include "clock/clock_text.h"
#include "clock/clock_report.h"
#include "time/moment_report.h"
#include "clock/seed_clock.h"
#include "clock/try_outcome.h"
#include "time/ids_listing.h"
#include "time/spreads_listing.h"

namespace {

TimeListing badInput(std::string reason) { return badInputListing(std::move(reason)); }

// Status 1 when it lists nothing, with the note that says so when the output is a CSV (whose
// header alone says nothing).
TimeListing listing(std::string text, bool listed, bool csv, std::string why)
{
    if (listed) {
        return TimeListing{listedStatus, std::move(text), {}};
    }
    return TimeListing{nothingListedStatus, std::move(text), csv ? std::move(why) : std::string()};
}

bool listsSpreads(const TimeCommand& command) { return command.spreads.frames != 0; }

// --spreads: the seed's own spreads, readable or as CSV; status 1 when the filters keep none.
TimeListing listSpreads(std::uint32_t seed, const TimeCommand& command)
{
    const std::vector<FrameSpread> rows = seedSpreads(spreadsRequest(seed, command.spreads));
    std::string text = command.csv ? spreadsCsv(seed, command.spreads, rows) : spreadsReport(seed, command.spreads, rows);
    return listing(std::move(text), !rows.empty(), command.csv, noSpreadReason(command.spreads));
}

// The spreads after a moment's other lines, readable: the status stays theirs.
void appendSpreads(TimeListing& listed, std::uint32_t seed, const TimeCommand& command)
{
    listed.out += spreadsReport(seed, command.spreads, seedSpreads(spreadsRequest(seed, command.spreads)));
}

// A SEED: its dates and times in a year, or on one date; or its spreads alone.
TimeListing listSeed(const TimeCommand& command, std::optional<int> systemYear)
{
    const std::uint32_t seed = *command.seed;
    if (listsSpreads(command)) {
        return listSpreads(seed, command);
    }
    if (command.date) {
        const ClockDate& date = *command.date;
        std::string text = command.csv ? dateCsv(seed, date, command.checks) : dateReport(seed, date, command.checks);
        return listing(std::move(text), listsAnyTime(seed, date), command.csv, nothingListedReason(seed, date));
    }
    std::optional<int> year = command.year;
    if (!year) {
        year = systemYear;
        if (!year) {
            return badInput("cannot read the system clock: give the YEAR");
        }
        if (*year < firstClockYear || *year > lastClockYear) {
            return badInput("the system clock is in " + std::to_string(*year) + ", outside " +
                            std::to_string(firstClockYear) + " to " + std::to_string(lastClockYear) + ": give the YEAR");
        }
    }
    std::string text = command.csv ? clockCsv(seed, *year, command.checks) : clockReport(seed, *year, command.checks);
    return listing(std::move(text), listsAnyTime(seed, *year), command.csv, nothingListedReason(seed, *year));
}

// --at: the moment's seed, its neighbours, a saw's fits, the plan.
TimeListing listMoment(const TimeCommand& command)
{
    const ClockTime& moment = command.planned->moment;
    const std::uint16_t delay = command.planned->delay;
    const CheckRequest& checks = *command.checks;
    const Checked<std::optional<TimerPlan>> planned = commandPlan(command);
    if (!planned.value) {
        return badInput(planned.reason);
    }
    const std::optional<TimerPlan>& plan = *planned.value;
    if (command.saw) {
        const TryOutcome outcome = tryOutcome(*command.planned, command.near.value_or(defaultSawReach),
                                              SawRequest{*command.saw, checks}, command.calibration);
        const bool fits = !outcome.fits.fits.empty();
        const bool oneSeed = outcome.fits.distinctSeeds == 1;
        if (command.csv && listsSpreads(command)) {
            if (!oneSeed) {
                return listing(std::string(seedSpreadsCsvHeader(command.spreads.method)), false, true,
                               "no one nearby seed fits the " + std::string(checksName(command.saw->game)) +
                                   " seen: its spreads need the seed hit");
            }
            return listSpreads(outcome.fits.fits.front().seed, command);
        }
        if (command.csv) {
            return listing(nearbyCsv(outcome.fits.fits, outcome.shown), fits, true,
                           "no nearby seed fits the " + std::string(checksName(command.saw->game)) + " seen");
        }
        std::string text;
        appendMomentLine(text, moment, delay);
        appendSawReport(text, outcome, *command.saw, moment.date);
        if (plan) {
            // One fit: the next plan, timed with the calibration the saw advises.
            if (outcome.nextCalibration) {
                const Calibration next = *outcome.nextCalibration;
                const Checked<TimerPlan> advised = timerPlan(moment, delay, next, command.minimumFirstMs);
                if (!advised.value) {
                    return badInput(advised.reason);
                }
                appendPlanReport(text, *advised.value, moment, next, PlanCalibration::sawsAdvice);
            } else {
                appendPlanReport(text, *plan, moment, command.calibration, PlanCalibration::unchangedBySaw);
            }
        }
        TimeListing listed = listing(std::move(text), fits, false, {});
        if (listsSpreads(command)) {
            if (oneSeed) {
                appendSpreads(listed, outcome.fits.fits.front().seed, command);
            } else {
                appendWrapped(listed.out, "Its spreads need the seed hit: no one nearby seed fits, so none are listed.");
            }
        }
        return listed;
    }
    if (command.csv && listsSpreads(command)) {
        return listSpreads(clockSeed(moment, delay), command);
    }
    if (command.csv) {
        return TimeListing{listedStatus,
                           plan ? planCsv(*plan)
                                : nearbyCsv(nearbySeeds(moment, delay, command.near.value_or(NearbyReach{})), checks),
                           {}};
    }
    std::string text;
    appendMomentLine(text, moment, delay);
    if (command.near) {
        appendNearbyReport(text, nearbySeeds(moment, delay, *command.near), *command.near, checks);
    } else {
        appendCheckLines(text, clockSeed(moment, delay), checks);
    }
    if (plan) {
        appendPlanReport(text, *plan, moment, command.calibration);
    }
    TimeListing listed{listedStatus, std::move(text), {}};
    if (listsSpreads(command)) {
        appendSpreads(listed, clockSeed(moment, delay), command);
    }
    return listed;
}

} // namespace

TimeListing badInputListing(std::string reason) { return TimeListing{badInputStatus, {}, std::move(reason)}; }

Checked<std::optional<TimerPlan>> commandPlan(const TimeCommand& command)
{
    if (!command.plan) {
        return {std::optional<TimerPlan>{}, {}};
    }
    const Checked<TimerPlan> planned =
        timerPlan(command.planned->moment, command.planned->delay, command.calibration, command.minimumFirstMs);
    if (!planned.value) {
        return refused<std::optional<TimerPlan>>(planned.reason);
    }
    return {std::optional<TimerPlan>{planned.value}, {}};
}

TimeListing listTimeCommand(const TimeCommand& command, std::optional<int> systemYear)
{
    if (command.sids) {
        return listSecretIds(*command.sids);
    }
    if (command.ids) {
        return command.planned ? listIdMoment(command) : listIdSearch(command);
    }
    return command.planned ? listMoment(command) : listSeed(command, systemYear);
}
