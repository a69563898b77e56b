// What tarvex-time lists of a seed's own spreads (--spreads N): the rows of its first frames by
// Method 1, or by the Method J or K draw of --game, filtered by --nature, --min-ivs and --hp, with
// a shiny column for --tid and --sid; readable within 80 columns, or as CSV. Lines end with a
// plain line feed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clock/spread_arguments.h"
#include "core/frame_spread.h"
#include "results/seed_spreads.h"

struct SpreadsOptions {
    std::uint32_t frames = 0;  // 1..maxSeedSpreadFrames; 0 when --spreads is not given
    SpreadMethod method = SpreadMethod::methodOne;
    int synchNature = withoutSynch;
    std::optional<TrainerIds> ids;
    std::optional<int> nature;
    std::optional<IvSet> minimumIvs;
    std::optional<HiddenPowerFilter> hiddenPower;
};

// The request for the seed: the filter holds the options' nature, IV minimums and Hidden Power,
// and is nothing when none is given.
SeedSpreadsRequest spreadsRequest(std::uint32_t seed, const SpreadsOptions& options);

// "Seed 8705028b by Method 1, frames 1 to 10:", what the filter kept, and the table (a frame
// column, for J and K the call of the PID, the PID, nature, ability, IVs, Hidden Power and, with
// IDs, shiny); "No frame ..." in place of the table when none is kept.
std::string spreadsReport(std::uint32_t seed, const SpreadsOptions& options, const std::vector<FrameSpread>& rows);

// "Method 1", "Method J without synch", "Method K with synch, a TIMID lead".
std::string spreadsMethodWords(const SpreadsOptions& options);

// The table of spreadsReport alone, nothing for no row: for the rows of a few frames elsewhere
// (the J games' spreads around a target frame), whose last frame is options.frames.
void appendSpreadsTable(std::string& text, const SpreadsOptions& options, const std::vector<FrameSpread>& rows);

// The header of the method and one line per row (results/seed_spreads.h).
std::string spreadsCsv(std::uint32_t seed, const SpreadsOptions& options, const std::vector<FrameSpread>& rows);

// Why a CSV lists no row: "no frame of 1 to 10 passes the filters".
std::string noSpreadReason(const SpreadsOptions& options);
