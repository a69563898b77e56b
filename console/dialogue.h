// One pass of the question-and-answer dialogue, the criteria line it echoes, and the endless main
// loop around the searches.
#pragma once

#include <ostream>

#include "console/answer_reader.h"
#include "core/tarvex.h"
#include "engines/engine_overrides.h"

// TARVEX_VERSION comes from the build: the project's version.
inline constexpr const char* bannerText = "Tarvex version " TARVEX_VERSION " - by Zintho";

// Asks the questions of one pass and fills `criteria`. trainerId, secretId and
// hiddenPowerTypeIndex change only when their question is asked. Returns false, at once, when a
// read finds the input exhausted.
bool askCriteria(AnswerSource& source, std::ostream& out, SearchCriteria& criteria);

// The criteria line, a line feed, and a flush.
void writeCriteriaLine(std::ostream& out, const SearchCriteria& criteria);

// The banner, then pass after pass: questions, criteria line, search, every search with the
// overrides. Just before the first search, each refusal of the overrides goes on a line of
// `errors`. Returns only when the input is exhausted: true when every search wrote both its files
// whole, false when one or more searches left a file incomplete (each of them has said so on
// `errors`).
bool runMainLoop(AnswerSource& source, std::ostream& out, std::ostream& errors,
                 const EngineOverrides& overrides = EngineOverrides{});
