// The banner, then pass after pass of the dialogue, each with its search.
#include "console/main_loop.h"

#include <cstdio>
#include <string>

#include "dialogue/dialogue.h"
#include "engines/compiled_criteria.h"
#include "results/console_write.h"
#include "search/search_estimate.h"
#include "search/search_run.h"

std::string confirmationQuestion(double bytes)
{
    char size[32];
    std::snprintf(size, sizeof size, "%.1f GB", bytes / 1e9);
    return std::string("This search writes about ") + size + ". Go on? (Y/N)";
}

namespace {

// Asks before a search past bigSearchBytes; true when it may run. An answer that is no yes, the
// end of the input among them, skips it.
bool confirmedSearch(AnswerSource& source, std::ostream& errors, const SearchCriteria& criteria)
{
    const SearchEstimate estimate = estimateSearch(compileCriteria(criteria));
    const double bytes = estimate.textBytes + estimate.csvBytes;
    if (bytes <= bigSearchBytes) {
        return true;
    }
    writeConsole(errors, confirmationQuestion(bytes) + '\n');
    if (readYesNo(source).value) {
        return true;
    }
    writeConsole(errors, std::string(skippedSearchLine) + '\n');
    return false;
}

} // namespace

bool runMainLoop(AnswerSource& source, std::ostream& out, std::ostream& errors, const EngineOverrides& overrides,
                 bool confirmBigSearches)
{
    // The record starts with trainer ID and secret ID 0 and any Hidden Power type; those three
    // change only in a pass that asks for them.
    SearchCriteria criteria;
    writeConsole(out, std::string(bannerText) + '\n');
    bool filesComplete = true;
    for (bool first = true; askCriteria(source, out, errors, criteria); first = false) {
        writeCriteriaLine(out, criteria);
        if (first && !overrides.refusals.empty()) {
            for (const std::string& refusal : overrides.refusals) {
                errors << "tarvex: " << refusal << '\n';
            }
            errors.flush();
            errors.clear();
        }
        if (confirmBigSearches && !confirmedSearch(source, errors, criteria)) {
            continue;
        }
        filesComplete = searchSpreads(criteria, out, errors, overrides).filesComplete && filesComplete;
    }
    return filesComplete;
}
