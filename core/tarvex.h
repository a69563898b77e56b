// The shared records of Tarvex: IVs, the search criteria, the frames reported with a match, and
// the match record that every search engine hands to the search run.
#pragma once

#include <cstdint>

// Six IVs in generation order. Decoded IVs are 0..31; as targets the fields hold any 16-bit value.
// Displays use the order HP, Attack, Defense, Special Attack, Special Defense, Speed.
struct IvSet {
    std::uint16_t hp = 0;
    std::uint16_t attack = 0;
    std::uint16_t defense = 0;
    std::uint16_t speed = 0;
    std::uint16_t specialAttack = 0;
    std::uint16_t specialDefense = 0;

    friend bool operator==(const IvSet&, const IvSet&) = default;
};

// The highest IV: five bits. The dialogue turns a target above it into 0.
inline constexpr std::uint16_t highestIv = 31;

// The delays an empty or zero answer gives.
inline constexpr std::uint16_t defaultMinDelay = 595;
inline constexpr std::uint16_t defaultMaxDelay = 735;

// Hidden Power's base damage spans these two, both included: the dialogue keeps a minimum in
// this range and turns every other answer into 0, no filter.
inline constexpr std::uint16_t lowestHiddenPower = 30;
inline constexpr std::uint16_t highestHiddenPower = 70;
constexpr bool isHiddenPowerMinimum(std::uint16_t answer)
{
    return answer >= lowestHiddenPower && answer <= highestHiddenPower;
}

// What the player asked for in one pass of the dialogue. The dialogue guarantees: targets 0..31,
// nature -1 or 0..24, minHiddenPower 0 or 30..70, hiddenPowerTypeIndex -1 or 0..15, delays
// 1..65535 in no particular order. The search itself accepts any values.

struct SearchCriteria {
    IvSet targetIvs;
    std::int32_t nature = -1;               // -1: any nature
    bool shiny = false;
    std::uint16_t trainerId = 0;            // read only when shiny
    std::uint16_t secretId = 0;             // read only when shiny
    std::uint16_t minHiddenPower = 0;       // see hasHiddenPowerFilter
    std::int32_t hiddenPowerTypeIndex = -1; // -1: any type; read only with a Hidden Power filter
    bool exactIvs = false;                  // true: IVs equal targets; false: IVs at least targets
    std::uint16_t minDelay = defaultMinDelay;  // exclusive lower bound of a seed's delay
    std::uint16_t maxDelay = defaultMaxDelay;  // exclusive upper bound of a seed's delay
};

// The search tests Hidden Power, power and type, for a minimum of 30 or more; a minimum above 70
// then matches nothing. Below 30 neither is tested, whatever the type index holds. From the
// dialogue the minimum is 0 or 30..70, where this is isHiddenPowerMinimum.
constexpr bool hasHiddenPowerFilter(const SearchCriteria& criteria)
{
    return criteria.minHiddenPower >= lowestHiddenPower;
}

// Frames reported with a match, all counted in generator calls after the seed (call 1 is the
// first output after it). methodOne >= 1; the four J/K frames are 0 when no start frame works.
struct MethodFrames {
    std::uint32_t methodOne = 0;
    std::uint32_t jSynch = 0;
    std::uint32_t jNoSynch = 0;
    std::uint32_t kSynch = 0;
    std::uint32_t kNoSynch = 0;

    friend bool operator==(const MethodFrames&, const MethodFrames&) = default;
};

// One window that passed every test, as an engine reports it: the spread, the seed it is
// attributed to, its Method 1 frame, and the generator state whose output is the PID's low half
// (the state `frame` steps after `seed`).
struct SpreadMatch {
    std::uint32_t pid = 0;
    IvSet ivs;
    std::uint32_t seed = 0;
    std::uint32_t frame = 0;
    std::uint32_t pidLowState = 0;

    friend bool operator==(const SpreadMatch&, const SpreadMatch&) = default;
};
