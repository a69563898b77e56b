// The listings of tarvex-time, built as text. Every piece is appended to the one string
// (no chains of temporaries, which GCC 12 misreads as overlapping copies).
#include "clock/clock_report.h"

#include <vector>

#include "clock/check_text.h"
#include "core/number_text.h"

namespace {

// Writes " MM:SS" with the second equal to sum minus minute: sum 117 and minute 58 give " 58:59".
void appendPair(std::string& out, int minute, int sum)
{
    out += ' ';
    appendTwoDigits(out, minute);
    out += ':';
    appendTwoDigits(out, sum - minute);
}

// In which years the delay is big enough to time by hand, as one paragraph.
void appendTimeableYears(std::string& out, std::uint32_t seed)
{
    std::string words;
    // yearsWithDelayAtLeast gives the span of years whose delay reaches minTimeableDelay, or
    // nothing when no year does.
    const std::optional<YearSpan> span = yearsWithDelayAtLeast(seed, minTimeableDelay);
    if (!span) {
        words += "The delay is below ";
        appendNumber(words, minTimeableDelay);
        words += " in every year (";
        // The sentence gives the seed's low 16 bits as its delay in firstClockYear, falling by one
        // each year after.
        appendNumber(words, static_cast<int>(seedLowBits(seed)));
        words += " in ";
        appendNumber(words, firstClockYear);
        words += "; it is one less each year).";
        appendWrapped(out, words);
        return;
    }
    words += "The delay is ";
    appendNumber(words, minTimeableDelay);
    // There are three shapes of sentence. A span ending at lastClockYear reads "in every year,
    // FIRST to LAST", a single year reads "in YEAR only", and any other span reads "from FIRST to
    // LAST only".
    if (span->last == lastClockYear) {
        words += " or more in every year, ";
        appendNumber(words, span->first);
        words += " to ";
    } else if (span->last == span->first) {
        words += " or more in ";
    } else {
        words += " or more from ";
        appendNumber(words, span->first);
        words += " to ";
    }
    appendNumber(words, span->last);
    words += span->last == lastClockYear ? " (it is one less each year)." : " only (it is one less each year).";
    appendWrapped(out, words);
}

// "Seed 8705028b in 2027" (or "on 2027-01-21"), the hour, the delay of the year or why there is
// none, and the years with a timeable delay.
void appendHead(std::string& text, std::uint32_t seed, int year, const ClockDate* date)
{
    // The hour comes from the seed alone; the year or the date only picks the wording "in" or
    // "on".
    const int hour = static_cast<int>(seedHour(seed));
    std::string words = "Seed ";
    words += hex8Text(seed);
    if (date != nullptr) {
        words += " on ";
        appendDate(words, *date);
    } else {
        words += " in ";
        appendNumber(words, year);
    }
    words += ": hour ";
    appendNumber(words, hour);
    const std::optional<std::uint16_t> delay = delayInYear(seed, year);
    // Without a delay, the head explains why and which years do give the seed, then still lists
    // the timeable years.
    if (!delay) {
        const int low = static_cast<int>(seedLowBits(seed));
        words += ", no delay.";
        appendWrapped(text, words);
        words = "Its low 16 bits, ";
        appendNumber(words, low);
        words += ", are below ";
        appendNumber(words, year);
        words += " - ";
        appendNumber(words, firstClockYear);
        words += " = ";
        appendNumber(words, year - firstClockYear);
        words += '.';
        appendWrapped(text, words);
        words = "Only the year";
        // Low bits of 0 leave only firstClockYear. Otherwise low bits L give firstClockYear to
        // firstClockYear + L, so L = 3 gives four years.
        if (low == 0) {
            words += " ";
            appendNumber(words, firstClockYear);
            words += " gives this seed.";
        } else {
            words += "s ";
            appendNumber(words, firstClockYear);
            words += " to ";
            appendNumber(words, firstClockYear + low);
            words += " give this seed.";
        }
        appendWrapped(text, words);
        appendTimeableYears(text, seed);
        return;
    }
    words += ", delay ";
    appendNumber(words, *delay);
    // A small delay is still shown; the clause only warns that it is hard to time.
    if (*delay < minTimeableDelay) {
        words += ", below ";
        appendNumber(words, minTimeableDelay);
        words += ": hard to time by hand";
    }
    words += '.';
    appendWrapped(text, words);
    appendTimeableYears(text, seed);
}

// The check lines come after the listing, and only when checks were asked for.
void appendChecksAfter(std::string& text, std::uint32_t seed, const std::optional<CheckRequest>& checks)
{
    if (checks) {
        appendCheckLines(text, seed, *checks);
    }
}

// The check columns join the header only when checks were asked for, matching the lines that
// appendCsvLines writes.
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
    // The check columns depend on the seed and the request only, so they are built once and
    // repeated on every line of the date.
    std::string checkColumns;
    if (checks) {
        appendCheckColumns(checkColumns, seed, *checks);
    }
    // There is one line per minute from firstMinuteOf to lastMinuteOf, each with the second that
    // makes minute and second add to the sum.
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

// "2027-01-18  minute+second = 117: 58:59 59:58": up to four pairs in full, more as the first
// two, " ...", and the last.
std::string formatDateLine(const DateSum& date)
{
    std::string line;
    appendDate(line, date.date);
    line += "  minute+second = ";
    appendNumber(line, date.sum);
    line += ':';
    const int first = firstMinuteOf(date.sum);
    const int last = lastMinuteOf(date.sum);
    // Four pairs or fewer are all written. More give the first two, " ..." and the last, so each
    // date keeps to one short line whatever the count.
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

} // namespace

std::string clockReport(std::uint32_t seed, int year, const std::optional<CheckRequest>& checks)
{
    std::string text;
    appendHead(text, seed, year, nullptr);
    // The same delay the head used decides whether any dates follow.
    const std::optional<std::uint16_t> delay = delayInYear(seed, year);
    if (delay) {
        const int hour = static_cast<int>(seedHour(seed));
        // The dates come from the seed's top byte and the year, each with the minute+second sum
        // that gives the seed on it.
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
    // The checks are appended whether or not any dates were listed.
    appendChecksAfter(text, seed, checks);
    return text;
}

std::string clockCsv(std::uint32_t seed, int year, const std::optional<CheckRequest>& checks)
{
    std::string text = csvHeader(checks);
    // Without a delay in the year, only the header is returned.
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
    // The times follow only when the year has a delay; otherwise the head has already said why
    // there are none.
    if (delayInYear(seed, date.year)) {
        const std::optional<int> sum = minuteSecondSumOn(date, seedTopByte(seed));
        if (!sum) {
            std::string words = "No time of ";
            appendDate(words, date);
            words += " gives the seed: it needs minute + second = ";
            // With no possible sum, the needed sum is still shown beside maxMinuteSecondSum, so
            // the player sees how far out of reach it is.
            appendNumber(words, sumNeededOn(date, seedTopByte(seed)));
            words += ", and ";
            appendNumber(words, maxMinuteSecondSum);
            words += " is the most.";
            appendWrapped(text, words);
        } else {
            const int count = pairCountOf(*sum);
            appendNumber(text, count);
            // One time takes the singular: "1 time gives", "5 times give".
            text += count == 1 ? " time gives" : " times give";
            text += " the seed on that date, with minute + second = ";
            appendNumber(text, *sum);
            text += ":\n";
            // Eight times of nine characters a line: 71 columns.
            constexpr int timesPerLine = 8;
            for (int minute = firstMinuteOf(*sum), shown = 0; minute <= lastMinuteOf(*sum); ++minute, ++shown) {
                if (shown != 0) {
                    // A separator goes before every time but the first: a newline after each
                    // eighth time, and a space otherwise.
                    text += shown % timesPerLine == 0 ? '\n' : ' ';
                }
                // Each time keeps the seed's hour, with a minute and second that add to the sum.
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
    // Both the year's delay and a sum on the date are needed for lines; otherwise only the header
    // is returned.
    const std::optional<int> sum = minuteSecondSumOn(date, seedTopByte(seed));
    if (delay && sum) {
        appendCsvLines(text, seed, *delay, DateSum{date, *sum}, checks);
    }
    return text;
}

bool listsAnyTime(std::uint32_t seed, int year) { return delayInYear(seed, year).has_value(); }

// The same two conditions as dateCsv: a delay in the year and a sum on the date.
bool listsAnyTime(std::uint32_t seed, const ClockDate& date)
{
    return delayInYear(seed, date.year) && minuteSecondSumOn(date, seedTopByte(seed));
}

// The reason for the year case is the one appendHead gives at length: the low 16 bits are below
// the years since firstClockYear.
std::string nothingListedReason(std::uint32_t seed, int year)
{
    std::string reason = "no delay gives seed ";
    reason += hex8Text(seed);
    reason += " in ";
    appendNumber(reason, year);
    reason += " (its low 16 bits are below the year less ";
    appendNumber(reason, firstClockYear);
    reason += ')';
    return reason;
}

std::string nothingListedReason(std::uint32_t seed, const ClockDate& date)
{
    // The cause is chosen in order: a year without a delay first, otherwise the date alone gives
    // no time.
    if (!delayInYear(seed, date.year)) {
        return nothingListedReason(seed, date.year);
    }
    std::string reason = "no time of ";
    appendDate(reason, date);
    reason += " gives seed ";
    reason += hex8Text(seed);
    return reason;
}
