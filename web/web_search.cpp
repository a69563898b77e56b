// The page's search: the dialogue's own pass over the form's answers, and the console program's
// search run handed out in slices.
#include "web/web_search.h"

#include <chrono>

#include "console/answer_reader.h"
#include "console/dialogue.h"
#include "engines/engine_overrides.h"
#include "results/failure_latching_descriptor.h"

namespace {

// The engine of the console program's searchSpreads without overrides: the chooser's pick on
// this process. The browser has no environment; the page names an engine, when it wants one,
// through beginWebSearch.
EngineKind chosenKind(const SearchCriteria& criteria) { return chooseEngine(criteria, processHost()); }

} // namespace

bool readWebAnswers(WebSearch& search, std::string_view answers)
{
    search.answered = false;
    std::stringbuf input{std::string(answers), std::ios::in};
    AnswerSource source{&input};
    search.criteria = SearchCriteria{};
    if (!askCriteria(source, search.console, search.criteria)) {
        return false;
    }
    // Every line must have been an answer to a question the dialogue asked.
    if (!std::streambuf::traits_type::eq_int_type(input.sgetc(), std::streambuf::traits_type::eof())) {
        return false;
    }
    writeCriteriaLine(search.console, search.criteria);
    search.answered = true;
    return true;
}

double webExpectedMatches(const WebSearch& search) { return expectedMatchCount(search.criteria); }

const char* webEngineName(const WebSearch& search) { return engineOverrideName(chosenKind(search.criteria)); }

std::optional<EngineKind> webEngineNamed(const char* name) { return engineNamed(name); }

void beginWebSearch(WebSearch& search, std::optional<EngineKind> kind)
{
    // As the console program does: the files are emptied before the engine starts.
    beginSearchRun(search.run, search.criteria);
    search.engine.emplace(
        startEngine(search.criteria, kind ? *kind : chosenKind(search.criteria), processHost()));
    search.dots = 0;
    search.finished = false;
}

bool continueWebSearch(WebSearch& search, double milliseconds)
{
    if (search.finished || !search.engine) {
        return true;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(milliseconds);
    // On the stack, as the console program's run keeps its batch.
    EventBatch batch;
    for (;;) {
        batch.count = 0;
        const bool last = nextEvents(*search.engine, batch);
        for (std::uint32_t i = 0; i < batch.count; ++i) {
            search.dots += batch.events[i].kind == WalkEventKind::dot;
        }
        takeEvents(search.run, batch, search.console);
        if (last) {
            // The engine's memory goes before the summary is written, as in the console program.
            search.engine.reset();
            finishSearchRun(search.run, search.console, search.errors);
            search.finished = true;
            return true;
        }
        if (std::chrono::steady_clock::now() - start >= budget) {
            return false;
        }
    }
}

void cancelWebSearch(WebSearch& search)
{
    search.engine.reset();
    closeLatched(search.run.files.text);
    closeLatched(search.run.files.csv);
}
