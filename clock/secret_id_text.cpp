// A secret ID found from the shinies owned, or narrowed by the trainer ID's new game, in words.
#include "clock/secret_id_text.h"

#include <algorithm>

#include "clock/clock_text.h"
#include "core/number_text.h"

namespace {

std::string countWords(std::size_t count, const char* one, const char* many)
{
    // Only 1 takes the singular noun; 0 and every other count take the plural, as "0 seeds".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "2027" or "2000 to 2099".
std::string yearsWords(const YearSpan& years)
{
    return years.first == years.last ? std::to_string(years.first)
                                     : std::to_string(years.first) + " to " + std::to_string(years.last);
}

// "delay 5000 in 2027".
std::string delayInYearWords(std::uint32_t seed, int year)
{
    // When delayInYear gives no delay for that year, 0 is written in its place.
    return "delay " + std::to_string(delayInYear(seed, year).value_or(0)) + " in " + std::to_string(year);
}

// " give trainer ID 25134" and, with PIDs, " and make 3f6a3d8a and 12345678 shiny"; the verbs
// as given, for one game or several.
std::string givesWords(const SecretIdQuestion& question, const char* give, const char* make)
{
    // give arrives with its leading space, as " gives" or " that give", so it joins the caller's
    // text directly.
    std::string words = std::string(give) + " trainer ID " + std::to_string(question.trainerId);
    const std::vector<std::uint32_t>& pids = question.shinyPids;
    if (!pids.empty()) {
        words += " and ";
        words += make;
        words += ' ';
        for (std::size_t i = 0; i < pids.size(); ++i) {
            // No separator before the first PID, " and " before the last, ", " otherwise: two PIDs
            // read "a and b".
            words += i == 0 ? "" : i + 1 == pids.size() ? " and " : ", ";
            words += hex8Text(pids[i]);
        }
        words += " shiny";
    }
    return words;
}

} // namespace

std::string shinySecretIdsWords(std::uint16_t trainerId, std::size_t pidCount, const std::vector<std::uint16_t>& secretIds)
{
    if (secretIds.empty()) {
        return "No secret ID makes every PID shiny for trainer ID " + std::to_string(trainerId) +
               ": each shiny gives a block of 8, and theirs contradict each other. Check the trainer ID and the PIDs.";
    }
    // The span is read from the first and last entries, so it names the least and most only when
    // secretIds is ascending.
    std::string words = "Your secret ID is one of " + std::to_string(secretIds.size()) + ", " +
                        std::to_string(secretIds.front()) + " to " + std::to_string(secretIds.back()) + ": ";
    // pidCount only picks the wording for one shiny or several; the count in the sentence is that
    // of secretIds.
    words += pidCount == 1 ? "a shiny gives a block of 8, and more shinies give the same 8 or none, never fewer."
                           : "each shiny gives a block of 8, and these agree; more give the same 8 or none, never fewer.";
    return words + " The years and delays of the new game that gave trainer ID " + std::to_string(trainerId) +
           " narrow it.";
}

std::string startedSecretIdsWords(const SecretIdQuestion& question, const std::vector<StartedSecretId>& found)
{
    const StartedGames& started = question.started;
    // games names the years and delays searched, shared by both the empty and the found sentence.
    const std::string games = yearsWords(started.years) + " with delays " + std::to_string(started.firstDelay) + " to " +
                              std::to_string(started.lastDelay);
    // With none found the verbs are singular after "No new game"; otherwise plural, after "that",
    // and the sentence ends with a colon for the lines that follow.
    if (found.empty()) {
        return "No new game of " + games + givesWords(question, " gives", "makes") + ".";
    }
    return countWords(found.size(), "secret ID is", "secret IDs are") + " left of the new games of " + games +
           givesWords(question, " that give", "make") + ":";
}

std::string startedSecretIdWords(const StartedSecretId& found)
{
    return "Secret ID " + std::to_string(found.secretId) + ", from " + countWords(found.seeds.size(), "seed", "seeds") + ":";
}

std::string startedSeedWords(const StartedSeed& seed)
{
    std::string words = hex8Text(seed.seed) + ", hour " + std::to_string(seedHour(seed.seed)) + ": " +
                        delayInYearWords(seed.seed, seed.years.first);
    // The delay written is that of the first year; a seed whose years span more than one also gets
    // the last year's delay after " to ".
    if (seed.years.last != seed.years.first) {
        words += " to " + delayInYearWords(seed.seed, seed.years.last);
    }
    return words;
}

std::string moreStartedSeedsWords(std::size_t more) { return "and " + countWords(more, "more seed", "more seeds"); }

std::string startedSecretIdsText(const SecretIdQuestion& question, const std::vector<StartedSecretId>& found)
{
    std::string text;
    appendWrapped(text, startedSecretIdsWords(question, found));
    for (const StartedSecretId& secretId : found) {
        text += startedSecretIdWords(secretId) + "\n";
        // At most startedSeedsShown seeds are listed per secret ID; the rest become one line, so
        // with 7 seeds and a cap of 5, five lines then "and 2 more seeds".
        const std::size_t shown = std::min(secretId.seeds.size(), startedSeedsShown);
        for (std::size_t i = 0; i < shown; ++i) {
            text += "  " + startedSeedWords(secretId.seeds[i]) + "\n";
        }
        if (shown < secretId.seeds.size()) {
            text += "  " + moreStartedSeedsWords(secretId.seeds.size() - shown) + "\n";
        }
    }
    return text;
}

std::string startedSecretIdsCsv(const std::vector<StartedSecretId>& found)
{
    // Each row holds secret ID, seed in hex, year, hour and delay, after the header constant.
    std::string text(startedSecretIdsCsvHeader);
    for (const StartedSecretId& secretId : found) {
        for (const StartedSeed& seed : secretId.seeds) {
            // One row per year of the seed's span: a seed of 2027 to 2029 yields three rows, each
            // with that year's delay (0 when it has none).
            for (int year = seed.years.first; year <= seed.years.last; ++year) {
                text += std::to_string(secretId.secretId);
                text += ',';
                text += hex8Text(seed.seed);
                text += ',';
                text += std::to_string(year);
                text += ',';
                text += std::to_string(seedHour(seed.seed));
                text += ',';
                text += std::to_string(delayInYear(seed.seed, year).value_or(0));
                text += '\n';
            }
        }
    }
    return text;
}
