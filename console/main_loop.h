// The endless main loop of the console program: the banner, then search after search.
#pragma once

#include <ostream>

#include "core/version.h"
#include "dialogue/answer_reader.h"
#include "engines/engine_overrides.h"

inline constexpr const char* bannerText = "Tarvex version " TARVEX_VERSION " - by Zintho";

// The banner, then pass after pass: questions, criteria line, search, every search with the
// overrides. The lines about set-aside answers go on `errors`, and just before the first search
// each refusal of the overrides, then the search's own lines (searchSpreads). Returns only when the input is exhausted: true when every search wrote both its files
// whole, false when one or more searches left a file incomplete (each of them has said so on
// `errors`).
bool runMainLoop(AnswerSource& source, std::ostream& out, std::ostream& errors,
                 const EngineOverrides& overrides = EngineOverrides{});
