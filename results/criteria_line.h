// The one-line summary of a search's criteria, shown on the console before the search and kept
// as the first line of Spreads.txt.
#pragma once

#include <string>

#include "core/tarvex.h"

// "Search for: " [Shiny (TID: t SID: s) ] [NATURE ] hp/atk/def/spa/spd/spe [ HP TYPE min],
// without a line end. Reads trainerId/secretId only when shiny and the type only when
// the criteria have a Hidden Power filter; a nature or type outside its table is left out or shows ANY.
std::string formatCriteriaLine(const SearchCriteria& criteria);
