// The values of an ID search as typed, each read one way, with the reason for a refusal.
#include "clock/id_arguments.h"

#include <string>

#include "clock/clock_arguments.h"
#include "clock/seed_clock.h"
#include "clock/spread_arguments.h"
#include "core/quoted.h"

Checked<IdSearchRange> checkDelayRange(std::string_view text, int year)
{
    const int last = lastDelayOf(year);
    const std::size_t dash = text.find('-');
    std::optional<int> first, second;
    if (dash != std::string_view::npos) {
        first = parseWholeNumber(text.substr(0, dash), 0, last);
        second = parseWholeNumber(text.substr(dash + 1), 0, last);
    }
    if (!first || !second || *first > *second) {
        return refused<IdSearchRange>(quoted(text) + " is not a range of delays in " + std::to_string(year) +
                                      ": give MIN-MAX, from 0 to " + std::to_string(last) + ", MIN at most MAX");
    }
    return {IdSearchRange{year, *first, *second}, {}};
}

Checked<StartedGames> checkStartedGames(std::string_view yearsText, std::string_view delaysText)
{
    const Checked<YearSpan> years = checkYearSpan(yearsText);
    if (!years.value) {
        return refused<StartedGames>(years.reason);
    }
    StartedGames started{*years.value};
    if (!delaysText.empty()) {
        const Checked<IdSearchRange> delays = checkDelayRange(delaysText, years.value->last);
        if (!delays.value) {
            return refused<StartedGames>(delays.reason);
        }
        started.firstDelay = delays.value->firstDelay;
        started.lastDelay = delays.value->lastDelay;
    }
    return {started, {}};
}

Checked<std::uint16_t> checkTrainerId(std::string_view text) { return checkTrainerIdNumber(text, "trainer ID"); }

Checked<std::uint32_t> checkPid(std::string_view text)
{
    const std::optional<std::uint32_t> pid = parseSeed(text);
    if (!pid) {
        return refused<std::uint32_t>(quoted(text) + " is not a PID: give 8 hexadecimal digits, with or without 0x");
    }
    return {pid, {}};
}

Checked<std::vector<std::uint32_t>> checkPidList(std::string_view text)
{
    std::vector<std::uint32_t> pids;
    std::size_t at = 0;
    const std::string_view separators = " \t\r\n,";
    while ((at = text.find_first_not_of(separators, at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
        const Checked<std::uint32_t> pid = checkPid(text.substr(at, end - at));
        if (!pid.value) {
            return refused<std::vector<std::uint32_t>>(pid.reason);
        }
        pids.push_back(*pid.value);
        at = end;
    }
    if (pids.empty()) {
        return refused<std::vector<std::uint32_t>>(quoted(text) + " holds no PID: give the PIDs of the shinies, 8 hexadecimal digits each");
    }
    return {pids, {}};
}
