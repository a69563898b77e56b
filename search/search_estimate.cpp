// The estimate of a search's size and the console's words for it.
#include "search/search_estimate.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/filters.h"
#include "engines/engine.h"
#include "results/result_files.h"

namespace {

// Rounded half up, as the page rounds (and without the maths library, which the program would
// otherwise load at every start).
std::string groupedCount(double count)
{
    const std::string plain = std::to_string(static_cast<std::uint64_t>(count + 0.5));
    std::string grouped;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i != 0 && (plain.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += plain[i];
    }
    return grouped;
}

std::string sizeOf(double bytes)
{
    char text[32];
    if (bytes >= 1e9) {
        std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
    } else {
        std::snprintf(text, sizeof text, "%.1f MB", std::max(0.1, bytes / 1e6));
    }
    return text;
}

} // namespace

SearchEstimate estimateSearch(const CompiledCriteria& compiled)
{
    SearchEstimate estimate;
    // Without a candidate seed no window is attributed to a seed, so none matches.
    const CandidateDelays delays = candidateDelays(compiled.criteria.minDelay, compiled.criteria.maxDelay);
    estimate.matches = delays.lowest < delays.end ? expectedMatchCount(compiled) : 0;
    estimate.textBytes = estimate.matches * averageTextLineBytes;
    estimate.csvBytes = estimate.matches * averageCsvLineBytes;
    estimate.big = estimate.matches > bigSearchMatches || estimate.textBytes + estimate.csvBytes > bigSearchBytes;
    return estimate;
}

std::string bigSearchLine(const SearchEstimate& estimate)
{
    return "This search is expected to give about " + groupedCount(estimate.matches) + " results: " +
           textResultsName + " about " + sizeOf(estimate.textBytes) + " and " + csvResultsName + " about " +
           sizeOf(estimate.csvBytes) + ". Ctrl-C stops it.";
}
