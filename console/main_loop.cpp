// The banner, then pass after pass of the dialogue, each with its search.
#include "console/main_loop.h"

#include <string>

#include "dialogue/dialogue.h"
#include "search/console_write.h"
#include "search/search_run.h"

bool runMainLoop(AnswerSource& source, std::ostream& out, std::ostream& errors, const EngineOverrides& overrides)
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
        filesComplete = searchSpreads(criteria, out, errors, overrides).filesComplete && filesComplete;
    }
    return filesComplete;
}
