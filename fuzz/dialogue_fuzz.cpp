// Fuzz target for the dialogue up to the criteria line: any input gives passes whose criteria
// stay within the ranges the dialogue promises, a well-formed criteria line, and an end at the
// end of the input. The search itself is not run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "results/criteria_line.h"
#include "dialogue/dialogue.h"

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

void requireInRange(const SearchCriteria& c)
{
    for (const std::uint16_t iv : {c.targetIvs.hp, c.targetIvs.attack, c.targetIvs.defense, c.targetIvs.speed,
                                   c.targetIvs.specialAttack, c.targetIvs.specialDefense}) {
        require(iv <= 31, "IV target 0..31");
    }
    require(c.nature >= -1 && c.nature <= 24, "nature -1..24");
    require(c.minHiddenPower == 0 || isHiddenPowerMinimum(c.minHiddenPower), "Hidden Power minimum 0 or 30..70");
    require(c.hiddenPowerTypeIndex >= -1 && c.hiddenPowerTypeIndex <= 15, "Hidden Power type -1..15");
    require(c.minDelay >= 1 && c.maxDelay >= 1, "delays 1..65535");
}

// The lines about set-aside answers: at most one per answer of a pass, each a quoted answer
// and what was made of it, on one line.
void requireNotes(const std::string& notes)
{
    std::size_t lines = 0;
    for (std::size_t at = 0; at < notes.size(); ++lines) {
        const std::size_t end = notes.find('\n', at);
        require(end != std::string::npos, "a note without its line end");
        const std::string line = notes.substr(at, end - at);
        require(line.size() > 4 && line[0] == '\'' && line.find("' ", 1) != std::string::npos, "a quoted answer");
        require(line.find('\r') == std::string::npos, "a note is one line");
        at = end + 1;
    }
    require(lines <= 15, "one note per answer at most");
}

// The longest line: shiny with five-digit IDs, the longest names, two-digit targets.
constexpr std::size_t longestCriteriaLine =
    sizeof "Search for: Shiny (TID: 65535 SID: 65535) SERIOUS 31/31/31/31/31/31 HP ELECTRIC 70" - 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    AnswerSource source{&buffer};
    std::ostringstream prompts;
    std::ostringstream notes;
    SearchCriteria criteria;
    criteria.trainerId = 0;
    criteria.secretId = 0;
    criteria.hiddenPowerTypeIndex = -1;
    std::size_t passes = 0;
    while (askCriteria(source, prompts, notes, criteria)) {
        ++passes;
        // A pass reads at least twelve lines of at least one byte each.
        require(passes * 12 <= size, "a pass without its answers");
        requireInRange(criteria);
        const std::string line = formatCriteriaLine(criteria);
        require(line.rfind("Search for: ", 0) == 0, "criteria line start");
        require(line.find('\n') == std::string::npos, "criteria line is one line");
        require(line.size() <= longestCriteriaLine, "criteria line length");
        std::ostringstream written;
        writeCriteriaLine(written, criteria);
        require(written.str() == line + "\n", "written criteria line");
        prompts.str("");
        requireNotes(notes.str());
        notes.str("");
    }
    requireNotes(notes.str());
    require(source.endOfInput, "dialogue ended before the end of the input");
    require(buffer.in_avail() <= 0, "input left unread");
    return 0;
}
