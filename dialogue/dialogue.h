// One pass of the question-and-answer dialogue and the criteria line it echoes: what the console
// program and the page both ask through.
#pragma once

#include <ostream>

#include "core/tarvex.h"
#include "dialogue/answer_reader.h"

// Asks the questions of one pass on `out` and fills `criteria`. trainerId, secretId and
// hiddenPowerTypeIndex change only when their question is asked. Each answer that a reader or a
// rule of the pass set aside gets one line on `notes` right after it, saying what was made of it
// ("'Jolley' is no nature: any nature"); an empty answer is the default and gets none. Returns
// false when a read finds the input exhausted: no prompt follows that read.
bool askCriteria(AnswerSource& source, std::ostream& out, std::ostream& notes, SearchCriteria& criteria);

// The criteria line, a line feed, and a flush.
void writeCriteriaLine(std::ostream& out, const SearchCriteria& criteria);
