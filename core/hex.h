// Eight lower-case hexadecimal digits, as seeds and PIDs are shown everywhere (the result files,
// tarvex-time): the one place that writes them.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t hex8Digits = 8;

// Writes the 8 digits of `value`, most significant first, to out[0..7].
constexpr void writeHex8(std::uint32_t value, char* out)
{
    constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < hex8Digits; ++i) {
        out[i] = digits[(value >> (4 * (hex8Digits - 1 - i))) & 0xFu];
    }
}
