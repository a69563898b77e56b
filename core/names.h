// The constant name tables shown to the user: natures (index = PID mod 25) and Hidden Power types.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 25> natureNames = {
    "HARDY", "LONELY", "BRAVE",   "ADAMANT", "NAUGHTY", "BOLD",    "DOCILE", "RELAXED", "IMPISH",
    "LAX",   "TIMID",  "HASTY",   "SERIOUS", "JOLLY",   "NAIVE",   "MODEST", "MILD",    "QUIET",
    "BASHFUL", "RASH", "CALM",    "GENTLE",  "SASSY",   "CAREFUL", "QUIRKY"};

inline constexpr std::array<std::string_view, 16> hiddenPowerTypeNames = {
    "FIGHTING", "FLYING", "POISON", "GROUND", "ROCK", "BUG",     "GHOST",   "STEEL",
    "FIRE",     "WATER",  "GRASS",  "ELECTRIC", "PSYCHIC", "ICE", "DRAGON", "DARK"};
