// The endless main loop of the console program: the banner, then search after search.
#pragma once

#include <ostream>
#include <string>

#include "core/version.h"
#include "dialogue/answer_reader.h"
#include "engines/engine_overrides.h"

inline constexpr const char* bannerText = "Tarvex version " TARVEX_VERSION " - by Zintho";

// The banner, then pass after pass: questions, criteria line, search, every search with the
// overrides. The lines about set-aside answers go on `errors`, and just before the first search
// each refusal of the overrides, then the search's own lines (searchSpreads). With
// `confirmBigSearches` (the program sets it when standard input is a terminal), a search whose
// two files would pass about bigSearchBytes first asks on `errors` (confirmationQuestion) and
// reads one answer: yes searches, anything else skips the search with a line on `errors` and
// goes on to the next pass. Returns only when the input is exhausted: true when every search
// wrote both its files whole, false when one or more searches left a file incomplete (each of
// them has said so on `errors`).
bool runMainLoop(AnswerSource& source, std::ostream& out, std::ostream& errors,
                 const EngineOverrides& overrides = EngineOverrides{}, bool confirmBigSearches = false);

// "This search writes about 717.3 GB. Go on? (Y/N)": the two files together, without a line end.
std::string confirmationQuestion(double bytes);
inline constexpr const char* skippedSearchLine = "The search is skipped: Spreads.txt and Spreads.csv are left as they were.";
