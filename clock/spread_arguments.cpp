// The values of a seed's spreads as typed, each read one way.
#include "clock/spread_arguments.h"

#include <string>

#include "clock/clock_arguments.h"
#include "core/frame_spread.h"
#include "core/names.h"
#include "core/quoted.h"

namespace {

std::string upperCased(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        // Only ASCII a..z change; digits, punctuation and other bytes stay as they are, so "timid"
        // becomes "TIMID".
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// The index of the name that equals the text upper-cased, or -1.
template <typename Names>
int indexOfName(const Names& names, std::string_view text)
{
    const std::string upper = upperCased(text);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A match needs the stored name to be upper-case. With duplicate names, the first index
        // wins.
        if (names[i] == upper) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

Checked<std::uint32_t> checkSpreadFrames(std::string_view text)
{
    // The bounds 1..maxSeedSpreadFrames are given to the parser, so 0 is refused with the rest.
    const std::optional<int> frames = parseWholeNumber(text, 1, static_cast<int>(maxSeedSpreadFrames));
    if (!frames) {
        return refused<std::uint32_t>(quoted(text) + " is not a number of frames: give 1 to " +
                                      std::to_string(maxSeedSpreadFrames));
    }
    return {static_cast<std::uint32_t>(*frames), {}};
}

Checked<int> checkNatureName(std::string_view text)
{
    const int index = indexOfName(natureNames, text);
    if (index < 0) {
        return refused<int>(quoted(text) + " is no nature: give its name, as TIMID or ADAMANT");
    }
    return {index, {}};
}

Checked<std::uint16_t> checkTrainerIdNumber(std::string_view text, std::string_view what)
{
    const std::optional<int> id = parseWholeNumber(text, 0, 65535);
    if (!id) {
        return refused<std::uint16_t>(quoted(text) + " is not a " + std::string(what) + ": give 0 to 65535");
    }
    return {static_cast<std::uint16_t>(*id), {}};
}

Checked<IvSet> checkIvMinimums(std::string_view text)
{
    std::uint16_t values[6] = {};
    std::string_view rest = text;
    for (std::size_t i = 0; i < 6; ++i) {
        // Each of the first five fields must end at a comma; the sixth takes all of what is left.
        const std::size_t comma = i < 5 ? rest.find(',') : std::string_view::npos;
        const std::optional<int> value = parseWholeNumber(rest.substr(0, comma), 0, highestIv);
        // A field that fails to parse, or a missing comma among the first five, refuses the whole
        // text: "31,31,31" fails at the third field, which has no comma after it.
        if (!value || (i < 5 && comma == std::string_view::npos)) {
            return refused<IvSet>(quoted(text) + " is not six IV minimums: give HP,ATK,DEF,SPA,SPD,SPE, each 0 to " +
                                  std::to_string(highestIv));
        }
        values[i] = static_cast<std::uint16_t>(*value);
        // After the sixth field, rest is set empty; the loop ends there anyway.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    const auto [hp, attack, defense, specialAttack, specialDefense, speed] = values;
    // The text's order is HP,ATK,DEF,SPA,SPD,SPE, but IvSet takes speed fourth, so "1,2,3,4,5,6"
    // becomes IvSet{1,2,3,6,4,5}.
    return {IvSet{hp, attack, defense, speed, specialAttack, specialDefense}, {}};
}

Checked<HiddenPowerFilter> checkHiddenPowerFilter(std::string_view text)
{
    const std::size_t comma = text.find(',');
    // With no comma, substr(0, npos) is the whole text, so "FIRE" names the type alone.
    const int type = indexOfName(hiddenPowerTypeNames, text.substr(0, comma));
    if (type < 0) {
        return refused<HiddenPowerFilter>(quoted(text) + " is no Hidden Power type: give TYPE[,MIN], as FIRE or ICE,70");
    }
    // Without ",MIN" the least power stays lowestHiddenPower; "ICE,70" sets it to 70.
    HiddenPowerFilter filter{type, lowestHiddenPower};
    if (comma != std::string_view::npos) {
        const std::optional<int> power = parseWholeNumber(text.substr(comma + 1), lowestHiddenPower, highestHiddenPower);
        if (!power) {
            return refused<HiddenPowerFilter>(quoted(text) + " is not a least Hidden Power: give TYPE,MIN with MIN " +
                                              std::to_string(lowestHiddenPower) + " to " +
                                              std::to_string(highestHiddenPower));
        }
        filter.minPower = static_cast<std::uint16_t>(*power);
    }
    return {filter, {}};
}
