// The values of an ID search as typed, each read one way, with the reason for a refusal.
#include "clock/id_arguments.h"

#include <algorithm>
#include <string>

#include "clock/clock_arguments.h"
#include "clock/seed_clock.h"
#include "clock/spread_arguments.h"
#include "core/quoted.h"

namespace {

// The two delays of MIN-MAX, each nothing when it is no delay of the year.
struct DelayPair {
    std::optional<int> first, last;
};
// The text is split at its first dash, and each side is read as a whole number from 0 to the
// year's last delay. Without a dash, the single number fills first and leaves last empty, so the
// range is refused.
DelayPair delayPair(std::string_view text, int year)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return {parseWholeNumber(text, 0, lastDelayOf(year)), std::nullopt};
    }
    return {parseWholeNumber(text.substr(0, dash), 0, lastDelayOf(year)),
            parseWholeNumber(text.substr(dash + 1), 0, lastDelayOf(year))};
}

} // namespace

Checked<IdSearchRange> checkDelayRange(std::string_view text, int year)
{
    const DelayPair delays = delayPair(text, year);
    // Equal bounds pass: "600-600" is a range of one delay. A missing, out-of-range or reversed
    // pair is refused with one reason for all cases.
    if (!delays.first || !delays.last || *delays.first > *delays.last) {
        return refused<IdSearchRange>(quoted(text) + " is not a range of delays in " + std::to_string(year) +
                                      ": give MIN-MAX, from 0 to " + std::to_string(lastDelayOf(year)) +
                                      ", MIN at most MAX");
    }
    return {IdSearchRange{year, *delays.first, *delays.last}, {}};
}

Checked<std::uint16_t> checkTrainerId(std::string_view text) { return checkTrainerIdNumber(text, "trainer ID"); }

Checked<std::uint16_t> checkSecretId(std::string_view text) { return checkTrainerIdNumber(text, "secret ID"); }

Checked<std::uint32_t> checkPid(std::string_view text)
{
    // A PID is read with the same syntax as a seed.
    const std::optional<std::uint32_t> pid = parseSeed(text);
    if (!pid) {
        return refused<std::uint32_t>(quoted(text) + " is not a PID: give 8 hexadecimal digits, with or without 0x");
    }
    return {pid, {}};
}

// Blanks, tabs, line ends and commas all separate PIDs. A run of separators yields no empty item,
// so "a, b" gives two texts.
std::vector<std::string_view> pidTexts(std::string_view text)
{
    std::vector<std::string_view> pids;
    const std::string_view separators = " \t\r\n,";
    std::size_t at = 0;
    while ((at = text.find_first_not_of(separators, at)) != std::string_view::npos) {
        // When no separator follows, find_first_of gives npos, and min turns it into the text's
        // end.
        const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
        pids.push_back(text.substr(at, end - at));
        at = end;
    }
    return pids;
}

Checked<std::vector<std::uint32_t>> checkPidList(std::string_view text)
{
    std::vector<std::uint32_t> pids;
    for (const std::string_view pidText : pidTexts(text)) {
        const Checked<std::uint32_t> pid = checkPid(pidText);
        // The first PID that cannot be read refuses the whole list with that PID's own reason; the
        // PIDs read before it are dropped.
        if (!pid.value) {
            return refused<std::vector<std::uint32_t>>(pid.reason);
        }
        pids.push_back(*pid.value);
    }
    // The emptiness test comes after the loop, so a text of separators alone is refused as holding
    // no PID.
    if (pids.empty()) {
        return refused<std::vector<std::uint32_t>>(quoted(text) + " holds no PID: give the PIDs of the shinies, 8 hexadecimal digits each");
    }
    return {pids, {}};
}

IdSearchCheck checkIdSearch(const IdSearchTexts& texts)
{
    // Each refusal names the field at fault so the caller can point at it. The checks run in order
    // (year, delays, IDs, PIDs, wishes), and only the first failure is reported.
    const auto refuse = [](std::string reason, IdSearchField field) {
        return IdSearchCheck{refused<IdSearchRequest>(std::move(reason)), field};
    };
    const Checked<int> year = checkYear(texts.year);
    if (!year.value) {
        return refuse(year.reason, IdSearchField::year);
    }
    const Checked<IdSearchRange> range = checkDelayRange(texts.delays, *year.value);
    if (!range.value) {
        // The delays are read again only to place the fault: an unreadable first delay blames the
        // first field. A bad last delay, a missing one or MIN above MAX all blame the last field.
        const bool firstAtFault = !delayPair(texts.delays, *year.value).first;
        return refuse(range.reason, firstAtFault ? IdSearchField::firstDelay : IdSearchField::lastDelay);
    }
    IdSearchRequest request{*range.value, {}};
    // An ID not given is no wish and is not refused; only a given text is checked.
    if (texts.trainerId) {
        const Checked<std::uint16_t> id = checkTrainerId(*texts.trainerId);
        if (!id.value) {
            return refuse(id.reason, IdSearchField::trainerId);
        }
        request.wishes.trainerId = id.value;
    }
    if (texts.secretId) {
        const Checked<std::uint16_t> id = checkSecretId(*texts.secretId);
        if (!id.value) {
            return refuse(id.reason, IdSearchField::secretId);
        }
        request.wishes.secretId = id.value;
    }
    for (const std::string_view pidText : texts.shinyPids) {
        const Checked<std::uint32_t> pid = checkPid(pidText);
        if (!pid.value) {
            return refuse(pid.reason, IdSearchField::shinyPid);
        }
        request.wishes.shinyPids.push_back(*pid.value);
    }
    // Each field may pass its own check and still leave nothing to search for, so at least one
    // wish is required.
    if (!hasAnyWish(request.wishes)) {
        return refuse("give a wish: a PID to make shiny, a trainer ID or a secret ID", IdSearchField::wishes);
    }
    // On success the field is set to year; no refusal goes with it.
    return {Checked<IdSearchRequest>{request, {}}, IdSearchField::year};
}
