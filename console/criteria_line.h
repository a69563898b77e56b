// The one-line summary of a search's criteria, shown on the console before the search and kept
// as the first line of Spreads.txt.
#pragma once

#include <ostream>
#include <string>

#include "core/tarvex.h"

// "Search for: " [Shiny (TID: t SID: s) ] [NATURE ] hp/atk/def/spa/spd/spe [ HP TYPE min],
// without a line end. Reads trainerId/secretId only when shiny and the type only when
// minHiddenPower is not 0.
std::string formatCriteriaLine(const SearchCriteria& criteria);

// The criteria line, a line feed, and a flush.
void writeCriteriaLine(std::ostream& out, const SearchCriteria& criteria);
