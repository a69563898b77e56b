// The answer lines of a dialogue pass.
#include "support/answers.h"

#include "core/names.h"

std::string answersFor(const SearchCriteria& c)
{
    std::string answers;
    const auto line = [&](const std::string& text) { answers += text + "\n"; };
    // Any nature and any type are the empty answer, the dialogue's default.
    line(c.nature >= 0 ? std::string(natureNames[static_cast<std::size_t>(c.nature)]) : "");
    line(c.shiny ? "y" : "n");
    if (c.shiny) {
        line(std::to_string(c.trainerId));
        line(std::to_string(c.secretId));
    }
    line(std::to_string(c.minHiddenPower));
    if (isHiddenPowerMinimum(c.minHiddenPower)) {  // the dialogue asks the type only then
        line(c.hiddenPowerTypeIndex >= 0 ? std::string(hiddenPowerTypeNames[static_cast<std::size_t>(c.hiddenPowerTypeIndex)])
                                         : "");
    }
    line(c.exactIvs ? "y" : "n");
    const IvSet& t = c.targetIvs;
    for (const std::uint16_t iv : {t.hp, t.attack, t.defense, t.specialAttack, t.specialDefense, t.speed}) {
        line(std::to_string(iv));
    }
    line(std::to_string(c.minDelay));
    line(std::to_string(c.maxDelay));
    return answers;
}
