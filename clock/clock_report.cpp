// The two listings of tarvex-time, built as text. Every piece is appended to the one string
// (no chains of temporaries, which GCC 12 misreads as overlapping copies).
#include "clock/clock_report.h"

#include <optional>
#include <vector>

#include "core/hex.h"

namespace {

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

void appendTwoDigits(std::string& out, int value)
{
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

void appendPair(std::string& out, int minute, int sum)
{
    out += ' ';
    appendTwoDigits(out, minute);
    out += ':';
    appendTwoDigits(out, sum - minute);
}

void appendDate(std::string& out, const ClockDate& date)
{
    appendTwoDigits(out, date.year / 100);
    appendTwoDigits(out, date.year);
    out += '-';
    appendTwoDigits(out, date.month);
    out += '-';
    appendTwoDigits(out, date.day);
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
    } else {
        out += " or more from ";
    }
    appendNumber(out, span->first);
    out += " to ";
    appendNumber(out, span->last);
    out += span->last == lastClockYear ? " (it is one less each year).\n" : " only (it is one less each year).\n";
}

} // namespace

std::string formatSeed(std::uint32_t seed)
{
    std::string text(hex8Digits, '0');
    writeHex8(seed, text.data());
    return text;
}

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

std::string clockReport(std::uint32_t seed, int year)
{
    const int hour = static_cast<int>(seedHour(seed));
    std::string text = "Seed ";
    text += formatSeed(seed);
    text += " in ";
    appendNumber(text, year);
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
            text += " 2000 gives this seed.\n";
        } else {
            text += "s ";
            appendNumber(text, firstClockYear);
            text += " to ";
            appendNumber(text, firstClockYear + low);
            text += " give this seed.\n";
        }
        appendTimeableYears(text, seed);
        return text;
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
    const std::vector<DateSum> dates = datesForTopByte(seedTopByte(seed), year);
    appendNumber(text, static_cast<int>(dates.size()));
    text += " dates of ";
    appendNumber(text, year);
    text += " give the seed at hour ";
    appendNumber(text, hour);
    text += " with delay ";
    appendNumber(text, *delay);
    text += ", at every minute:second from the first\n"
            "pair shown to the last, the minute going up by one and the second down by one:\n";
    for (const DateSum& date : dates) {
        text += formatDateLine(date);
    }
    return text;
}

std::string clockCsv(std::uint32_t seed, int year)
{
    std::string text = "date,hour,minute,second,delay\n";
    const std::optional<std::uint16_t> delay = delayInYear(seed, year);
    if (!delay) {
        return text;
    }
    for (const DateSum& date : datesForTopByte(seedTopByte(seed), year)) {
        for (int minute = firstMinuteOf(date.sum); minute <= lastMinuteOf(date.sum); ++minute) {
            appendDate(text, date.date);
            text += ',';
            appendNumber(text, static_cast<int>(seedHour(seed)));
            text += ',';
            appendNumber(text, minute);
            text += ',';
            appendNumber(text, date.sum - minute);
            text += ',';
            appendNumber(text, *delay);
            text += '\n';
        }
    }
    return text;
}
