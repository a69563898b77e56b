// How a seed is laid out: bits 24-31 from the date and the time of day, bits 16-23 the hour,
// bits 0-15 the delay (plus the year less 2000). The search's candidate test (core/filters.h) and
// tarvex-time (clock/) both read a seed this way.
#pragma once

#include <cstdint>

// The hours a console clock shows: an hour byte of this or more comes from no clock.
inline constexpr unsigned seedHourLimit = 24;

constexpr unsigned seedTopByte(std::uint32_t seed) { return seed >> 24; }
constexpr unsigned seedHour(std::uint32_t seed) { return (seed >> 16) & 0xFFu; }
constexpr unsigned seedLowBits(std::uint32_t seed) { return seed & 0xFFFFu; }
constexpr std::uint32_t seedOf(std::uint32_t topByte, std::uint32_t hour, std::uint32_t lowBits)
{
    return topByte << 24 | hour << 16 | lowBits;
}
// An hour byte of 24 or more: no clock gives the seed.
constexpr bool hasClockHour(std::uint32_t seed) { return seedHour(seed) < seedHourLimit; }
