// A seed's own spreads: what each of its first frames gives by Method 1, or each start frame by
// the Method J or K draw with or without synch, filtered as the search filters its matches, and
// the CSV of them with the fields written as the result files write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/frame_spread.h"
#include "core/spread.h"
#include "core/tarvex.h"
#include "core/method_draws.h"

enum class SpreadMethod { methodOne, methodJ, methodK };

struct SeedSpreadsRequest {
    std::uint32_t seed = 0;
    SpreadMethod method = SpreadMethod::methodOne;
    int synchNature = withoutSynch;  // withoutSynch or 0..24, for Method J and K
    std::uint32_t frames = 0;        // the last frame, 1..maxSeedSpreadFrames from frame 1
    // When given: only the spreads that pass the search's own tests of these criteria
    // (core/filters.h passesLiteralTests; the delays are not read).
    std::optional<SearchCriteria> filter;
    // The first frame, 1 or more: the few frames around a target frame (clock/frames_to_target.h)
    // are listed without those before them, and may end a few frames past maxSeedSpreadFrames.
    std::uint32_t firstFrame = 1;
};

// One row per frame firstFrame..frames that passes the filter, by ascending frame: for Method 1
// the spread at that frame, for J and K the draw started there.
std::vector<FrameSpread> seedSpreads(const SeedSpreadsRequest& request);

// The trainer's IDs of the shiny column are core/spread.h's TrainerIds.

// The CSV headers, with their line feed: Method 1 rows have `frame`, J and K rows `draw_frame`
// and `pid_frame` in its place.
inline constexpr std::string_view methodOneSpreadsCsvHeader =
    "seed,frame,pid,nature,ability,hp,atk,def,spa,spd,spe,hidden_power,power,shiny\n";
inline constexpr std::string_view drawnSpreadsCsvHeader =
    "seed,draw_frame,pid_frame,pid,nature,ability,hp,atk,def,spa,spd,spe,hidden_power,power,shiny\n";
std::string_view seedSpreadsCsvHeader(SpreadMethod method);

// One row and a line feed: the seed and the PID as 8 lower-case hex digits, the upper-case names,
// the ability 0 or 1, the IVs in the result files' order (HP, Attack, Defense, Special Attack,
// Special Defense, Speed); shiny 1 or 0, empty without IDs.
void appendSeedSpreadCsv(std::string& out, std::uint32_t seed, SpreadMethod method, const FrameSpread& spread,
                         const std::optional<TrainerIds>& ids);
