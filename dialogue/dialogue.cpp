// The fifteen questions and the rules that turn their answers into a SearchCriteria record.
#include "dialogue/dialogue.h"

#include <string>

#include "results/criteria_line.h"
#include "results/console_write.h"

namespace {

void prompt(std::ostream& out, std::string_view text)
{
    writeConsole(out, std::string(text) + '\n');
}

// One pass's questions: each puts its prompt, reads its answer, and says on `notes` what it did
// with an answer it set aside.
struct Questions {
    AnswerSource& source;
    std::ostream& out;
    std::ostream& notes;
};

// Once a read has found the input exhausted, the pass is over: no further prompt goes out, and
// every further read gives the empty answer at once, which no line is written about.
template <typename Read>
auto ask(Questions& questions, std::string_view question, Read read)
{
    if (!questions.source.endOfInput) {
        prompt(questions.out, question);
    }
    return read(questions.source);
}

// The player's line about an answer set aside; nothing for an empty answer, which chooses the
// default, or an answer taken as typed (no reason).
void tell(Questions& questions, const Answer& answer, const std::string& why)
{
    if (answer.length != 0 && !why.empty()) {
        writeConsole(questions.notes, answerNote(answer, why) + '\n');
    }
}

// A question whose reader gives the value used, and so the whole of the line about it.
template <typename Read>
auto askFor(Questions& questions, std::string_view question, Read read)
{
    const auto reading = ask(questions, question, read);
    tell(questions, reading.answer, reading.setAside);
    return reading.value;
}

// A number's line: why the reader set it aside, or else why the dialogue's rule did (empty when
// it kept the value), then the value used, in the question's terms.
void tellNumber(Questions& questions, const Reading<std::uint16_t>& reading, const std::string& ruleReason,
                const std::string& used)
{
    const std::string& why = reading.setAside.empty() ? ruleReason : reading.setAside;
    if (!why.empty()) {
        tell(questions, reading.answer, why + ": " + used);
    }
}

std::string ifChanged(bool changed, const std::string& why) { return changed ? why : std::string(); }

// IV answers above the highest IV become 0.
std::uint16_t ivTarget(std::uint16_t answer) { return answer <= highestIv ? answer : 0; }

std::uint16_t askIdNumber(Questions& questions, std::string_view question, const char* name)
{
    const Reading<std::uint16_t> id = ask(questions, question, readNumber);
    tellNumber(questions, id, "", std::string(name) + " " + std::to_string(id.value));
    return id.value;
}

// A delay below the lowest answer (0) is none: the default takes its place.
std::uint16_t askDelay(Questions& questions, std::string_view question, const char* name, std::uint16_t fallback)
{
    const Reading<std::uint16_t> delay = ask(questions, question, readNumber);
    const bool none = delay.value < lowestDelayAnswer;
    const std::uint16_t used = none ? fallback : delay.value;
    tellNumber(questions, delay, ifChanged(none, "is no delay"),
               std::string(name) + " " + std::to_string(used) + (none ? ", the default" : ""));
    return used;
}

} // namespace

bool askCriteria(AnswerSource& source, std::ostream& out, std::ostream& notes, SearchCriteria& criteria)
{
    Questions questions{source, out, notes};
    criteria.nature = askFor(questions, "Input the desired nature.", readNatureName);
    criteria.shiny = askFor(questions, "Search for shiny spreads? (Y/N)", readYesNo);
    if (criteria.shiny) {
        criteria.trainerId = askIdNumber(questions, "Input your trainer ID number.", "trainer ID");
        criteria.secretId = askIdNumber(questions, "Input your secret ID number.", "secret ID");
    }

    const Reading<std::uint16_t> minimum =
        ask(questions,
            "Input the minimum Hidden Power base damage. (between " + std::to_string(lowestHiddenPower) + " and " +
                std::to_string(highestHiddenPower) + ";\n values outside this range will be ignored)",
            readNumber);
    criteria.minHiddenPower = isHiddenPowerMinimum(minimum.value) ? minimum.value : 0;
    tellNumber(questions, minimum,
               ifChanged(criteria.minHiddenPower != minimum.value, "is outside " + std::to_string(lowestHiddenPower) +
                                                                       "-" + std::to_string(highestHiddenPower)),
               criteria.minHiddenPower == 0 ? "no Hidden Power filter, so no type question"
                                            : "Hidden Power minimum " + std::to_string(criteria.minHiddenPower));
    if (hasHiddenPowerFilter(criteria)) {
        criteria.hiddenPowerTypeIndex = askFor(questions, "Input the Hidden Power type.", readHiddenPowerTypeName);
    }
    criteria.exactIvs = askFor(questions, "Search for exact IVs? (Y/N)", readYesNo);

    // Asked in display order; each answer goes to its own stat's slot.
    std::uint16_t* const slots[] = {&criteria.targetIvs.hp,          &criteria.targetIvs.attack,
                                    &criteria.targetIvs.defense,     &criteria.targetIvs.specialAttack,
                                    &criteria.targetIvs.specialDefense, &criteria.targetIvs.speed};
    const char* const stats[] = {"HP", "Attack", "Defense", "Special Attack", "Special Defense", "Speed"};
    for (std::size_t i = 0; i < 6; ++i) {
        const Reading<std::uint16_t> iv = ask(questions, "Input " + std::string(stats[i]) + " IV.", readNumber);
        *slots[i] = ivTarget(iv.value);
        tellNumber(questions, iv, ifChanged(*slots[i] != iv.value, "is above " + std::to_string(highestIv)),
                   std::string(stats[i]) + " IV " + std::to_string(*slots[i]));
    }

    criteria.minDelay = askDelay(questions, "Input the minimum delay.", "minimum delay", defaultMinDelay);
    criteria.maxDelay = askDelay(questions, "Input the maximum delay.", "maximum delay", defaultMaxDelay);
    return !source.endOfInput;
}

void writeCriteriaLine(std::ostream& out, const SearchCriteria& criteria)
{
    writeConsole(out, formatCriteriaLine(criteria) + '\n');
}
