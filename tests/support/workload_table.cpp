// Prints the workload rows (workloads.h) as JSON, for the page's tests and timings: each row's
// name, description, its dialogue answers (answersFor) and the same criteria as the page's form
// fields by element id (an empty text field or select is the default answer).
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "core/names.h"
#include "support/answers.h"
#include "support/workloads.h"
#include "web/json_string.h"

namespace {

// appendJsonString writes a complete JSON string, quotes included, so the result can stand
// directly as a value.
std::string json(std::string_view text)
{
    std::string out;
    appendJsonString(out, text);
    return out;
}

// A value not shown becomes the empty JSON string, which the page reads as the default answer:
// number(4321, true) gives "4321", number(0, false) gives "".
std::string number(unsigned value, bool shown) { return json(shown ? std::to_string(value) : ""); }

} // namespace

int main()
{
    std::string out = "[\n";
    for (const Workload& w : workloads()) {
        const SearchCriteria& c = w.criteria;
        const bool hiddenPower = isHiddenPowerMinimum(c.minHiddenPower);
        // out is just "[\n", size 2, until the first row is added, so every row but the first is
        // preceded by a comma.
        out += out.size() > 2 ? ",\n" : "";
        out += "{\"row\":" + json(w.row) + ",\"description\":" + json(w.description) +
               ",\"answers\":" + json(answersFor(c)) + ",\"form\":{";
        // A negative nature means none is wanted, written as an empty select.
        out += "\"nature\":" + json(c.nature >= 0 ? natureNames[static_cast<std::size_t>(c.nature)] : "");
        out += std::string(",\"shiny\":") + (c.shiny ? "true" : "false");
        // The IDs are asked only for a shiny search, so they are shown only then.
        out += ",\"tid\":" + number(c.trainerId, c.shiny) + ",\"sid\":" + number(c.secretId, c.shiny);
        out += ",\"hp-min\":" + number(c.minHiddenPower, hiddenPower);
        out += ",\"hp-type\":" + json(hiddenPower && c.hiddenPowerTypeIndex >= 0
                                          ? hiddenPowerTypeNames[static_cast<std::size_t>(c.hiddenPowerTypeIndex)]
                                          : "");
        out += std::string(",\"exact\":") + (c.exactIvs ? "true" : "false");
        const IvSet& t = c.targetIvs;
        const std::pair<const char*, unsigned> ivs[] = {{"iv-hp", t.hp},   {"iv-atk", t.attack},
                                                        {"iv-def", t.defense}, {"iv-spa", t.specialAttack},
                                                        {"iv-spd", t.specialDefense}, {"iv-spe", t.speed}};
        // A target of 0 is written as an empty field, the form's default.
        for (const auto& [id, iv] : ivs) {
            out += ",\"" + std::string(id) + "\":" + number(iv, iv != 0);
        }
        // A delay equal to its default is left empty, like an unanswered field.
        out += ",\"delay-min\":" + number(c.minDelay, c.minDelay != defaultMinDelay);
        out += ",\"delay-max\":" + number(c.maxDelay, c.maxDelay != defaultMaxDelay);
        out += "}}";
    }
    std::fputs((out + "\n]\n").c_str(), stdout);
    return 0;
}
