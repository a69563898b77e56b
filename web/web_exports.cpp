// The functions the page's worker calls in the WebAssembly module. One search at a time. Every
// text goes back in one buffer that stays valid until the next call that returns text: as JSON,
// except the console text and the error text, which go back as they are.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "clock/clock_report.h"
#include "clock/seed_clock.h"
#include "core/names.h"
#include "core/tarvex.h"
#include "engines/engine_overrides.h"
#include "engines/threads.h"
#include "kernels/window_kernel.h"
#include "results/criteria_line.h"
#include "web/web_search.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define TARVEX_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define TARVEX_EXPORT extern "C"
#endif

namespace {

WebSearch* current = nullptr;
std::string reply;

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

template <typename Names>
void appendJsonList(std::string& out, const Names& names)
{
    out += '[';
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        appendJsonString(out, names[i]);
    }
    out += ']';
}

const char* failure(std::string_view message)
{
    reply = "{\"ok\":false,\"error\":";
    appendJsonString(reply, message);
    reply += '}';
    return reply.c_str();
}

} // namespace

// {"natures":[...],"types":[...],"kernel":"simd128","walkThreads":0,"engines":[...],
// "delays":{"min":595,"max":735},"recordFields":[...]}: the names the selects offer, the window
// kernel this module runs, the fast walk's worker threads (0 without threads), the engines a
// search may be forced onto, the delays an empty answer stands for, and the fields of
// each match record (tarvex_records) in their order.
TARVEX_EXPORT const char* tarvex_describe()
{
    reply = "{\"natures\":";
    appendJsonList(reply, natureNames);
    reply += ",\"types\":";
    appendJsonList(reply, hiddenPowerTypeNames);
    reply += ",\"kernel\":";
    appendJsonString(reply, bestWindowKernel().name);
    reply += ",\"walkThreads\":" + std::to_string(walkWorkerThreads());
    reply += ",\"engines\":[";
    for (const EngineName& engine : engineNames()) {
        reply += reply.back() == '[' ? "" : ",";
        appendJsonString(reply, engine.name);
    }
    reply += "],\"delays\":{\"min\":" + std::to_string(defaultMinDelay) + ",\"max\":" +
             std::to_string(defaultMaxDelay) + "}";
    reply += ",\"recordFields\":";
    appendJsonList(reply, matchRecordFields);
    reply += '}';
    return reply.c_str();
}

namespace {

const char* answersRead(const WebSearch& search)
{
    reply = "{\"ok\":true,\"criteriaLine\":";
    appendJsonString(reply, formatCriteriaLine(search.criteria));
    reply += ",\"expectedMatches\":";
    reply += std::to_string(webExpectedMatches(search));
    reply += ",\"engine\":";
    appendJsonString(reply, webEngineName(search));
    reply += '}';
    return reply.c_str();
}

constexpr std::string_view notOnePass = "the answers do not make one pass of the dialogue";

} // namespace

// Reads the answers (one a line) as one pass of the dialogue, for the search that follows:
// {"ok":true,"criteriaLine":...,"expectedMatches":...,"engine":...}, or {"ok":false,"error":...}.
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
        return failure(notOnePass);
    }
    return answersRead(*current);
}

// The same reply for answers read aside: the search under way, or the last one, is untouched.
TARVEX_EXPORT const char* tarvex_check_answers(const char* answers)
{
    WebSearch aside;
    return readWebAnswers(aside, answers) ? answersRead(aside) : failure(notOnePass);
}

// Starts the search of the last answers read with the engine the chooser picks, or with the
// engine named as TARVEX_ENGINE names them ("fast", ...) when `engine` is not empty: 1, or 0 when
// there are no answers or no such engine.
TARVEX_EXPORT int tarvex_begin_search(const char* engine)
{
    const std::optional<EngineKind> kind = webEngineNamed(engine);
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
    reply = current == nullptr ? std::string() : current->console.str();
    return reply.c_str();
}

// What the console program writes on standard error for the search: nothing, or the one line
// saying what a result file lacks.
TARVEX_EXPORT const char* tarvex_error_text()
{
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

// What tarvex-time lists for a seed (8 hexadecimal digits, with or without 0x) in a year
// (2000..2099): {"ok":true,"text":...}, or {"ok":false,"error":...} saying what is wrong.
TARVEX_EXPORT const char* tarvex_clock_report(const char* seedText, const char* yearText)
{
    const std::optional<std::uint32_t> seed = parseSeed(seedText);
    if (!seed) {
        return failure("A seed is 8 hexadecimal digits, with or without 0x.");
    }
    if (!hasClockHour(*seed)) {
        return failure("This seed has hour byte " + std::to_string(seedHour(*seed)) +
                       ": no clock gives an hour of 24 or more.");
    }
    const std::optional<int> year = parseYear(yearText);
    if (!year) {
        return failure("The year must be from 2000 to 2099.");
    }
    reply = "{\"ok\":true,\"text\":";
    appendJsonString(reply, clockReport(*seed, *year));
    reply += '}';
    return reply.c_str();
}
