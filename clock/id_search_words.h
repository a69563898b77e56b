// The words of an ID search's outcome, for tarvex-time and the page alike: "80 seeds of 2027 with
// delays 5000 to 5100 give IDs that make 3f6a3d8a shiny".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "checks/trainer_ids.h"
#include "clock/id_search.h"

// "trainer ID 25673 and IDs that make 3f6a3d8a shiny": what the seeds give.
std::string idWishWords(const IdWishes& wishes);
// How many seeds of the range give the wishes, as a sentence without its full stop ("No seed of
// 2027 with delays 5000 to 5001 gives ..." for none); `foundText` is `found` as the caller writes
// numbers (tarvex-time in plain digits, the page grouped by thousands).
std::string idSearchWords(const IdSearchRange& range, const IdWishes& wishes, std::size_t found,
                          std::string_view foundText);
