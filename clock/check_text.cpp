// The checks in a listing's lines and in its CSV columns.
#include "clock/check_text.h"

#include <algorithm>

#include "clock/clock_text.h"

namespace {

// The label heads a line of appendCheckLines, and its length plus one sets the column where the
// letters start.
std::string labelOf(GameKind game, int roamers)
{
    std::string label = game == GameKind::methodJ ? "Coin tosses (" : "Phone answers (";
    label += gameWords(game, roamers);
    label += "):";
    return label;
}

} // namespace

std::string gameWords(GameKind game, int roamers)
{
    if (game == GameKind::methodJ) {
        return "J games";
    }
    // Only exactly one roamer takes the singular: 0 gives "K games, 0 roamers", 1 gives "K games,
    // 1 roamer".
    return "K games, " + std::to_string(roamers) + (roamers == 1 ? " roamer" : " roamers");
}

std::string lettersInWords(GameKind game)
{
    // The letters are sorted in a copy, so the words read alphabetically whatever order
    // checkLetters holds them in.
    std::string letters(checkLetters(game));
    std::sort(letters.begin(), letters.end());
    std::string words;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Each letter gets a separator before it: none before the first, " and " before the last,
        // and ", " between the others. Three letters E, K, P give "E, K and P", and a single
        // letter stands alone.
        words += i == 0 ? "" : i + 1 == letters.size() ? " and " : ", ";
        words += letters[i];
    }
    return words;
}

void appendCheckLines(std::string& out, std::uint32_t seed, const CheckRequest& request)
{
    // The first pass finds the widest shown label plus one space, so the letters of both games
    // start in the same column.
    std::size_t column = 0;
    for (const CheckColumn& check : checkColumns) {
        if (showsGame(request, check.game)) {
            column = std::max(column, labelOf(check.game, request.roamers).size() + 1);
        }
    }
    std::string letters;
    for (const CheckColumn& check : checkColumns) {
        const GameKind game = check.game;
        if (!showsGame(request, game)) {
            continue;
        }
        const std::string label = labelOf(game, request.roamers);
        out += label;
        out.append(column - label.size(), ' ');
        letters.clear();
        appendChecks(letters, game, seed, request.roamers, request.count);
        std::size_t at = column;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (i != 0) {
                // After the first letter, a letter that would pass readableWidth together with its
                // space goes on a new line. That line is indented to the column, so wrapped
                // letters stay under the first ones.
                if (at + 2 > readableWidth) {
                    out += '\n';
                    out.append(column, ' ');
                    at = column;
                } else {
                    out += ' ';
                    ++at;
                }
            }
            out += letters[i];
            ++at;
        }
        out += '\n';
    }
}

void appendCheckColumns(std::string& out, std::uint32_t seed, const CheckRequest& request)
{
    // The comma is written for every column, so each line holds as many fields as
    // checkColumnsHeader names.
    for (const CheckColumn& check : checkColumns) {
        out += ',';
        appendRequestedChecks(out, check.game, seed, request);
    }
}
