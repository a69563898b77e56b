// How a seed is laid out: bits 24-31 from the date and the time of day, bits 16-23 the hour,
// bits 0-15 the delay (plus the year less 2000). The search's candidate test (core/filters.h),
// its seed schedule (engines/) and tarvex-time (clock/) all read a seed this way.
#pragma once

#include <cstdint>

// Where each part starts, and how wide the low bits are.
inline constexpr unsigned seedTopByteShift = 24;
inline constexpr unsigned seedHourShift = 16;
inline constexpr std::uint32_t seedByteMask = 0xFFu;
inline constexpr std::uint32_t seedLowBitsMask = (1u << seedHourShift) - 1u;

// The hours a console clock shows: an hour byte of this or more comes from no clock.
inline constexpr unsigned seedHourLimit = 24;

constexpr unsigned seedTopByte(std::uint32_t seed) { return seed >> seedTopByteShift; }
constexpr unsigned seedHour(std::uint32_t seed) { return (seed >> seedHourShift) & seedByteMask; }
constexpr unsigned seedLowBits(std::uint32_t seed) { return seed & seedLowBitsMask; }
constexpr std::uint32_t seedOf(std::uint32_t topByte, std::uint32_t hour, std::uint32_t lowBits)
{
    return topByte << seedTopByteShift | hour << seedHourShift | lowBits;
}
// An hour byte of 24 or more: no clock gives the seed.
constexpr bool hasClockHour(std::uint32_t seed) { return seedHour(seed) < seedHourLimit; }
