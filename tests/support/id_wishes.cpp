// The wishes the ID suites share.
#include "support/id_wishes.h"

std::vector<WishCase> wishCases()
{
    const TrainerIds own = newGameIds(0x8705028b);
    return {
        {"trainer id", IdWishes{own.trainerId, std::nullopt, {}}},
        {"secret id", IdWishes{std::nullopt, own.secretId, {}}},
        {"both ids", IdWishes{own.trainerId, own.secretId, {}}},
        {"one shiny", IdWishes{std::nullopt, std::nullopt, {chosenPid}}},
        {"shiny and trainer id", IdWishes{own.trainerId, std::nullopt, {chosenPid}}},
        // Two PIDs whose halves agree but in the low three bits: both shiny at once.
        {"two shinies", IdWishes{std::nullopt, std::nullopt, {chosenPid, chosenPid ^ 0x00000005u}}},
        // Two PIDs no IDs make shiny together, and IDs that make the PID not shiny.
        {"two shinies never", IdWishes{std::nullopt, std::nullopt, {chosenPid, chosenPid ^ 0x00000100u}}},
        {"ids never shiny", IdWishes{own.trainerId, 0, {chosenPid}}},
    };
}
