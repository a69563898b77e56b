// Numbers as text, one writer of each kind, as every file, listing and reply writes them: whole
// numbers in decimal, alone or right-aligned in columns; two digits of a date or time; and eight
// lower-case hexadecimal digits, as seeds and PIDs are shown everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t hex8Digits = 8;

// Writes the 8 digits of `value`, most significant first, to out[0..7]: for the result lines,
// which are laid out in a buffer of their own.
constexpr void writeHex8(std::uint32_t value, char* out)
{
    constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < hex8Digits; ++i) {
        out[i] = digits[(value >> (4 * (hex8Digits - 1 - i))) & 0xFu];
    }
}

// The 8 digits of `value` onto the end of `out`, or as a text of their own.
void appendHex8(std::string& out, std::uint32_t value);
std::string hex8Text(std::uint32_t value);

// `value` in decimal, a '-' before it when negative, no blanks: what std::to_string gives, without
// a text of its own.
void appendNumber(std::string& out, long long value);

// `value` as appendNumber writes it, right-aligned in `width` columns (blanks before it); a wider
// value takes the columns it needs.
void appendPadded(std::string& out, long long value, std::size_t width);

// 0..99 as two digits, a leading zero below 10: the fields of dates and times.
void appendTwoDigits(std::string& out, int value);
