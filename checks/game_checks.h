// The game's own checks of a seed: what a player sees right after loading, and compares with the
// lists of the seed they aimed at and of its neighbours.
//   - The Method K games: the professor's phone answers. The n-th answer (n = 1, 2, ...) is the
//     output of the generator state n steps after the seed, mod 3: 0 is E, 1 is K, 2 is P. Each
//     loose roaming creature takes one output as the game loads, so with R of them loose the
//     first answer is that of state R + 1.
//   - The Method J games: the coin tosses. The n-th toss is the n-th output of MT19937 seeded with
//     the seed: heads (H) when it is odd, tails (T) when it is even.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class GameKind {
    methodJ,  // coin tosses
    methodK,  // phone answers
};

// How a game is named: "j" and "k" on the command line and in the page's links, and the checks in
// words, "coin tosses" and "phone answers" (or one of them: "coin toss", "phone answer").
std::string_view gameCode(GameKind game);
std::optional<GameKind> gameOfCode(std::string_view code);  // "j" or "k", either case
std::string_view checksName(GameKind game, bool justOne = false);

inline constexpr int maxRoamers = 3;  // the roaming creatures that can be loose at once
// How many checks a list holds: 1 to 100, 10 when not said.
inline constexpr int minCheckCount = 1;
inline constexpr int maxCheckCount = 100;
inline constexpr int defaultCheckCount = 10;

// The letters of a game's checks, indexed by the value they stand for: "TH" for the tosses
// (even, odd) and "EKP" for the answers (0, 1, 2).
std::string_view checkLetters(GameKind game);

// The game whose checks use the letter (upper case), if any: each letter belongs to one game.
std::optional<GameKind> gameOfLetter(char letter);

// Appends the answers of `count` calls to the professor that take the frames firstFrame,
// firstFrame + 1, ... (firstFrame 1 or more): the call that takes frame f answers with the output
// of the state f steps after the seed, mod 3. After Continue the roamers take the first frames,
// and every call one frame more; other things may take frames between calls too.
void appendAnswersFrom(std::string& out, std::uint32_t seed, int firstFrame, int count);

// Appends the first `count` checks of the seed as letters. `roamers` (0..maxRoamers) counts for
// the phone answers only: the first call takes frame roamers + 1.
void appendPhoneAnswers(std::string& out, std::uint32_t seed, int roamers, int count);
void appendCoinTosses(std::string& out, std::uint32_t seed, int count);
void appendChecks(std::string& out, GameKind game, std::uint32_t seed, int roamers, int count);

// Which checks a listing shows: those of one game or of both, how many, and the roamers loose.
struct CheckRequest {
    std::optional<GameKind> game;  // nothing: both games
    int count = defaultCheckCount; // minCheckCount..maxCheckCount
    int roamers = 0;               // 0..maxRoamers
};
constexpr bool showsGame(const CheckRequest& request, GameKind game) { return !request.game || *request.game == game; }

// Appends the game's checks of the seed as the request asks for them, or nothing when it leaves
// the game out.
void appendRequestedChecks(std::string& out, GameKind game, std::uint32_t seed, const CheckRequest& request);
