// How tarvex-time and the page write dates and times: dates as YYYY-MM-DD, times as HH:MM:SS (or
// HH:MM for the minute a clock is set to); seeds as core/number_text.h writes them, 8 lower-case
// hexadecimal digits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "clock/seed_clock.h"

// The columns the readable forms of a moment, its seeds, a saw and a plan stay within.
inline constexpr std::size_t readableWidth = 80;

void appendDate(std::string& out, const ClockDate& date);
void appendTimeOfDay(std::string& out, const ClockTime& time);
void appendClockMinute(std::string& out, const ClockTime& time);  // YYYY-MM-DD HH:MM

std::string formatDate(const ClockDate& date);
std::string formatTimeOfDay(const ClockTime& time);

// The longest line of the text, in bytes (every line tarvex-time writes is ASCII): what a
// readable form keeps within readableWidth.
std::size_t longestLine(std::string_view text);

// The words of `text` (one paragraph, no line break in it), broken at blanks into lines of at
// most readableWidth columns, each ended. A word longer than that stands alone on its line.
void appendWrapped(std::string& out, std::string_view text);
// An item of a list: `lead` (such as "  - "), then the words of `text` broken as appendWrapped
// breaks them, each line after the first begun by as many blanks as the lead has characters.
void appendWrappedItem(std::string& out, std::string_view lead, std::string_view text);
