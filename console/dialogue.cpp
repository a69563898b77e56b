// The fifteen questions and the rules that turn their answers into a SearchCriteria record.
#include "console/dialogue.h"

#include <string>

#include "results/criteria_line.h"
#include "search/console_write.h"
#include "search/search_run.h"

namespace {

// Each prompt gets its own line feed and goes through writeConsole, which flushes it at once.
void prompt(std::ostream& out, std::string_view text)
{
    writeConsole(out, std::string(text) + '\n');
}

// IV answers above the highest IV become 0.
std::uint16_t ivTarget(std::uint16_t answer) { return answer <= highestIv ? answer : 0; }

} // namespace

// Every read is followed by an end-of-input check, so a pass stops right after the exhausted read
// with no further prompt. Fields set before that point keep their new values.
bool askCriteria(AnswerSource& source, std::ostream& out, SearchCriteria& criteria)
{
    prompt(out, "Input the desired nature.");
    criteria.nature = readNatureName(source);
    // An unknown name arrives here as -1 and is stored as it is.
    if (source.endOfInput) return false;

    prompt(out, "Search for shiny spreads? (Y/N)");
    criteria.shiny = readYesNo(source);
    if (source.endOfInput) return false;
    // When the answer is no, the trainer and secret IDs keep whatever an earlier pass left in this
    // reused record.
    if (criteria.shiny) {
        prompt(out, "Input your trainer ID number.");
        criteria.trainerId = readNumber(source);
        if (source.endOfInput) return false;
        prompt(out, "Input your secret ID number.");
        criteria.secretId = readNumber(source);
        if (source.endOfInput) return false;
    }

    prompt(out, "Input the minimum Hidden Power base damage. (between 30 and 70;\n"
                " values outside this range will be ignored)");
    const std::uint16_t minimum = readNumber(source);
    if (source.endOfInput) return false;
    // A minimum that isHiddenPowerMinimum rejects becomes 0. Zero skips the type question, so
    // hiddenPowerTypeIndex keeps its earlier value.
    criteria.minHiddenPower = isHiddenPowerMinimum(minimum) ? minimum : 0;
    if (criteria.minHiddenPower != 0) {
        prompt(out, "Input the Hidden Power type.");
        criteria.hiddenPowerTypeIndex = readHiddenPowerTypeName(source);
        if (source.endOfInput) return false;
    }

    prompt(out, "Search for exact IVs? (Y/N)");
    criteria.exactIvs = readYesNo(source);
    if (source.endOfInput) return false;

    // Asked in display order; each answer goes to its own stat's slot.
    std::uint16_t* const slots[] = {&criteria.targetIvs.hp,          &criteria.targetIvs.attack,
                                    &criteria.targetIvs.defense,     &criteria.targetIvs.specialAttack,
                                    &criteria.targetIvs.specialDefense, &criteria.targetIvs.speed};
    const char* const questions[] = {"Input HP IV.",          "Input Attack IV.",          "Input Defense IV.",
                                     "Input Special Attack IV.", "Input Special Defense IV.", "Input Speed IV."};
    // slots and questions are indexed together, so both arrays must keep the same stat order.
    for (std::size_t i = 0; i < 6; ++i) {
        prompt(out, questions[i]);
        *slots[i] = ivTarget(readNumber(source));
        if (source.endOfInput) return false;
    }

    prompt(out, "Input the minimum delay.");
    const std::uint16_t minDelay = readNumber(source);
    if (source.endOfInput) return false;
    // An answer below lowestDelayAnswer, including an empty line's 0, takes the default. Each
    // bound is handled on its own, with no check between them.
    criteria.minDelay = minDelay < lowestDelayAnswer ? defaultMinDelay : minDelay;
    prompt(out, "Input the maximum delay.");
    const std::uint16_t maxDelay = readNumber(source);
    if (source.endOfInput) return false;
    criteria.maxDelay = maxDelay < lowestDelayAnswer ? defaultMaxDelay : maxDelay;
    return true;
}

void writeCriteriaLine(std::ostream& out, const SearchCriteria& criteria)
{
    writeConsole(out, formatCriteriaLine(criteria) + '\n');
}

bool runMainLoop(AnswerSource& source, std::ostream& out, std::ostream& errors, const EngineOverrides& overrides)
{
    // The record starts with trainer ID and secret ID 0 and any Hidden Power type; those three
    // change only in a pass that asks for them.
    SearchCriteria criteria;
    writeConsole(out, std::string(bannerText) + '\n');
    bool filesComplete = true;
    // first is true only on the opening pass. The loop ends when askCriteria returns false, so an
    // unfinished pass neither echoes its criteria nor searches.
    for (bool first = true; askCriteria(source, out, criteria); first = false) {
        writeCriteriaLine(out, criteria);
        // The refusals are written once, and only if at least one pass completes.
        if (first && !overrides.refusals.empty()) {
            for (const std::string& refusal : overrides.refusals) {
                errors << "tarvex: " << refusal << '\n';
            }
            errors.flush();
            // Clearing the error state keeps a failed write to errors from silencing later writes.
            errors.clear();
        }
        // The search runs before the &&, so every pass searches; one incomplete search keeps the
        // result false for good.
        filesComplete = searchSpreads(criteria, out, errors, overrides).filesComplete && filesComplete;
    }
    return filesComplete;
}
