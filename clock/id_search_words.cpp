/*
 * Builds the words of an ID search's outcome: idWishWords turns each given wish into a phrase
 * joined by listed, and idSearchWords puts the count, year and delays before it, agreeing in
 * number.
 */
#include "clock/id_search_words.h"

#include <vector>

#include "core/number_text.h"

namespace {

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts)
{
    std::string words;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The first part takes no separator, the last " and ", any other ", ": three parts give
        // "a, b and c", none gives an empty string.
        words += i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ";
        words += parts[i];
    }
    return words;
}

} // namespace

std::string idWishWords(const IdWishes& wishes)
{
    std::vector<std::string> parts;
    if (wishes.trainerId) {
        parts.push_back("trainer ID " + std::to_string(*wishes.trainerId));
    }
    if (wishes.secretId) {
        parts.push_back("secret ID " + std::to_string(*wishes.secretId));
    }
    if (!wishes.shinyPids.empty()) {
        std::vector<std::string> pids;
        for (const std::uint32_t pid : wishes.shinyPids) {
            pids.push_back(hex8Text(pid));
        }
        // The PIDs are joined by listed first, so their own list sits inside the outer one.
        parts.push_back("IDs that make " + listed(pids) + " shiny");
    }
    return listed(parts);
}

std::string idSearchWords(const IdSearchRange& range, const IdWishes& wishes, std::size_t found,
                          std::string_view foundText)
{
    const std::string where = " of " + std::to_string(range.year) + " with delays " + std::to_string(range.firstDelay) +
                              " to " + std::to_string(range.lastDelay);
    if (found == 0) {
        return "No seed" + where + " gives " + idWishWords(wishes);
    }
    return std::string(foundText) + (found == 1 ? " seed" : " seeds") + where + (found == 1 ? " gives " : " give ") +
           idWishWords(wishes);
}
