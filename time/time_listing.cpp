// tarvex-time's listings, one for each mode of the command: a seed's dates and times or its
// spreads, or a planned moment's seed, nearby seeds, fits and plan; the IDs' are ids_listing's.
#include "time/time_listing.h"

#include <cctype>
#include <vector>

#include "clock/check_text.h"
#include "clock/clock_text.h"
#include "clock/clock_report.h"
#include "clock/seed_clock.h"
#include "clock/try_outcome.h"
#include "core/version.h"
#include "time/frames_listing.h"
#include "time/ids_listing.h"
#include "time/moment_report.h"
#include "time/spreads_listing.h"
#include "time/time_help.h"

namespace {

// Shorthand inside this file for the exported badInputListing, so a refusal here gives status 2,
// no standard output and the reason as the note.
TimeListing badInput(std::string reason) { return badInputListing(std::move(reason)); }

// Status 1 when it lists nothing, with the note that says so when the output is a CSV (whose
// header alone says nothing).
TimeListing listing(std::string text, bool listed, bool csv, std::string why)
{
    if (listed) {
        // A listing that lists something carries no note, even as CSV, so nothing goes to standard
        // error.
        return TimeListing{listedStatus, std::move(text), {}};
    }
    // Readable text explains itself, so `why` is kept only for CSV. For example, a CSV of only its
    // header gets status 1 and `why` on standard error.
    return TimeListing{nothingListedStatus, std::move(text), csv ? std::move(why) : std::string()};
}

// A seed's spreads, readable or as CSV; status 1 when the filters keep none.
TimeListing listSpreads(std::uint32_t seed, const SpreadsOptions& spreads, bool csv)
{
    const std::vector<FrameSpread> rows = seedSpreads(spreadsRequest(seed, spreads));
    std::string text = csv ? spreadsCsv(seed, spreads, rows) : spreadsReport(seed, spreads, rows);
    return listing(std::move(text), !rows.empty(), csv, noSpreadReason(spreads));
}

// The spreads after a moment's other lines, readable: status 1 when the filters keep none, as
// for the spreads alone.
void appendSpreads(TimeListing& listed, std::uint32_t seed, const SpreadsOptions& spreads)
{
    const std::vector<FrameSpread> rows = seedSpreads(spreadsRequest(seed, spreads));
    listed.out += spreadsReport(seed, spreads, rows);
    // This only lowers the status to 1. Rows never raise it back, so a status already set by
    // earlier lines is kept.
    if (rows.empty()) {
        listed.status = nothingListedStatus;
    }
}

TimeListing listSeedDate(const SeedDateCommand& command)
{
    const ClockDate& date = command.date;
    // The status rests on listsAnyTime, not on the text, so a report that prints only its
    // explanation still ends with status 1.
    std::string text = command.csv ? dateCsv(command.seed, date, command.checks) : dateReport(command.seed, date, command.checks);
    return listing(std::move(text), listsAnyTime(command.seed, date), command.csv, nothingListedReason(command.seed, date));
}

TimeListing listSeedYear(const SeedYearCommand& command, std::optional<int> systemYear)
{
    std::optional<int> year = command.year;
    // A YEAR on the command wins. The system clock's year is used only when none is given.
    if (!year) {
        year = systemYear;
        if (!year) {
            return badInput("cannot read the system clock: give the YEAR");
        }
        // Only the system year is range-checked here. A clock outside
        // firstClockYear..lastClockYear is refused with status 2 rather than listed as nothing.
        if (*year < firstClockYear || *year > lastClockYear) {
            return badInput("the system clock is in " + std::to_string(*year) + ", outside " +
                            std::to_string(firstClockYear) + " to " + std::to_string(lastClockYear) + ": give the YEAR");
        }
    }
    const std::uint32_t seed = command.seed;
    std::string text = command.csv ? clockCsv(seed, *year, command.checks) : clockReport(seed, *year, command.checks);
    return listing(std::move(text), listsAnyTime(seed, *year), command.csv, nothingListedReason(seed, *year));
}

// What a moment lists of its seed or the saw's one fit after its other lines: the spreads or the
// way to a frame. What needs the seed hit, in words.
std::string neededSeedWords(const MomentCommand& command)
{
    // Callers reach this only with spreads or frames set, so frames holds a value whenever spreads
    // does not.
    return command.spreads ? "its spreads need the seed hit"
                           : "the way to frame " + std::to_string(command.frames->frame) + " needs the seed hit";
}

// --at with --saw: the fits, the plan after them, the spreads of the one fit or the way to a
// frame of it.
TimeListing listSaw(const MomentCommand& command, const std::optional<TimerPlan>& plan)
{
    const PlannedTry& moment = command.moment;
    const SawChecks& saw = *command.saw;
    // Without --near the saw's own default reach is used, not the NearbyReach{} that listMoment
    // falls back on.
    const TryOutcome outcome = tryOutcome(moment.planned, moment.near.value_or(defaultSawReach),
                                          SawRequest{saw, command.checks}, moment.calibration);
    const bool fits = !outcome.fits.fits.empty();
    // Several fits can share one seed at different moments, giving distinctSeeds 1. front().seed
    // then names that one seed.
    const bool oneSeed = outcome.fits.distinctSeeds == 1;
    // In this CSV the seed's table is the whole output. Without exactly one seed only the header
    // is printed, with status 1 and the reason as the note.
    if (moment.csv && (command.spreads || command.frames)) {
        if (!oneSeed) {
            const std::string_view header =
                command.spreads ? seedSpreadsCsvHeader(command.spreads->method) : framesCsvHeader(*command.frames);
            return listing(std::string(header), false, true,
                           "no one nearby seed fits the " + std::string(checksName(saw.game)) + " seen: " +
                               neededSeedWords(command));
        }
        const std::uint32_t hit = outcome.fits.fits.front().seed;
        return command.spreads ? listSpreads(hit, *command.spreads, true) : listFrames(hit, *command.frames, true);
    }
    if (moment.csv) {
        // A CSV of the fits alone gives status 1 when no nearby seed fits.
        return listing(nearbyCsv(outcome.fits.fits, outcome.shown), fits, true,
                       "no nearby seed fits the " + std::string(checksName(saw.game)) + " seen");
    }
    const ClockTime& planned = moment.planned.moment;
    std::string text;
    // The readable order is the moment line, the saw's report, the plan if asked, then the spreads
    // or the frames.
    appendMomentLine(text, planned, moment.planned.delay);
    appendSawReport(text, outcome, saw, planned.date);
    if (plan) {
        // A plan that cannot be timed with the advised calibration turns the whole listing into
        // bad input, dropping the text built so far.
        if (std::string reason = appendPlanAfterTry(text, moment, *plan, outcome.nextCalibration); !reason.empty()) {
            return badInput(std::move(reason));
        }
    }
    // Status 1 here means no fit at all, before any spreads or frames are added.
    TimeListing listed = listing(std::move(text), fits, false, {});
    if (command.spreads || command.frames) {
        if (!oneSeed) {
            // Nothing of the seed to list, as the CSV says by its status.
            std::string words = neededSeedWords(command);
            // The words open a sentence here, so their first letter is raised: "its spreads need…"
            // becomes "Its spreads need…". Both branches of neededSeedWords are non-empty, so
            // words[0] exists.
            words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
            appendWrapped(listed.out, words + ": no one nearby seed fits, so " +
                                          (command.spreads ? "none are listed." : "none is given."));
            // Status 1 is set even when fits exist but span several seeds, matching the CSV case
            // above.
            listed.status = nothingListedStatus;
        } else if (command.spreads) {
            appendSpreads(listed, outcome.fits.fits.front().seed, *command.spreads);
        } else {
            appendFrames(listed, outcome.fits.fits.front().seed, *command.frames);
        }
    }
    return listed;
}

// --at: the moment's seed, its neighbours, a saw's fits, the plan.
TimeListing listMoment(const MomentCommand& command)
{
    const PlannedTry& moment = command.moment;
    // The plan is timed first, so a plan that cannot be timed refuses before any line is written.
    const Checked<std::optional<TimerPlan>> planned = commandPlan(moment);
    if (!planned.value) {
        return badInput(planned.reason);
    }
    const std::optional<TimerPlan>& plan = *planned.value;
    if (command.saw) {
        return listSaw(command, plan);
    }
    const ClockTime& at = moment.planned.moment;
    const std::uint16_t delay = moment.planned.delay;
    // A CSV holds one table. Spreads win over frames, and frames win over the plan or the nearby
    // seeds.
    if (moment.csv && command.spreads) {
        return listSpreads(clockSeed(at, delay), *command.spreads, true);
    }
    if (moment.csv && command.frames) {
        return listFrames(clockSeed(at, delay), *command.frames, true);
    }
    if (moment.csv) {
        // This CSV is the plan when --plan is given, otherwise the nearby seeds. Its status is 0
        // either way.
        return TimeListing{listedStatus,
                           plan ? planCsv(*plan) : nearbyCsv(nearbySeeds(at, delay, moment.near.value_or(NearbyReach{})), command.checks),
                           {}};
    }
    std::string text;
    appendMomentLine(text, at, delay);
    // With --near the readable listing shows the neighbours. Without it, it shows only the checks
    // of the moment's own seed.
    if (moment.near) {
        appendNearbyReport(text, nearbySeeds(at, delay, *moment.near), *moment.near, command.checks);
    } else {
        appendCheckLines(text, clockSeed(at, delay), command.checks);
    }
    if (plan) {
        appendPlanReport(text, *plan, at, moment.calibration);
    }
    // Unlike the CSV, the readable listing can append both spreads and frames after its lines.
    TimeListing listed{listedStatus, std::move(text), {}};
    if (command.spreads) {
        appendSpreads(listed, clockSeed(at, delay), *command.spreads);
    }
    if (command.frames) {
        appendFrames(listed, clockSeed(at, delay), *command.frames);
    }
    return listed;
}

// Calls the overload of `functions` for the type a visit holds.
template <typename... Functions>
struct Overloaded : Functions... {
    using Functions::operator()...;
};
// The deduction guide lets Overloaded{lambdas...} take the lambdas' types as its bases.
template <typename... Functions>
Overloaded(Functions...) -> Overloaded<Functions...>;

} // namespace

TimeListing badInputListing(std::string reason) { return TimeListing{badInputStatus, {}, std::move(reason)}; }

std::string appendPlanAfterTry(std::string& text, const PlannedTry& tried, const TimerPlan& plan,
                               const std::optional<Calibration>& advised)
{
    const ClockTime& planned = tried.planned.moment;
    // Without advice (the try gave no single fit), the plan already timed is reported and marked
    // as unchanged by the saw.
    if (!advised) {
        appendPlanReport(text, plan, planned, tried.calibration, PlanCalibration::unchangedBySaw);
        return {};
    }
    // This re-times with the advised calibration, keeping the planned moment, the delay and the
    // least first phase. On refusal nothing has been appended and the reason is returned.
    const Checked<TimerPlan> next = timerPlan(planned, tried.planned.delay, *advised, tried.minimumFirstMs);
    if (!next.value) {
        return next.reason;
    }
    appendPlanReport(text, *next.value, planned, *advised, PlanCalibration::sawsAdvice);
    return {};
}

Checked<std::optional<TimerPlan>> commandPlan(const PlannedTry& planned)
{
    if (!planned.plan) {
        // Without --plan the value is set but holds an empty optional, so callers testing `.value`
        // see success, not a refusal.
        return {std::optional<TimerPlan>{}, {}};
    }
    const Checked<TimerPlan> plan =
        timerPlan(planned.planned.moment, planned.planned.delay, planned.calibration, planned.minimumFirstMs);
    if (!plan.value) {
        // A plan that cannot be timed becomes a refusal carrying timerPlan's reason.
        return refused<std::optional<TimerPlan>>(plan.reason);
    }
    return {std::optional<TimerPlan>{plan.value}, {}};
}

TimeListing listTimeCommand(const TimeCommand& command, std::optional<int> systemYear)
{
    // std::visit needs an overload for every command type, each returning a TimeListing. Only the
    // seed-and-year command reads systemYear.
    return std::visit(
        Overloaded{
            [](const HelpCommand&) { return TimeListing{listedStatus, timeHelpText(), {}}; },
            [](const VersionCommand&) { return TimeListing{listedStatus, "tarvex-time " TARVEX_VERSION "\n", {}}; },
            [&](const SeedYearCommand& c) { return listSeedYear(c, systemYear); },
            [](const SeedDateCommand& c) { return listSeedDate(c); },
            [](const SeedSpreadsCommand& c) { return listSpreads(c.seed, c.spreads, c.csv); },
            [](const SeedFramesCommand& c) { return listFrames(c.seed, c.frames, c.csv); },
            [](const MomentCommand& c) { return listMoment(c); },
            [](const IdSearchCommand& c) { return listIdSearch(c); },
            [](const NewGameTryCommand& c) { return listNewGameTry(c); },
            [](const SecretIdsCommand& c) { return listSecretIds(c); },
            [](const StartedSecretIdsCommand& c) { return listStartedSecretIds(c); },
        },
        command);
}
