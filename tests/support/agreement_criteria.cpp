// The kinds of criteria of the kernel agreement table.
#include "support/agreement_criteria.h"

#include "support/criteria_with.h"

// Builds the table once, on the first call, as a function-local static that lives to the end of
// the program, so callers can keep the returned reference.
const std::vector<AgreementCriteria>& agreementCriteria()
{
    static const std::vector<AgreementCriteria> table = {
        {"at least 20 on all six: three compares per half",
         criteriaWith([](SearchCriteria& c) { c.targetIvs = IvSet{20, 20, 20, 20, 20, 20}; })},
        {"equalities mixed with compares, and a nature", criteriaWith([](SearchCriteria& c) {
             // IVs run 0 to 31, so the at-least targets of 31 can only be met by 31 and act as
             // equalities, 25 and 10 stay compares, and 0 passes every value.
             c.targetIvs = IvSet{31, 0, 25, 31, 10, 0};
             c.nature = 3;
         })},
        {"exact 0 on all six: masked equalities only", criteriaWith([](SearchCriteria& c) {
             // With exactIvs set, the zeros become equality targets; as at-least targets, zeros
             // would pass every IV.
             c.exactIvs = true;
             c.targetIvs = IvSet{0, 0, 0, 0, 0, 0};
         })},
        {"loose IVs, shiny, every delay: more passes than a small slot holds", criteriaWith([](SearchCriteria& c) {
             // At least 8 passes 24 of the 32 values per IV, so about (24/32)^6, roughly 18%, of
             // spreads pass the IVs, and the shiny test and the 1 to 4095 delay range decide the
             // rest.
             c.targetIvs = IvSet{8, 8, 8, 8, 8, 8};
             c.shiny = true;
             c.trainerId = 12345;
             c.secretId = 54321;
             c.minDelay = 1;
             c.maxDelay = 4095;
         })},
        {"Hidden Power and a nature, no IV targets", criteriaWith([](SearchCriteria& c) {
             c.nature = 10;
             c.minHiddenPower = 60;
             c.hiddenPowerTypeIndex = 8;
         })},
        {"the shiny test alone, passing rarely", criteriaWith([](SearchCriteria& c) {
             c.shiny = true;
             c.trainerId = 4321;
         })},
        {"a single delay", criteriaWith([](SearchCriteria& c) {
             c.targetIvs = IvSet{10, 10, 10, 0, 0, 0};
             c.minDelay = 606;
             c.maxDelay = 608;
         })},
        {"an IV target no IV reaches: nothing passes", criteriaWith([](SearchCriteria& c) { c.targetIvs.hp = 40; })},
    };
    return table;
}
