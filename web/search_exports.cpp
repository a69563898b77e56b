// The search's functions that the page's worker calls in the module: the answers read, the search
// in slices, its records, its files and its console and error text. One search at a time. Every
// text goes back in the one reply buffer (export_reply.h): as JSON, except the console text and
// the error text, which go back as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engines/engine_overrides.h"
#include "results/criteria_line.h"
#include "web/export_reply.h"
#include "web/json_writer.h"
#include "web/web_search.h"

namespace {

WebSearch* current = nullptr;

// "key":<a figure of the estimate>, written as the page has always read it (std::to_string).
void appendFigure(std::string& out, std::string_view key, double figure)
{
    appendJsonKey(out, key);
    out += std::to_string(figure);
}

const char* answersRead(const WebSearch& search)
{
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "criteriaLine", formatCriteriaLine(search.compiled.criteria));
        const SearchEstimate estimate = webSearchEstimate(search);
        appendFigure(reply, "expectedMatches", estimate.matches);
        appendFigure(reply, "expectedTextBytes", estimate.textBytes);
        appendFigure(reply, "expectedCsvBytes", estimate.csvBytes);
        appendJsonFlag(reply, "bigSearch", estimate.big);
        appendJsonField(reply, "engine", webEngineName(search));
    });
}

constexpr std::string_view notOnePass = "the answers do not make one pass of the dialogue";

} // namespace

// Reads the answers (one a line) as one pass of the dialogue, for the search that follows:
// {"ok":true,"criteriaLine":...,"expectedMatches":...,"expectedTextBytes":...,
// "expectedCsvBytes":...,"bigSearch":...,"engine":...}, or {"ok":false,"error":...}. The
// estimate is the console program's (search/search_estimate.h): a big search is one the console
// program warns of and the page asks about.
// Replaces the last search; the worker cancels one still under way before.
TARVEX_EXPORT const char* tarvex_read_answers(const char* answers)
{
    if (current != nullptr) {
        cancelWebSearch(*current);
        delete current;
    }
    current = new WebSearch;
    if (!readWebAnswers(*current, answers)) {
        delete current;
        current = nullptr;
        return failureReply(notOnePass);
    }
    return answersRead(*current);
}

// The same reply for answers read aside: the search under way, or the last one, is untouched.
TARVEX_EXPORT const char* tarvex_check_answers(const char* answers)
{
    WebSearch aside;
    return readWebAnswers(aside, answers) ? answersRead(aside) : failureReply(notOnePass);
}

// Starts the search of the last answers read with the engine the chooser picks, or with the
// engine named as TARVEX_ENGINE names them ("fast", ...) when `engine` is not empty: 1, or 0 when
// there are no answers or no such engine.
TARVEX_EXPORT int tarvex_begin_search(const char* engine)
{
    const std::optional<EngineKind> kind = engineNamed(engine);
    if (current == nullptr || !current->answered || (*engine != '\0' && !kind)) {
        return 0;
    }
    beginWebSearch(*current, kind);
    return 1;
}

// Runs the search for about that many milliseconds: 1 once it has finished, else 0.
TARVEX_EXPORT int tarvex_continue_search(double milliseconds)
{
    return current == nullptr || continueWebSearch(*current, milliseconds) ? 1 : 0;
}

// The dots handed out so far (64 for a whole walk) and the matches written so far.
TARVEX_EXPORT std::uint32_t tarvex_dots() { return current == nullptr ? 0 : current->run.dots; }
TARVEX_EXPORT std::uint32_t tarvex_match_count() { return current == nullptr ? 0 : current->run.matchCount; }

// The matches written so far as records of the fields that tarvex_describe lists, one after
// another: tarvex_match_count() of them, at this address until the search goes on or is replaced.
TARVEX_EXPORT const std::uint32_t* tarvex_records()
{
    return current == nullptr ? nullptr : current->records.data();
}

// Spreads.txt (0) and Spreads.csv (1) as written so far: their bytes, at this address until the
// search goes on or is replaced, and their sizes.
TARVEX_EXPORT const char* tarvex_file_data(int csv)
{
    const ResultBuffers* files = current == nullptr ? nullptr : &current->run.results;
    return files == nullptr ? nullptr : (csv != 0 ? files->csv : files->text).data();
}
TARVEX_EXPORT std::uint32_t tarvex_file_size(int csv)
{
    const ResultBuffers* files = current == nullptr ? nullptr : &current->run.results;
    return files == nullptr ? 0 : static_cast<std::uint32_t>((csv != 0 ? files->csv : files->text).size());
}

// What the console program shows for the pass: prompts, criteria line, dots and "Done!".
TARVEX_EXPORT const char* tarvex_console_text()
{
    std::string& reply = replyBuffer();
    reply = current == nullptr ? std::string() : current->console.str();
    return reply.c_str();
}

// What the console program writes on standard error for the same pass: the lines about the
// answers it set aside, the size of a big search, and the count line after "Done!" (which names
// the console's folder). Never a report of an incomplete file: the buffers are always whole.
TARVEX_EXPORT const char* tarvex_error_text()
{
    std::string& reply = replyBuffer();
    reply = current == nullptr ? std::string() : current->errors.str();
    return reply.c_str();
}

TARVEX_EXPORT void tarvex_cancel_search()
{
    if (current != nullptr) {
        cancelWebSearch(*current);
        delete current;
        current = nullptr;
    }
}
