// The page's search: the dialogue's own pass over the form's answers, and the console program's
// search run handed out in slices.
#include "web/web_search.h"

#include <chrono>
#include <iterator>

#include "dialogue/answer_reader.h"
#include "dialogue/dialogue.h"
#include "core/seed_layout.h"
#include "core/spread.h"
#include "engines/engine_drain.h"
#include "engines/engine_overrides.h"
#include "search/run_reports.h"

namespace {

// The engine of the console program's searchSpreads without overrides: the chooser's pick on
// this process. The browser has no environment; the page names an engine, when it wants one,
// through beginWebSearch.
EngineKind chosenKind(const CompiledCriteria& compiled) { return chooseEngine(compiled, processHost()); }

// What the page keeps of each match beside its lines: its record for the table.
void keepRecord(WebSearch& search, const SpreadMatch& match, const MethodFrames& frames)
{
    const IvSet& ivs = match.ivs;
    const std::uint32_t record[] = {
        match.pid, natureIndex(match.pid), abilityBit(match.pid), ivs.hp, ivs.attack, ivs.defense,
        ivs.specialAttack, ivs.specialDefense, ivs.speed, hiddenPowerType(ivs), hiddenPowerPower(ivs),
        match.seed, seedLowBits(match.seed), seedHour(match.seed), frames.methodOne, frames.jSynch,
        frames.jNoSynch, frames.kSynch, frames.kNoSynch};
    static_assert(std::size(record) == matchRecordSize);
    search.records.insert(search.records.end(), std::begin(record), std::end(record));
}

} // namespace

bool readWebAnswers(WebSearch& search, std::string_view answers)
{
    search.answered = false;
    std::stringbuf input{std::string(answers), std::ios::in};
    AnswerSource source{&input};
    SearchCriteria criteria;
    if (!askCriteria(source, search.console, search.errors, criteria)) {
        return false;
    }
    // Every line must have been an answer to a question the dialogue asked.
    if (!std::streambuf::traits_type::eq_int_type(input.sgetc(), std::streambuf::traits_type::eof())) {
        return false;
    }
    search.compiled = compileCriteria(criteria);
    writeCriteriaLine(search.console, criteria);
    search.criteriaEnd = search.console.str().size();
    search.answerNotesEnd = search.errors.str().size();
    search.answered = true;
    return true;
}

SearchEstimate webSearchEstimate(const WebSearch& search) { return estimateSearch(search.compiled); }

const char* webEngineName(const WebSearch& search) { return engineOverrideName(chosenKind(search.compiled)); }

void beginWebSearch(WebSearch& search, std::optional<EngineKind> kind)
{
    cancelWebSearch(search);
    search.run = SearchRun<ResultBuffers>{};
    search.records.clear();
    // The console text of an earlier begin goes, up to the criteria line.
    search.console.str(search.console.str().substr(0, search.criteriaEnd));
    search.console.seekp(0, std::ios::end);
    // And the lines on standard error, up to the ones about the answers.
    search.errors.str(search.errors.str().substr(0, search.answerNotesEnd));
    search.errors.seekp(0, std::ios::end);
    // As the console program does: the size of a big search, then the files emptied before the
    // engine starts.
    reportBigSearch(search.errors, search.compiled);
    beginSearchRun(search.run, search.compiled.criteria);
    search.engine.emplace(startEngine(search.compiled, kind, processHost()));
    search.finished = false;
}

bool continueWebSearch(WebSearch& search, double milliseconds)
{
    if (search.finished || !search.engine) {
        return true;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(milliseconds);
    const bool last = drainEngine(*search.engine, [&](const EventBatch& batch) {
        takeEvents(search.run, batch, search.console,
                   [&](const SpreadMatch& match, const MethodFrames& frames) { keepRecord(search, match, frames); });
        return std::chrono::steady_clock::now() - start < budget;
    });
    if (!last) {
        return false;
    }
    // The engine's memory goes before the summary is written, as in the console program.
    search.engine.reset();
    finishSearchRun(search.run, search.console, search.errors);
    search.finished = true;
    return true;
}

void cancelWebSearch(WebSearch& search)
{
    search.engine.reset();
}
