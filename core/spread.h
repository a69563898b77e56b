// Reading four generator outputs as a Method 1 spread, and the values derived from a spread:
// nature, ability, shininess and Hidden Power.
#pragma once

#include <cstdint>

#include "core/tarvex.h"

// The three IVs packed in one output: bits 0-4, 5-9 and 10-14; bit 15 is unused.
constexpr std::uint16_t lowIv(std::uint16_t output) { return output & 31u; }
constexpr std::uint16_t middleIv(std::uint16_t output) { return (output >> 5) & 31u; }
constexpr std::uint16_t highIv(std::uint16_t output) { return (output >> 10) & 31u; }

// Four consecutive outputs in generation order: the PID's low half (first), its high half
// (second), the HP, Attack and Defense IVs (third), the Speed, Special Attack and Special Defense
// IVs (fourth).
struct SpreadWindow {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::uint16_t third = 0;
    std::uint16_t fourth = 0;

    friend bool operator==(const SpreadWindow&, const SpreadWindow&) = default;
};

// The Method 1 spread of four consecutive outputs o1..o4 (o1 oldest): PID = o2:o1, o3 holds HP,
// Attack, Defense and o4 Speed, Special Attack, Special Defense.
constexpr std::uint32_t spreadPid(std::uint16_t first, std::uint16_t second)
{
    return (std::uint32_t{second} << 16) | first;
}

constexpr IvSet spreadIvs(std::uint16_t third, std::uint16_t fourth)
{
    return IvSet{lowIv(third), middleIv(third), highIv(third), lowIv(fourth), middleIv(fourth), highIv(fourth)};
}

// 0..24, an unsigned remainder.
constexpr std::uint32_t natureIndex(std::uint32_t pid) { return pid % 25u; }
constexpr std::uint32_t abilityBit(std::uint32_t pid) { return pid & 1u; }

constexpr std::uint16_t shinyValue(std::uint32_t pid, std::uint16_t trainerId, std::uint16_t secretId)
{
    return static_cast<std::uint16_t>((pid & 0xFFFFu) ^ (pid >> 16) ^ trainerId ^ secretId);
}
constexpr bool isShiny(std::uint32_t pid, std::uint16_t trainerId, std::uint16_t secretId)
{
    return shinyValue(pid, trainerId, secretId) < 8u;
}

// A trainer's IDs: what the shiny test reads of them, for a seed's spreads and for the IDs a new
// game gives (checks/trainer_ids.h).
struct TrainerIds {
    std::uint16_t trainerId = 0;
    std::uint16_t secretId = 0;
    friend bool operator==(const TrainerIds&, const TrainerIds&) = default;
};

// Bit `bit` of each IV, weighted hp 1, attack 2, defense 4, speed 8, specialAttack 16,
// specialDefense 32: 0..63.
constexpr unsigned weightedIvBits(const IvSet& ivs, unsigned bit)
{
    return ((ivs.hp >> bit) & 1u) | (((ivs.attack >> bit) & 1u) << 1) | (((ivs.defense >> bit) & 1u) << 2) |
           (((ivs.speed >> bit) & 1u) << 3) | (((ivs.specialAttack >> bit) & 1u) << 4) |
           (((ivs.specialDefense >> bit) & 1u) << 5);
}

// Hidden Power base damage, lowestHiddenPower..highestHiddenPower (core/tarvex.h): the power
// bits' pattern, 0..63, spread over that range.
constexpr std::uint16_t hiddenPowerPower(const IvSet& ivs)
{
    constexpr unsigned range = highestHiddenPower - lowestHiddenPower;
    return static_cast<std::uint16_t>(weightedIvBits(ivs, 1) * range / 63u + lowestHiddenPower);
}

// Hidden Power type index, 0..15, into hiddenPowerTypeNames.
constexpr std::uint16_t hiddenPowerType(const IvSet& ivs)
{
    return static_cast<std::uint16_t>(weightedIvBits(ivs, 0) * 15u / 63u);
}
