// The trainer ID and the secret ID a new game gives, and when they make a creature shiny.
//
// At a new game both game kinds seed MT19937 (mersenne_twister.h) with the initial seed, the one
// the clock rule gives as for a Continue; its second output V gives the trainer ID V & 0xFFFF
// and the secret ID V >> 16. A PID is shiny for the IDs when tid ^ sid ^ (pid >> 16) ^
// (pid & 0xFFFF) < 8 (isShiny, core/spread.h): so for a trainer ID and a shiny's PID the secret
// ID is one of 8 values, an aligned block (X ^ 0..7); a second shiny of the same trainer gives
// the same block or another one, so more shinies agree or contradict, and never narrow it
// further. What narrows it is the new game that gave the trainer ID, on a seed of the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/spread.h"  // TrainerIds, isShiny

// Every ID, trainer or secret, is 0..maxId.
inline constexpr int maxId = 0xFFFF;

// Which output of the twister gives the IDs: the second, index 1.
inline constexpr unsigned idOutputIndex = 1;

// The IDs in that output.
constexpr TrainerIds idsOfOutput(std::uint32_t output)
{
    return TrainerIds{static_cast<std::uint16_t>(output & 0xFFFFu), static_cast<std::uint16_t>(output >> 16)};
}

// The IDs of a new game started on the seed.
TrainerIds newGameIds(std::uint32_t seed);

// Whether the PID is shiny for the IDs.
bool makesShiny(const TrainerIds& ids, std::uint32_t pid);

// The secret IDs (ascending, each once) that make every PID shiny for the trainer ID: the 8
// values X ^ k, k = 0..7, with X = tid ^ (pid >> 16) ^ (pid & 0xFFFF), for one PID; for several,
// the same 8 when their blocks agree, none when they contradict. No PID: nothing.
std::vector<std::uint16_t> shinySecretIds(std::uint16_t trainerId, std::span<const std::uint32_t> pids);

// What a player wants of the IDs: a trainer ID, a secret ID, PIDs each to be shiny. Every wish
// given must hold; with none given, any IDs do (the search asks for at least one).
struct IdWishes {
    std::optional<std::uint16_t> trainerId;
    std::optional<std::uint16_t> secretId;
    std::vector<std::uint32_t> shinyPids;
    friend bool operator==(const IdWishes&, const IdWishes&) = default;
};
constexpr bool hasAnyWish(const IdWishes& wishes)
{
    return wishes.trainerId || wishes.secretId || !wishes.shinyPids.empty();
}

// Whether the IDs meet every wish, by the rules as written.
bool meetsWishes(const IdWishes& wishes, const TrainerIds& ids);
