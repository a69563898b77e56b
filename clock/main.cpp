// tarvex-time: the command line, the year from the system clock, the output and the exit status.
// Status 0: listed; 1: nothing to list (the seed has no delay in that year, the date gives no
// time, or no nearby seed fits the saw); 2: bad input (one line on standard error, nothing on
// standard output); 3: the output could not be written.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "clock/check_text.h"
#include "clock/clock_report.h"
#include "clock/moment_report.h"
#include "clock/seed_clock.h"
#include "clock/time_command.h"
#include "clock/time_help.h"

namespace {

constexpr int listedStatus = 0;
constexpr int nothingListedStatus = 1;
constexpr int badInputStatus = 2;
constexpr int writeFailedStatus = 3;

int writeOut(const std::string& text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (!written || std::fflush(stdout) != 0) {
        std::fputs("tarvex-time: cannot write the output\n", stderr);
        return writeFailedStatus;
    }
    return listedStatus;
}

void note(const std::string& message) { std::fputs(("tarvex-time: " + message + "\n").c_str(), stderr); }

int badInput(const std::string& message)
{
    note(message);
    return badInputStatus;
}

// The output, then status 1 when it lists nothing, with the note that says so when the output
// is a CSV (whose header alone says nothing).
int writeListing(const std::string& text, bool listed, bool csv, const std::string& why)
{
    const int written = writeOut(text);
    if (written != listedStatus) {
        return written;
    }
    if (!listed) {
        if (csv) {
            note(why);
        }
        return nothingListedStatus;
    }
    return listedStatus;
}

// The year of the local clock; nothing when the clock cannot be read.
std::optional<int> currentYear()
{
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    // One thread: the shared result of localtime is safe here.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        return std::nullopt;
    }
    return local->tm_year + 1900;
}

// A SEED: its dates and times in a year, or on one date.
int listSeed(const TimeCommand& command)
{
    const std::uint32_t seed = *command.seed;
    if (command.date) {
        const ClockDate& date = *command.date;
        const std::string text =
            command.csv ? dateCsv(seed, date, command.checks) : dateReport(seed, date, command.checks);
        return writeListing(text, listsAnyTime(seed, date), command.csv, nothingListedReason(seed, date));
    }
    std::optional<int> year = command.year;
    if (!year) {
        year = currentYear();
        if (!year) {
            return badInput("cannot read the system clock: give the YEAR");
        }
        if (*year < firstClockYear || *year > lastClockYear) {
            return badInput("the system clock is in " + std::to_string(*year) + ", outside " +
                            std::to_string(firstClockYear) + " to " + std::to_string(lastClockYear) + ": give the YEAR");
        }
    }
    const std::string text = command.csv ? clockCsv(seed, *year, command.checks) : clockReport(seed, *year, command.checks);
    return writeListing(text, listsAnyTime(seed, *year), command.csv, nothingListedReason(seed, *year));
}

// --at: the moment's seed, its neighbours, a saw's fits, the plan.
int listMoment(const TimeCommand& command)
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
        const NearbyReach reach = command.near.value_or(defaultSawReach);
        const std::vector<NearbySeed> nearby = nearbySeeds(moment, delay, reach);
        const SawFits fits = sawFits(nearby, *command.saw, checks.roamers);
        // The rows show at least the checks the saw compared.
        CheckRequest shown = checks;
        shown.count = std::max(checks.count, static_cast<int>(command.saw->letters.size()));
        if (command.csv) {
            return writeListing(nearbyCsv(fits.fits, shown), !fits.fits.empty(), true,
                                "no nearby seed fits the " + std::string(checksName(command.saw->game)) + " seen");
        }
        std::string text = momentLine(moment, delay);
        text += sawReport(fits, *command.saw, nearby.size(), reach, moment.date, command.calibration, shown);
        if (plan) {
            text += planReport(*plan, moment, command.calibration);
        }
        return writeListing(text, !fits.fits.empty(), false, "");
    }
    if (command.csv) {
        return writeOut(plan ? planCsv(*plan) : nearbyCsv(nearbySeeds(moment, delay, command.near.value_or(NearbyReach{})), checks));
    }
    std::string text = momentLine(moment, delay);
    if (command.near) {
        text += nearbyReport(nearbySeeds(moment, delay, *command.near), *command.near, checks);
    } else {
        appendCheckLines(text, clockSeed(moment, delay), checks);
    }
    if (plan) {
        text += planReport(*plan, moment, command.calibration);
    }
    return writeOut(text);
}

} // namespace

int main(int argc, char** argv)
{
#if defined(_WIN32)
    // Plain line feeds on every platform.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const Checked<TimeCommand> read = readTimeCommand(arguments);
    if (!read.value) {
        return badInput(read.reason);
    }
    const TimeCommand& command = *read.value;
    if (command.help) {
        return writeOut(timeHelpText());
    }
    if (command.version) {
        return writeOut("tarvex-time " TARVEX_VERSION "\n");
    }
    return command.planned ? listMoment(command) : listSeed(command);
}
