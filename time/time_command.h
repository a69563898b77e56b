// tarvex-time's command line read into what to list: one record for each of its modes. Every
// value is read by the clock's one argument check (clock_arguments.h, id_arguments.h,
// spread_arguments.h); this adds the options around them: which exist, which take values, and
// which modes take which (a table in time_command.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "checks/game_checks.h"
#include "clock/checked.h"
#include "clock/clock_arguments.h"
#include "clock/frames_to_target.h"
#include "clock/id_arguments.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/started_secret_ids.h"
#include "clock/timer_plan.h"
#include "time/spreads_listing.h"

// -h, --help and --version: nothing else counts.
struct HelpCommand {};
struct VersionCommand {};

// The listings of a SEED. `checks` is set when --game, --checks or --roamers is given.
// SEED [YEAR]: its dates and times in the year, that of the system clock when none is given.
struct SeedYearCommand {
    std::uint32_t seed = 0;
    std::optional<int> year;
    std::optional<CheckRequest> checks;
    bool csv = false;
};
// SEED --date YYYY-MM-DD: every time of the date.
struct SeedDateCommand {
    std::uint32_t seed = 0;
    ClockDate date;
    std::optional<CheckRequest> checks;
    bool csv = false;
};
// SEED --spreads N and its filters.
struct SeedSpreadsCommand {
    std::uint32_t seed = 0;
    SpreadsOptions spreads;
    bool csv = false;
};

// --to FRAME: the frame whose draw gives the spread chosen, in the game of --game (or of a saw's
// letters; the K games when neither names one) with the roamers of --roamers; the answers heard on
// the way (--heard, K games); and in the J games the synch lead of the spreads around the target.
struct FramesOptions {
    int frame = 1;  // firstTargetFrame(game, roamers)..maxTargetFrame
    GameKind game = GameKind::methodK;
    int roamers = 0;
    std::optional<SawChecks> heard;
    int synchNature = withoutSynch;  // withoutSynch but in the J games
};
// SEED --to FRAME.
struct SeedFramesCommand {
    std::uint32_t seed = 0;
    FramesOptions frames;
    bool csv = false;
};

// What a Continue's try and a new game's try share: the planned moment and delay, the reach of
// --near, and --plan with its calibration (which --saw and --saw-id also add to).
struct PlannedTry {
    PlannedMoment planned;
    std::optional<NearbyReach> near;
    bool plan = false;
    Calibration calibration;
    int minimumFirstMs = defaultMinimumFirstMs;
    bool csv = false;
};
// --at DATE TIME DELAY: the moment's seed, its neighbours, the fits of --saw, the plan, and the
// spreads of the moment's seed or the saw's one fit, or the way to a frame of it (never both).
// The checks' game is the saw's when --game is not given.
struct MomentCommand {
    PlannedTry moment;
    CheckRequest checks;
    std::optional<SawChecks> saw;
    std::optional<SpreadsOptions> spreads;
    std::optional<FramesOptions> frames;
};

// --ids YEAR MIN-MAX with its wishes (--tid, --sid, --shiny PID...).
struct IdSearchCommand {
    IdSearchRequest search;
    bool csv = false;
};
// --at DATE TIME DELAY --ids: a new game's try, its IDs in the place of the checks, the trainer
// ID the card showed (--saw-id).
struct NewGameTryCommand {
    PlannedTry moment;
    std::optional<std::uint16_t> sawTrainerId;
};
// --sids TID PID [PID...]: the secret IDs that make every PID shiny.
struct SecretIdsCommand {
    std::uint16_t trainerId = 0;
    std::vector<std::uint32_t> pids;  // at least one
};
// --sids TID [PID...] --started YEAR[-YEAR] [--delays MIN-MAX]: the secret IDs the trainer ID
// leaves over the new games of those years and delays, kept to those that make every PID shiny.
struct StartedSecretIdsCommand {
    SecretIdQuestion question;
    bool csv = false;
};

using TimeCommand = std::variant<HelpCommand, VersionCommand, SeedYearCommand, SeedDateCommand, SeedSpreadsCommand,
                                 SeedFramesCommand, MomentCommand, IdSearchCommand, NewGameTryCommand,
                                 SecretIdsCommand, StartedSecretIdsCommand>;

// The arguments after the program's name. A refusal names the first argument at fault, in the
// order given: --help and --version win over any argument after them and over bad values
// before them, but not over an unknown or repeated option or a missing value before them.
Checked<TimeCommand> readTimeCommand(const std::vector<std::string_view>& arguments);
