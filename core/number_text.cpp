// The number writers.
#include "core/number_text.h"

#include <charconv>

namespace {

// The most characters a long long takes in decimal: 19 digits and the sign.
constexpr std::size_t maxNumberChars = 20;

} // namespace

void appendHex8(std::string& out, std::uint32_t value)
{
    // Eight characters with no terminator: writeHex8 fills all of them and append takes the count,
    // so 0x1f gives "0000001f".
    char digits[hex8Digits];
    writeHex8(value, digits);
    out.append(digits, hex8Digits);
}

std::string hex8Text(std::uint32_t value)
{
    std::string text;
    appendHex8(text, value);
    return text;
}

void appendNumber(std::string& out, long long value)
{
    // With width 0 the padding count is 0 for any value, so only the digits are written.
    appendPadded(out, value, 0);
}

void appendPadded(std::string& out, long long value, std::size_t width)
{
    char digits[maxNumberChars];
    const auto size = static_cast<std::size_t>(std::to_chars(digits, digits + maxNumberChars, value).ptr - digits);
    // For 42 in width 5, size is 2, so three blanks come before "42"; a size at or past the width
    // adds none.
    out.append(size < width ? width - size : 0, ' ');
    out.append(digits, size);
}

void appendTwoDigits(std::string& out, int value)
{
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}
