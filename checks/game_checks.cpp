// The phone answers from the game's generator, the coin tosses from MT19937.
#include "checks/game_checks.h"

#include "checks/mersenne_twister.h"
#include "core/generator.h"

namespace {

// Each output picks a letter by index: tosses by the lowest bit (even T, odd H), answers by the
// remainder mod 3. The two strings share no letter, which lets gameOfLetter map each letter back
// to a single game.
constexpr std::string_view tossLetters = "TH";    // by the output's lowest bit
constexpr std::string_view answerLetters = "EKP";  // by the output mod 3

} // namespace

std::string_view gameCode(GameKind game) { return game == GameKind::methodJ ? "j" : "k"; }

// Only "j", "J", "k" and "K" are accepted; any other code, including an empty one, gives no game.
std::optional<GameKind> gameOfCode(std::string_view code)
{
    if (code == "j" || code == "J") {
        return GameKind::methodJ;
    }
    if (code == "k" || code == "K") {
        return GameKind::methodK;
    }
    return std::nullopt;
}

std::string_view checksName(GameKind game, bool justOne)
{
    if (game == GameKind::methodJ) {
        return justOne ? "coin toss" : "coin tosses";
    }
    return justOne ? "phone answer" : "phone answers";
}

std::string_view checkLetters(GameKind game) { return game == GameKind::methodJ ? tossLetters : answerLetters; }

std::optional<GameKind> gameOfLetter(char letter)
{
    if (tossLetters.find(letter) != std::string_view::npos) {
        return GameKind::methodJ;
    }
    if (answerLetters.find(letter) != std::string_view::npos) {
        return GameKind::methodK;
    }
    return std::nullopt;
}

void appendAnswersFrom(std::string& out, std::uint32_t seed, int firstFrame, int count)
{
    std::uint32_t state = seed;
    // Steps the state firstFrame - 1 times, so the first step in the next loop lands on frame
    // firstFrame. For example, firstFrame 3 skips two steps and its first answer reads the state
    // three steps after the seed; firstFrame 1 skips nothing.
    for (int taken = 1; taken < firstFrame; ++taken) {
        state = lcgNext(state);
    }
    for (int n = 0; n < count; ++n) {
        state = lcgNext(state);
        out += answerLetters[lcgOutput(state) % 3u];
    }
}

void appendPhoneAnswers(std::string& out, std::uint32_t seed, int roamers, int count)
{
    // Each loose roamer takes one frame first, so with 2 roamers the first call takes frame 3.
    appendAnswersFrom(out, seed, roamers + 1, count);
}

void appendCoinTosses(std::string& out, std::uint32_t seed, int count)
{
    // A fresh twister is seeded on every call, so the tosses always begin at its first output.
    MersenneTwister twister;
    seedMersenneTwister(twister, seed);
    for (int n = 0; n < count; ++n) {
        out += tossLetters[nextMersenneTwister(twister) & 1u];
    }
}

void appendChecks(std::string& out, GameKind game, std::uint32_t seed, int roamers, int count)
{
    // Any game other than methodJ gets phone answers.
    if (game == GameKind::methodJ) {
        appendCoinTosses(out, seed, count);
    } else {
        appendPhoneAnswers(out, seed, roamers, count);
    }
}

void appendRequestedChecks(std::string& out, GameKind game, std::uint32_t seed, const CheckRequest& request)
{
    // A request naming no game shows both games, so each game's call appends its own checks.
    if (showsGame(request, game)) {
        appendChecks(out, game, seed, request.roamers, request.count);
    }
}
