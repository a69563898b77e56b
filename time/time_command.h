// tarvex-time's command line read into what to list. Every value is read by the clock's one
// argument check (clock_arguments.h); this adds the options around them: which exist, which take
// values, which go together.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/game_checks.h"
#include "clock/checked.h"
#include "clock/clock_arguments.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"
#include "time/ids_command.h"
#include "time/spreads_listing.h"

struct TimeCommand {
    bool help = false;     // --help: nothing else counts
    bool version = false;  // --version: likewise
    bool csv = false;

    // A SEED, with a YEAR or a --date, or neither (then the year of the system clock).
    std::optional<std::uint32_t> seed;
    std::optional<int> year;
    std::optional<ClockDate> date;

    // --at: the planned moment and delay, and what to list for them.
    std::optional<PlannedMoment> planned;
    std::optional<NearbyReach> near;
    std::optional<SawChecks> saw;
    bool plan = false;
    Calibration calibration;
    int minimumFirstMs = defaultMinimumFirstMs;

    // Set when --game, --checks or --roamers is given (with --at, always: its lists show checks,
    // but with --ids, whose IDs take their place).
    std::optional<CheckRequest> checks;

    // --ids: the ID search, or beside --at a new game's try; --sids (ids_command.h).
    std::optional<IdCommand> ids;
    std::optional<SidsCommand> sids;

    // --spreads N and what goes with it: the spreads of the SEED, of the moment's seed, or of the
    // saw's one fit. The method is --game's draw when --game is given, Method 1 otherwise.
    SpreadsOptions spreads;
};

// The arguments after the program's name. A refusal names the first argument at fault, in the
// order given: --help and --version win over any argument after them and over bad values
// before them, but not over an unknown or repeated option or a missing value before them.
Checked<TimeCommand> readTimeCommand(const std::vector<std::string_view>& arguments);
