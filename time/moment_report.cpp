// The readable and CSV forms of a plan's seeds, a saw and a timer plan.
#include "time/moment_report.h"

#include <initializer_list>

#include "clock/check_text.h"
#include "clock/clock_text.h"
#include "clock/hit_text.h"
#include "core/number_text.h"

namespace {

// ",1,2,3": each number after a comma.
void appendCsvNumbers(std::string& out, std::initializer_list<long long> values)
{
    // An empty list writes nothing.
    for (const long long value : values) {
        out += ',';
        appendNumber(out, value);
    }
}

// For example, countOf(1, "delay", "delays") gives "1 delay" and countOf(2, ...) gives "2 delays".
std::string countOf(long long count, const char* one, const char* many)
{
    std::string words = std::to_string(count);
    words += ' ';
    words += count == 1 ? one : many;
    return words;
}

constexpr std::string_view tableKey = nearbyTableKey;

// ">    0    0  2027-01-21 05:57:57    624  8705028b": 49 columns.
constexpr std::size_t rowStartWidth = 49;
// 2 + 4 + 1 + 4 + 2: the marker, the two offsets and their gaps come before the date.
constexpr std::size_t checkIndent = 13;      // the checks on lines of their own start under the date
constexpr std::size_t checkLabelWidth = 7;   // "tosses" and a blank

// The label in `width` columns (or more when it is longer), at their right or left.
void appendLabel(std::string& out, std::string_view label, std::size_t width, bool right)
{
    // The subtraction is done only when the label is shorter than the width, so it cannot wrap
    // round. A longer label is written whole, with no padding.
    const std::size_t padding = label.size() < width ? width - label.size() : 0;
    if (right) {
        out.append(padding, ' ');
    }
    out += label;
    if (!right) {
        out.append(padding, ' ');
    }
}

// "5 phone answers", "1 coin toss".
std::string checksCounted(GameKind game, std::size_t count)
{
    // The name is asked for in the singular only when the count is exactly 1.
    return std::to_string(count) + " " + std::string(checksName(game, count == 1));
}

} // namespace

// For example, a reach of 1 delay and 2 seconds gives "within 1 delay and 2 seconds of the plan".
std::string reachWords(NearbyReach reach)
{
    return "within " + countOf(reach.delays, "delay", "delays") + " and " + countOf(reach.seconds, "second", "seconds") +
           " of the plan";
}

// The widths match appendNearbyRowStart's columns: two blanks for the marker, the offsets
// right-aligned in 4, date and time left-aligned, the delay right-aligned in 5 and the seed
// left-aligned in 8. No line feed is written here; callers end the line.
void appendNearbyLabels(std::string& text)
{
    text += "  ";
    appendLabel(text, "d", 4, true);
    text += ' ';
    appendLabel(text, "s", 4, true);
    text += "  ";
    appendLabel(text, "date", 10, false);
    text += ' ';
    appendLabel(text, "time", 8, false);
    text += "  ";
    appendLabel(text, "delay", 5, true);
    text += "  ";
    appendLabel(text, "seed", 8, false);
}

void appendNearbyRowStart(std::string& out, const NearbySeed& row)
{
    // "> " marks the planned row, and two blanks keep the other rows aligned with it.
    out += isPlanned(row) ? "> " : "  ";
    appendPadded(out, row.delayOffset, 4);
    out += ' ';
    appendPadded(out, row.secondOffset, 4);
    out += "  ";
    appendDate(out, row.moment.date);
    out += ' ';
    appendTimeOfDay(out, row.moment);
    out += "  ";
    appendPadded(out, row.delay, 5);
    out += "  ";
    out += hex8Text(row.seed);
}

void appendMomentLine(std::string& line, const ClockTime& moment, std::uint16_t delay)
{
    appendDate(line, moment.date);
    line += ' ';
    appendTimeOfDay(line, moment);
    line += " with delay ";
    appendNumber(line, delay);
    line += " gives seed ";
    // The seed in the line is worked out from the moment and the delay, not passed in.
    line += hex8Text(clockSeed(moment, delay));
    line += ".\n";
}

void appendNearbyTable(std::string& text, const std::vector<NearbySeed>& rows, const CheckRequest& checks)
{
    // Each shown game adds two blanks and one letter per check. For example, two games at 10
    // checks make 49 + 2 × 12 = 73 columns.
    std::size_t width = rowStartWidth;
    for (const CheckColumn& column : checkColumns) {
        if (showsGame(checks, column.game)) {
            width += 2 + static_cast<std::size_t>(checks.count);
        }
    }
    // When the width fits, the letters follow on the row itself; otherwise each game's letters go
    // on lines of their own below the row, and the header gets no game labels.
    const bool inRow = width <= readableWidth;
    // The labels over the row's columns, as appendNearbyRowStart lays them out.
    appendNearbyLabels(text);
    if (inRow) {
        for (const CheckColumn& column : checkColumns) {
            if (showsGame(checks, column.game)) {
                text += "  ";
                appendLabel(text, column.name, static_cast<std::size_t>(checks.count), false);
            }
        }
    }
    // Left-aligned labels end in padding ("seed" pads to 8 columns), so trailing blanks are cut
    // before the line feed. The labels always write something, so back() never meets an empty
    // text.
    while (text.back() == ' ') {
        text.pop_back();
    }
    text += '\n';
    // A row and its checks, below it or not: the start, the letters, their labels and line ends.
    const std::size_t rowBytes = rowStartWidth + 1 + 2 * (static_cast<std::size_t>(checks.count) + readableWidth);
    text.reserve(text.size() + rows.size() * rowBytes);
    // One buffer is cleared and reused for every game and row, so its storage is kept between
    // them.
    std::string letters;
    for (const NearbySeed& row : rows) {
        appendNearbyRowStart(text, row);
        for (const CheckColumn& column : checkColumns) {
            if (!showsGame(checks, column.game)) {
                continue;
            }
            letters.clear();
            appendChecks(letters, column.game, row.seed, checks.roamers, checks.count);
            if (inRow) {
                text += "  ";
                text += letters;
                continue;
            }
            // Below the row: "calls  " and as many letters as fit, then the rest under them.
            constexpr std::size_t perLine = readableWidth - checkIndent - checkLabelWidth;
            for (std::size_t at = 0; at < letters.size(); at += perLine) {
                text += '\n';
                text.append(checkIndent, ' ');
                // Only the first chunk is labelled; later chunks get blanks in the label's place,
                // so their letters stay aligned under the first.
                const std::string_view label = at == 0 ? column.name : std::string_view();
                text += label;
                // Every column name must be no longer than checkLabelWidth, or this size_t
                // subtraction wraps round.
                text.append(checkLabelWidth - label.size(), ' ');
                text.append(letters, at, perLine);
            }
        }
        text += '\n';
    }
}

void appendNearbyReport(std::string& text, const std::vector<NearbySeed>& rows, NearbyReach reach,
                        const CheckRequest& checks)
{
    appendWrapped(text, countOf(static_cast<long long>(rows.size()), "seed lies ", "seeds lie ") + reachWords(reach) + ".");
    text += tableKey;
    text += '\n';
    appendNearbyTable(text, rows, checks);
}

void appendNearbyCsvStart(std::string& out, const NearbySeed& row)
{
    out += hex8Text(row.seed);
    out += ',';
    appendDate(out, row.moment.date);
    out += ',';
    appendTimeOfDay(out, row.moment);
    // The delay, delay offset and second offset follow seed, date and time, in the order of the
    // nearby CSV headers.
    appendCsvNumbers(out, {row.delay, row.delayOffset, row.secondOffset});
}

std::string nearbyCsv(const std::vector<NearbySeed>& rows, const CheckRequest& checks)
{
    std::string text(nearbyCsvHeader);
    // This is an estimate for reserve: about a header's length per row, plus two bytes per check.
    text.reserve(text.size() + rows.size() * (nearbyCsvHeader.size() + 2 * static_cast<std::size_t>(checks.count)));
    for (const NearbySeed& row : rows) {
        appendNearbyCsvStart(text, row);
        appendCheckColumns(text, row.seed, checks);
        text += '\n';
    }
    return text;
}

void appendSawReport(std::string& text, const TryOutcome& outcome, const SawChecks& saw, const ClockDate& plannedDate)
{
    const SawFits& fits = outcome.fits;
    const std::string seen = checksCounted(saw.game, saw.letters.size());
    if (fits.fits.empty()) {
        std::string words = "No seed " + reachWords(outcome.reach) + " fits the " + seen + " seen";
        if (!outcome.wider) {
            words += ", even at the widest reach: check the letters, the game and the roamers.";
        } else {
            words += ". Try a wider reach: --near " + std::to_string(outcome.wider->delays) + "," +
                     std::to_string(outcome.wider->seconds) + ".";
        }
        appendWrapped(text, words);
        return;
    }
    // countOf with empty words gives just the number and a blank, as in "3 of the 40 seeds within
    // ... fit the 5 phone answers seen:".
    appendWrapped(text, countOf(static_cast<long long>(fits.fits.size()), "", "") + "of the " +
                            countOf(static_cast<long long>(outcome.nearbyCount), "seed ", "seeds ") +
                            reachWords(outcome.reach) + (fits.fits.size() == 1 ? " fits the " : " fit the ") + seen +
                            " seen:");
    text += tableKey;
    text += '\n';
    // The table shows the checks in outcome.shown, which need not be the letters the player saw.
    appendNearbyTable(text, fits.fits, outcome.shown);
    if (outcome.hit) {
        appendWrapped(text, hitWords(*outcome.hit, plannedDate) + ".");
        if (const std::optional<std::string> goal = plannedHitWords(outcome.hit)) {
            appendWrapped(text, *goal);
        }
        text += "For the next plan: --calibrate ";
        appendNumber(text, outcome.nextCalibration->frames);
        text += ',';
        appendNumber(text, outcome.nextCalibration->milliseconds);
        text += '\n';
    } else if (fits.distinctSeeds == 1) {
        appendWrapped(text, "They are all seed " + hex8Text(fits.fits.front().seed) +
                                ": no check tells them apart, and the try was one of them.");
    } else if (fits.moreChecks) {
        appendWrapped(text, countOf(*fits.moreChecks, "more check tells", "more checks tell") + " them apart.");
    } else {
        appendWrapped(text, "Even " + std::to_string(maxCheckCount) + " checks do not tell them all apart.");
    }
}

void appendPlanReport(std::string& text, const TimerPlan& plan, const ClockTime& planned, Calibration calibration,
                      PlanCalibration from)
{
    // unchangedBySaw adds a lead-in line, and sawsAdvice changes the end of the calibration line;
    // any other value adds neither.
    if (from == PlanCalibration::unchangedBySaw) {
        appendWrapped(text, "The saw changes nothing: no one fit to calibrate from, so the plan keeps the calibration given.");
    }
    appendWrapped(text, "The timer's plan, calibrated by " + countOf(calibration.frames, "frame", "frames") + " and " +
                            std::to_string(calibration.milliseconds) + " ms" +
                            (from == PlanCalibration::sawsAdvice ? ", the saw's advice:" : ":"));
    std::string clock;
    appendClockMinute(clock, plan.clock);
    std::string words = "Set the console clock to " + clock;
    // The clause about minutes before is left out when the clock is set at the planned minute
    // itself.
    if (plan.minutesBefore > 0) {
        words += ", " + countOf(plan.minutesBefore, "minute", "minutes") + " before the planned minute,";
    }
    appendWrapped(text, words + " and start the timer as you confirm it.");
    appendWrapped(text, "Phase 1: " + std::to_string(plan.phase1Ms) + " ms, then start the game.");
    appendWrapped(text, "Phase 2: " + std::to_string(plan.phase2Ms) + " ms, then press Continue, in the middle of " +
                            formatTimeOfDay(planned) + ".");
}

std::string planCsv(const TimerPlan& plan)
{
    std::string text(planCsvHeader);
    appendClockMinute(text, plan.clock);
    // The header is followed by one line: the clock minute, then the minutes before, phase 1 and
    // phase 2 in milliseconds.
    appendCsvNumbers(text, {plan.minutesBefore, plan.phase1Ms, plan.phase2Ms});
    text += '\n';
    return text;
}
