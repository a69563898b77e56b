// Building the criteria line from a SearchCriteria record.
#include "results/criteria_line.h"

#include "core/names.h"

std::string formatCriteriaLine(const SearchCriteria& criteria)
{
    std::string line = "Search for: ";
    if (criteria.shiny) {
        line += "Shiny (TID: " + std::to_string(criteria.trainerId) + " SID: " + std::to_string(criteria.secretId) + ") ";
    }
    // A nature outside the known names, such as -1 for none, adds nothing to the line.
    if (criteria.nature >= 0 && criteria.nature < static_cast<int>(natureNames.size())) {
        line += natureNames[static_cast<std::size_t>(criteria.nature)];
        line += ' ';
    }
    const IvSet& t = criteria.targetIvs;
    // IVs are listed with speed last, unlike the test's field order, e.g. "31/31/31/31/31/31".
    for (const std::uint16_t iv : {t.hp, t.attack, t.defense, t.specialAttack, t.specialDefense, t.speed}) {
        line += std::to_string(iv);
        line += '/';
    }
    // Drops the trailing '/'; the six IVs make the line never end without one.
    line.pop_back();
    if (hasHiddenPowerFilter(criteria)) {
        line += " HP ";
        const std::int32_t type = criteria.hiddenPowerTypeIndex;
        // A negative or unknown type index prints ANY, followed by the minimum damage.
        if (type >= 0 && type < static_cast<int>(hiddenPowerTypeNames.size())) {
            line += hiddenPowerTypeNames[static_cast<std::size_t>(type)];
        } else {
            line += "ANY";
        }
        line += ' ';
        line += std::to_string(criteria.minHiddenPower);
    }
    return line;
}
