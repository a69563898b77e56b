// One pass of the question-and-answer dialogue, the criteria line it echoes, and the endless main
// loop around the searches.
#pragma once

#include <ostream>

#include "console/answer_reader.h"
#include "core/tarvex.h"

// TARVEX_VERSION comes from the build: the project's version.
inline constexpr const char* bannerText = "Tarvex version " TARVEX_VERSION " - by Zintho";

// Asks the questions of one pass and fills `criteria`. trainerId, secretId and
// hiddenPowerTypeIndex change only when their question is asked. Returns false, at once, when a
// read finds the input exhausted.
bool askCriteria(AnswerSource& source, std::ostream& out, SearchCriteria& criteria);

// The criteria line, a line feed, and a flush.
void writeCriteriaLine(std::ostream& out, const SearchCriteria& criteria);

// The banner, then pass after pass: questions, criteria line, search. Returns only when the
// input is exhausted.
void runMainLoop(AnswerSource& source, std::ostream& out);
