// The values a player gives for a seed's own spreads, on tarvex-time's command line or in the
// page's fields: how many frames, a lead's synch nature, the trainer's IDs, and the filters by the
// dialogue's names (a nature, six IV minimums, a Hidden Power type with its least power). The
// value, or the one-line reason it is refused, quoting what was typed (core/quoted.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "clock/checked.h"
#include "core/tarvex.h"

// 1..maxSeedSpreadFrames (core/frame_spread.h) in decimal digits.
Checked<std::uint32_t> checkSpreadFrames(std::string_view text);
// A nature's name as the dialogue takes it, in either case: its index into natureNames.
Checked<int> checkNatureName(std::string_view text);
// 0..65535 in decimal digits; `what` names it in the reason ("trainer ID", "secret ID").
Checked<std::uint16_t> checkTrainerIdNumber(std::string_view text, std::string_view what);
// HP,ATK,DEF,SPA,SPD,SPE: six whole numbers 0..highestIv, in the dialogue's order of asking.
Checked<IvSet> checkIvMinimums(std::string_view text);

// TYPE[,MIN]: a Hidden Power type's name in either case, and its least power,
// lowestHiddenPower..highestHiddenPower (lowestHiddenPower when not given).
struct HiddenPowerFilter {
    int typeIndex = 0;  // into hiddenPowerTypeNames
    std::uint16_t minPower = lowestHiddenPower;
};
Checked<HiddenPowerFilter> checkHiddenPowerFilter(std::string_view text);
