// One search run: the engine's dots and matches, each match's Method J/K frames, the two result
// files, "Done!" and the summary line.
#pragma once

#include <cstdint>
#include <ostream>

#include "core/engine.h"
#include "core/tarvex.h"

// Searches the whole cycle with the engine the chooser picks. Writes the dots and "Done!" to
// `console` and the results to Spreads.txt and Spreads.csv in the working directory. Returns the
// match count.
std::uint32_t searchSpreads(const SearchCriteria& criteria, std::ostream& console);

// The same with a given engine.
std::uint32_t searchSpreadsWith(const SearchCriteria& criteria, std::ostream& console, EngineKind kind);
