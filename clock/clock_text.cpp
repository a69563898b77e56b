// Dates and times as text.
#include "clock/clock_text.h"

#include <algorithm>

#include "core/number_text.h"

// The year goes out as two pairs of digits, its hundreds first: 2027 gives 20, then the pair
// written from 2027 itself.
void appendDate(std::string& out, const ClockDate& date)
{
    appendTwoDigits(out, date.year / 100);
    appendTwoDigits(out, date.year);
    out += '-';
    appendTwoDigits(out, date.month);
    out += '-';
    appendTwoDigits(out, date.day);
}

namespace {

void appendHourMinute(std::string& out, const ClockTime& time)
{
    appendTwoDigits(out, time.hour);
    out += ':';
    appendTwoDigits(out, time.minute);
}

} // namespace

void appendTimeOfDay(std::string& out, const ClockTime& time)
{
    appendHourMinute(out, time);
    out += ':';
    appendTwoDigits(out, time.second);
}

void appendClockMinute(std::string& out, const ClockTime& time)
{
    appendDate(out, time.date);
    out += ' ';
    appendHourMinute(out, time);
}

std::string formatDate(const ClockDate& date)
{
    std::string text;
    appendDate(text, date);
    return text;
}

std::string formatTimeOfDay(const ClockTime& time)
{
    std::string text;
    appendTimeOfDay(text, time);
    return text;
}

void appendWrapped(std::string& out, std::string_view text) { appendWrappedItem(out, {}, text); }

// lineStart marks where the current output line begins, so the width test counts the lead as well.
// It moves at every break, which is why wordsStart is a lambda and not a fixed value.
void appendWrappedItem(std::string& out, std::string_view lead, std::string_view text)
{
    std::size_t lineStart = out.size();
    out += lead;
    // Where the words of the line begin: after the lead, or the blanks under it.
    const auto wordsStart = [&] { return lineStart + lead.size(); };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(at, end - at);
        // A word moves to a new line only when the line already holds a word and the blank plus
        // the word would pass readableWidth: 76 columns used and a 4-letter word give 76 + 1 + 4 =
        // 81 > 80. The first word on a line is never moved, so an overlong word stands alone.
        if (out.size() > wordsStart() && out.size() - lineStart + 1 + word.size() > readableWidth) {
            out += '\n';
            lineStart = out.size();
            out.append(lead.size(), ' ');
        } else if (out.size() > wordsStart()) {
            out += ' ';
        }
        out += word;
        // Stepping past the blank ends the loop one past the text's end after the last word,
        // because find gave npos and end became text.size().
        at = end + 1;
    }
    out += '\n';
}

// The last line counts even without a final line feed. A final line feed adds no empty line,
// because the loop stops at the text's end.
std::size_t longestLine(std::string_view text)
{
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}
