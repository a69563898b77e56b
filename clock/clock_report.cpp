// The listings of tarvex-time, built as text. Every piece is appended to the one string
// (no chains of temporaries, which GCC 12 misreads as overlapping copies).
#include "clock/clock_report.h"

#include <vector>

#include "clock/check_text.h"

namespace {

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

void appendPair(std::string& out, int minute, int sum)
{
    out += ' ';
    appendTwoDigits(out, minute);
    out += ':';
    appendTwoDigits(out, sum - minute);
}

// In which years the delay is big enough to time by hand.
void appendTimeableYears(std::string& out, std::uint32_t seed)
{
    const std::optional<YearSpan> span = yearsWithDelayAtLeast(seed, minTimeableDelay);
    if (!span) {
        out += "The delay is below ";
        appendNumber(out, minTimeableDelay);
        out += " in every year (at most ";
        appendNumber(out, static_cast<int>(seedLowBits(seed)));
        out += ", in ";
        appendNumber(out, firstClockYear);
        out += "; it is one less each year).\n";
        return;
    }
    out += "The delay is ";
    appendNumber(out, minTimeableDelay);
    if (span->last == lastClockYear) {
        out += " or more in every year, ";
        appendNumber(out, span->first);
        out += " to ";
    } else if (span->last == span->first) {
        out += " or more in ";
    } else {
        out += " or more from ";
        appendNumber(out, span->first);
        out += " to ";
    }
    appendNumber(out, span->last);
    out += span->last == lastClockYear ? " (it is one less each year).\n" : " only (it is one less each year).\n";
}

// "Seed 8705028b in 2027" (or "on 2027-01-21"), the hour, the delay of the year or why there is
// none, and the years with a timeable delay.
void appendHead(std::string& text, std::uint32_t seed, int year, const ClockDate* date)
{
    const int hour = static_cast<int>(seedHour(seed));
    text += "Seed ";
    text += formatSeed(seed);
    if (date != nullptr) {
        text += " on ";
        appendDate(text, *date);
    } else {
        text += " in ";
        appendNumber(text, year);
    }
    text += ": hour ";
    appendNumber(text, hour);
    const std::optional<std::uint16_t> delay = delayInYear(seed, year);
    if (!delay) {
        const int low = static_cast<int>(seedLowBits(seed));
        text += ", no delay: the low 16 bits, ";
        appendNumber(text, low);
        text += ", are below ";
        appendNumber(text, year);
        text += " - ";
        appendNumber(text, firstClockYear);
        text += " = ";
        appendNumber(text, year - firstClockYear);
        text += ".\nOnly the year";
        if (low == 0) {
            text += " ";
            appendNumber(text, firstClockYear);
            text += " gives this seed.\n";
        } else {
            text += "s ";
            appendNumber(text, firstClockYear);
            text += " to ";
            appendNumber(text, firstClockYear + low);
            text += " give this seed.\n";
        }
        appendTimeableYears(text, seed);
        return;
    }
    text += ", delay ";
    appendNumber(text, *delay);
    if (*delay < minTimeableDelay) {
        text += ", below ";
        appendNumber(text, minTimeableDelay);
        text += ": hard to time by hand";
    }
    text += ".\n";
    appendTimeableYears(text, seed);
}

void appendChecksAfter(std::string& text, std::uint32_t seed, const std::optional<CheckRequest>& checks)
{
    if (checks) {
        appendCheckLines(text, seed, *checks);
    }
}

std::string csvHeader(const std::optional<CheckRequest>& checks)
{
    std::string header = "date,hour,minute,second,delay";
    if (checks) {
        header += checkColumnsHeader;
    }
    header += '\n';
    return header;
}

// The CSV lines of every minute:second with the sum on the date.
void appendCsvLines(std::string& text, std::uint32_t seed, std::uint16_t delay, const DateSum& date,
                    const std::optional<CheckRequest>& checks)
{
    std::string checkColumns;
    if (checks) {
        appendCheckColumns(checkColumns, seed, *checks);
    }
    for (int minute = firstMinuteOf(date.sum); minute <= lastMinuteOf(date.sum); ++minute) {
        appendDate(text, date.date);
        text += ',';
        appendNumber(text, static_cast<int>(seedHour(seed)));
        text += ',';
        appendNumber(text, minute);
        text += ',';
        appendNumber(text, date.sum - minute);
        text += ',';
        appendNumber(text, delay);
        text += checkColumns;
        text += '\n';
    }
}

} // namespace

std::string formatDateLine(const DateSum& date)
{
    std::string line;
    appendDate(line, date.date);
    line += "  minute+second = ";
    appendNumber(line, date.sum);
    line += ':';
    const int first = firstMinuteOf(date.sum);
    const int last = lastMinuteOf(date.sum);
    if (pairCountOf(date.sum) <= 4) {
        for (int minute = first; minute <= last; ++minute) {
            appendPair(line, minute, date.sum);
        }
    } else {
        appendPair(line, first, date.sum);
        appendPair(line, first + 1, date.sum);
        line += " ...";
        appendPair(line, last, date.sum);
    }
    line += '\n';
    return line;
}

std::string clockReport(std::uint32_t seed, int year, const std::optional<CheckRequest>& checks)
{
    std::string text;
    appendHead(text, seed, year, nullptr);
    const std::optional<std::uint16_t> delay = delayInYear(seed, year);
    if (delay) {
        const int hour = static_cast<int>(seedHour(seed));
        const std::vector<DateSum> dates = datesForTopByte(seedTopByte(seed), year);
        appendNumber(text, static_cast<int>(dates.size()));
        text += " dates of ";
        appendNumber(text, year);
        text += " give the seed at hour ";
        appendNumber(text, hour);
        text += " with delay ";
        appendNumber(text, *delay);
        // Within 80 columns for the longest counts, hour and delay.
        text += ", at every\n"
                "minute:second from the first pair shown to the last, the minute going up by one\n"
                "and the second down by one:\n";
        for (const DateSum& date : dates) {
            text += formatDateLine(date);
        }
    }
    appendChecksAfter(text, seed, checks);
    return text;
}

std::string clockCsv(std::uint32_t seed, int year, const std::optional<CheckRequest>& checks)
{
    std::string text = csvHeader(checks);
    if (const std::optional<std::uint16_t> delay = delayInYear(seed, year)) {
        for (const DateSum& date : datesForTopByte(seedTopByte(seed), year)) {
            appendCsvLines(text, seed, *delay, date, checks);
        }
    }
    return text;
}

std::string dateReport(std::uint32_t seed, const ClockDate& date, const std::optional<CheckRequest>& checks)
{
    std::string text;
    appendHead(text, seed, date.year, &date);
    if (delayInYear(seed, date.year)) {
        const std::optional<int> sum = minuteSecondSumOn(date, seedTopByte(seed));
        if (!sum) {
            text += "No time of ";
            appendDate(text, date);
            text += " gives the seed: it needs minute + second = ";
            appendNumber(text, sumNeededOn(date, seedTopByte(seed)));
            text += ", and ";
            appendNumber(text, maxMinuteSecondSum);
            text += " is the most.\n";
        } else {
            const int count = pairCountOf(*sum);
            appendNumber(text, count);
            text += count == 1 ? " time gives" : " times give";
            text += " the seed on that date, with minute + second = ";
            appendNumber(text, *sum);
            text += ":\n";
            // Eight times of nine characters a line: 71 columns.
            constexpr int timesPerLine = 8;
            for (int minute = firstMinuteOf(*sum), shown = 0; minute <= lastMinuteOf(*sum); ++minute, ++shown) {
                if (shown != 0) {
                    text += shown % timesPerLine == 0 ? '\n' : ' ';
                }
                appendTimeOfDay(text, ClockTime{date, static_cast<int>(seedHour(seed)), minute, *sum - minute});
            }
            text += '\n';
        }
    }
    appendChecksAfter(text, seed, checks);
    return text;
}

std::string dateCsv(std::uint32_t seed, const ClockDate& date, const std::optional<CheckRequest>& checks)
{
    std::string text = csvHeader(checks);
    const std::optional<std::uint16_t> delay = delayInYear(seed, date.year);
    const std::optional<int> sum = minuteSecondSumOn(date, seedTopByte(seed));
    if (delay && sum) {
        appendCsvLines(text, seed, *delay, DateSum{date, *sum}, checks);
    }
    return text;
}

bool listsAnyTime(std::uint32_t seed, int year) { return delayInYear(seed, year).has_value(); }

bool listsAnyTime(std::uint32_t seed, const ClockDate& date)
{
    return delayInYear(seed, date.year) && minuteSecondSumOn(date, seedTopByte(seed));
}

std::string nothingListedReason(std::uint32_t seed, int year)
{
    std::string reason = "no delay gives seed ";
    reason += formatSeed(seed);
    reason += " in ";
    appendNumber(reason, year);
    reason += " (its low 16 bits are below the year less ";
    appendNumber(reason, firstClockYear);
    reason += ')';
    return reason;
}

std::string nothingListedReason(std::uint32_t seed, const ClockDate& date)
{
    if (!delayInYear(seed, date.year)) {
        return nothingListedReason(seed, date.year);
    }
    std::string reason = "no time of ";
    appendDate(reason, date);
    reason += " gives seed ";
    reason += formatSeed(seed);
    return reason;
}
