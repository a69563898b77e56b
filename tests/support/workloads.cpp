// The workload rows.
#include "support/workloads.h"

#include "support/criteria_with.h"

namespace {

// Each description restates its row's numbers in words, so a change to one criterion needs the
// same change to its text; rows are read through workloads() in this order.
const Workload table[] = {
    {"a", "shiny TID 0 SID 0, BOLD, nothing else",
     criteriaWith([](SearchCriteria& c) { c.shiny = true; c.nature = 5; })},
    {"b", "shiny TID 4321 SID 8765, Hidden Power 50 any type, IVs at least 15 on all six",
     criteriaWith([](SearchCriteria& c) {
         c.shiny = true;
         c.trainerId = 4321;
         c.secretId = 8765;
         c.minHiddenPower = 50;
         c.targetIvs = IvSet{15, 15, 15, 15, 15, 15};
     })},
    {"c", "TIMID, Hidden Power FIRE 70, no IV targets",
     criteriaWith([](SearchCriteria& c) {
         c.nature = 10;
         c.minHiddenPower = 70;
         c.hiddenPowerTypeIndex = 8;
     })},
    {"d", "Hidden Power ICE 65, IVs at least 20/x/20/20/20/20",
     criteriaWith([](SearchCriteria& c) {
         c.minHiddenPower = 65;
         c.hiddenPowerTypeIndex = 13;
         // Attack's 0 is the "x" of the description: workload_table writes a 0 target as an empty
         // field.
         c.targetIvs = IvSet{20, 0, 20, 20, 20, 20};
     })},
    {"e", "JOLLY, IVs at least 25 on all six",
     criteriaWith([](SearchCriteria& c) {
         c.nature = 13;
         c.targetIvs = IvSet{25, 25, 25, 25, 25, 25};
     })},
    {"f", "exact 31 on all six",
     criteriaWith([](SearchCriteria& c) {
         c.exactIvs = true;
         // Exact IVs with all six at 31 make this the narrowest row.
         c.targetIvs = IvSet{31, 31, 31, 31, 31, 31};
     })},
    {"g", "delays 1 and 4095, shiny TID 1 SID 1, MODEST",
     criteriaWith([](SearchCriteria& c) {
         c.shiny = true;
         c.trainerId = 1;
         c.secretId = 1;
         c.nature = 15;
         // Only row g moves the delays away from their defaults, so only its delay fields are
         // shown in workload_table's form.
         c.minDelay = 1;
         c.maxDelay = 4095;
     })},
};

} // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const Workload> workloads() { return table; }
