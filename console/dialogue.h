// One pass of the question-and-answer dialogue, the criteria line it echoes, and the endless main
// loop around the searches.
#pragma once

#include <ostream>

#include "console/answer_reader.h"
#include "core/tarvex.h"
#include "engines/engine_overrides.h"

// TARVEX_VERSION comes from the build: the project's version.
inline constexpr const char* bannerText = "Tarvex version " TARVEX_VERSION " - by Zintho";

// Asks the questions of one pass on `out` and fills `criteria`. trainerId, secretId and
// hiddenPowerTypeIndex change only when their question is asked. Each answer that a reader or a
// rule of the pass set aside gets one line on `notes` right after it, saying what was made of it
// ("'Jolley' is no nature: any nature"); an empty answer is the default and gets none. Returns
// false when a read finds the input exhausted: no prompt follows that read.
bool askCriteria(AnswerSource& source, std::ostream& out, std::ostream& notes, SearchCriteria& criteria);

// The criteria line, a line feed, and a flush.
void writeCriteriaLine(std::ostream& out, const SearchCriteria& criteria);

// The banner, then pass after pass: questions, criteria line, search, every search with the
// overrides. The lines about set-aside answers go on `errors`, and just before the first search
// each refusal of the overrides, then the search's own lines (searchSpreads). Returns only when the input is exhausted: true when every search wrote both its files
// whole, false when one or more searches left a file incomplete (each of them has said so on
// `errors`).
bool runMainLoop(AnswerSource& source, std::ostream& out, std::ostream& errors,
                 const EngineOverrides& overrides = EngineOverrides{});
