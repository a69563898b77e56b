// The game's checks as tarvex-time writes them: labelled lines for a reader, or the two columns
// calls and tosses of a CSV line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks/game_checks.h"

// The checks' columns, in the order of the CSV and of every listing: the calls, then the tosses.
struct CheckColumn {
    GameKind game;
    std::string_view name;
};
inline constexpr std::array<CheckColumn, 2> checkColumns = {{{GameKind::methodK, "calls"}, {GameKind::methodJ, "tosses"}}};

// A game's letters in words, in alphabetical order: "H and T", "E, K and P".
std::string lettersInWords(GameKind game);

// The games with their roamers, as the listings' labels name them: "K games, 0 roamers",
// "K games, 1 roamer", "J games" (the roamers count for the phone answers only).
std::string gameWords(GameKind game, int roamers);

// "Phone answers (K games, 0 roamers): P E E K P", then "Coin tosses (J games): H T T T H", the
// letters of both in one column, each list wrapped within 80 columns.
void appendCheckLines(std::string& out, std::uint32_t seed, const CheckRequest& request);

// The header's columns of the checks, and a line's: ",calls,tosses", each column empty when the
// request leaves its game out.
inline constexpr std::string_view checkColumnsHeader = ",calls,tosses";
void appendCheckColumns(std::string& out, std::uint32_t seed, const CheckRequest& request);
