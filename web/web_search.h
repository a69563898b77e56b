// The browser edition's search: the form's answers read by the dialogue itself, and the search
// run of the console program cut into slices, so that the page's worker can report progress and
// take a Cancel between them. The result files are laid out by the same results code, in two
// growing buffers in place of files: in the browser no other program reads them while they grow.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/tarvex.h"
#include "engines/engine.h"
#include "results/result_buffers.h"
#include "search/search_estimate.h"
#include "search/search_run.h"

// One search of the page, from the answers to the finished files. The console text is what the
// console program shows for the same pass: the prompts, the criteria line, the dots and "Done!".
struct WebSearch {
    // The answers' criteria, compiled once as they are read: the estimate, the chooser and the
    // engine all weigh this one window test.
    CompiledCriteria compiled;
    bool answered = false;  // the answers made one whole pass of the dialogue
    std::ostringstream console;
    std::size_t criteriaEnd = 0;  // the console text's size up to the criteria line, before the dots
    // The console program's standard error for the same pass: the lines about the answers it set
    // aside, then the search's as the run writes them (search/run_reports.h), never a report of
    // an incomplete file, which buffers never are.
    std::ostringstream errors;
    std::size_t answerNotesEnd = 0;  // its size up to the lines about the answers
    // The console program's search run, into buffers: Spreads.txt and Spreads.csv byte for byte,
    // the match count and the dots so far.
    SearchRun<ResultBuffers> run;
    std::optional<EngineRun> engine;  // set while the search runs
    bool finished = false;
    // The matches as the table shows them: one record of matchRecordFields per match, in the
    // files' order, so that the page never reads its table back out of the files.
    std::vector<std::uint32_t> records;
};

// The fields of one match record, in their order: the names the page's columns carry.
inline constexpr std::array matchRecordFields = {
    "pid", "nature", "ability", "hp", "atk", "def", "spa", "spd", "spe", "hp-type", "hp-power",
    "seed", "delay", "hour", "method1", "j-synch", "j-nosynch", "k-synch", "k-nosynch"};
inline constexpr std::size_t matchRecordSize = matchRecordFields.size();

// Reads `answers`, one answer a line (line feeds; no line end after the last is needed), as one
// pass of the console dialogue and writes its prompts and the criteria line to the console text,
// and its lines about the answers it set aside to the error text. Fails, and leaves `answered` false, when the answers end before the pass does or lines are left
// over after it: the page then asked other questions than the dialogue does.
bool readWebAnswers(WebSearch& search, std::string_view answers);

// What the search is expected to give (search/search_estimate.h), and the engine the search will
// run, by the name TARVEX_ENGINE gives it (engineNames(), engines/engine_overrides.h).
SearchEstimate webSearchEstimate(const WebSearch& search);
const char* webEngineName(const WebSearch& search);

// Starts from a fresh run (nothing of an earlier begin: no matches, records, dots, or lines on
// the error text after those about the answers), writes the size of a big search there as the
// console program does, empties both files, writes the header of Spreads.txt and starts the engine the console
// program's search would without overrides (the chooser's), or the one asked for: every engine
// writes the same files, and the tests make the fast walk run on criteria the chooser gives a
// constraint engine. Requires answered.
void beginWebSearch(WebSearch& search, std::optional<EngineKind> kind = std::nullopt);

// Runs the search for about `milliseconds` (at least one batch of events). Returns true once the
// search has finished: "Done!" is on the console text, the count line on the error text and the
// summary in Spreads.txt.
bool continueWebSearch(WebSearch& search, double milliseconds);

// Stops a search that has not finished: the engine is released. The files keep what was written
// so far, with the placeholder line in Spreads.txt.
void cancelWebSearch(WebSearch& search);
