// tarvex-time's listings, chosen from the command: a seed's dates and times, or a planned
// moment's seed, nearby seeds, fits and plan.
#include "time/time_listing.h"

#include <vector>

#include "clock/check_text.h"
#include "clock/clock_report.h"
#include "time/moment_report.h"
#include "clock/seed_clock.h"
#include "clock/try_outcome.h"
#include "time/ids_listing.h"

namespace {

TimeListing badInput(std::string reason) { return TimeListing{badInputStatus, {}, std::move(reason)}; }

// Status 1 when it lists nothing, with the note that says so when the output is a CSV (whose
// header alone says nothing).
TimeListing listing(std::string text, bool listed, bool csv, std::string why)
{
    if (listed) {
        return TimeListing{listedStatus, std::move(text), {}};
    }
    return TimeListing{nothingListedStatus, std::move(text), csv ? std::move(why) : std::string()};
}

// A SEED: its dates and times in a year, or on one date.
TimeListing listSeed(const TimeCommand& command, std::optional<int> systemYear)
{
    const std::uint32_t seed = *command.seed;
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
    std::optional<TimerPlan> plan;
    if (command.plan) {
        const Checked<TimerPlan> planned = timerPlan(moment, delay, command.calibration, command.minimumFirstMs);
        if (!planned.value) {
            return badInput(planned.reason);
        }
        plan = planned.value;
    }
    if (command.saw) {
        const TryOutcome outcome = tryOutcome(*command.planned, command.near.value_or(defaultSawReach),
                                              SawRequest{*command.saw, checks}, command.calibration);
        const bool fits = !outcome.fits.fits.empty();
        if (command.csv) {
            return listing(nearbyCsv(outcome.fits.fits, outcome.shown), fits, true,
                           "no nearby seed fits the " + std::string(checksName(command.saw->game)) + " seen");
        }
        std::string text;
        appendMomentLine(text, moment, delay);
        appendSawReport(text, outcome, *command.saw, moment.date);
        if (plan) {
            appendPlanReport(text, *plan, moment, command.calibration);
        }
        return listing(std::move(text), fits, false, {});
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
    return TimeListing{listedStatus, std::move(text), {}};
}

} // namespace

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
