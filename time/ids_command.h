// tarvex-time's commands for a new game's IDs, as read from the command line (time_command.h):
//   --ids YEAR MIN-MAX [--tid N] [--sid N] [--shiny PID]...   the ID search
//   --at DATE TIME DELAY --ids [--near D,S] [--saw-id TID] [--plan]   a new game's try
//   --sids TID PID [PID...]                                   the secret IDs that make them shiny
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "checks/trainer_ids.h"
#include "clock/id_search.h"

struct IdCommand {
    std::optional<IdSearchRange> range;          // --ids YEAR MIN-MAX; nothing beside --at
    IdWishes wishes;                             // --tid, --sid, --shiny: with a range alone
    std::optional<std::uint16_t> sawTrainerId;   // --saw-id: beside --at alone
};

struct SidsCommand {
    std::uint16_t trainerId = 0;
    std::vector<std::uint32_t> pids;  // at least one
};
