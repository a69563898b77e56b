// A seed's spreads as tarvex-time writes them: a table within 80 columns, or the CSV rows.
#include "time/spreads_listing.h"

#include <algorithm>

#include "clock/clock_text.h"
#include "core/names.h"
#include "core/number_text.h"
#include "core/spread.h"

namespace {

// Pads on the left so the text ends at `width`; text already longer than `width` is appended
// whole, and the row grows wider instead of being cut. For example, "12" at width 5 gives "   12".
void appendRight(std::string& out, std::string_view text, std::size_t width)
{
    out.append(width > text.size() ? width - text.size() : 0, ' ');
    out += text;
}

// Pads on the right, so `width` is a minimum, as in appendRight. For example, "TIMID" at width 7
// gives "TIMID  ".
void appendLeft(std::string& out, std::string_view text, std::size_t width)
{
    out += text;
    out.append(width > text.size() ? width - text.size() : 0, ' ');
}

} // namespace

std::string spreadsMethodWords(const SpreadsOptions& options)
{
    if (options.method == SpreadMethod::methodOne) {
        return "Method 1";
    }
    // Any method other than Method 1 or J is named as K.
    std::string words = options.method == SpreadMethod::methodJ ? "Method J" : "Method K";
    // `withoutSynch` is the sentinel for no lead; any other value indexes natureNames.
    if (options.synchNature == withoutSynch) {
        return words + " without synch";
    }
    std::string lead(natureNames[static_cast<std::size_t>(options.synchNature)]);
    return words + " with synch, a " + lead + " lead";
}

namespace {

// Any one of the three filters counts: it decides both the "frames pass" line of the report and
// whether the request carries a filter at all.
bool hasFilter(const SpreadsOptions& options)
{
    return options.nature || options.minimumIvs || options.hiddenPower;
}

// "TIMID, IVs at least 31/0/0/0/0/31, Hidden Power FIRE 60 or more"
std::string filterWords(const SpreadsOptions& options)
{
    std::string words;
    // Puts ", " only between parts, so the first part has no leading separator.
    const auto add = [&](const std::string& part) {
        if (!words.empty()) {
            words += ", ";
        }
        words += part;
    };
    if (options.nature) {
        add(std::string(natureNames[static_cast<std::size_t>(*options.nature)]));
    }
    if (options.minimumIvs) {
        const IvSet& ivs = *options.minimumIvs;
        std::string shown;
        // HP, Attack, Defense, Special Attack, Special Defense, Speed, unpadded, unlike the
        // table's ivColumns.
        for (const std::uint16_t iv : {ivs.hp, ivs.attack, ivs.defense, ivs.specialAttack, ivs.specialDefense, ivs.speed}) {
            if (!shown.empty()) {
                shown += '/';
            }
            shown += std::to_string(iv);
        }
        add("IVs at least " + shown);
    }
    if (options.hiddenPower) {
        add("Hidden Power " + std::string(hiddenPowerTypeNames[static_cast<std::size_t>(options.hiddenPower->typeIndex)]) +
            " " + std::to_string(options.hiddenPower->minPower) + " or more");
    }
    return words;
}

std::string framesWords(const SpreadsOptions& options)
{
    // J and K list the frame where the draw starts, not the frame of the PID, hence "start
    // frames".
    return std::string(options.method == SpreadMethod::methodOne ? "frames" : "start frames") + " 1 to " +
           std::to_string(options.frames);
}

// "31/ 0/ 5/31/31/31": HP, Attack, Defense, Special Attack, Special Defense, Speed, 2 columns each.
std::string ivColumns(const IvSet& ivs)
{
    std::string shown;
    for (const std::uint16_t iv : {ivs.hp, ivs.attack, ivs.defense, ivs.specialAttack, ivs.specialDefense, ivs.speed}) {
        if (!shown.empty()) {
            shown += '/';
        }
        // Two columns per IV plus five slashes makes the 17 that the table reserves for IVs.
        appendPadded(shown, iv, 2);
    }
    return shown;
}

} // namespace

SeedSpreadsRequest spreadsRequest(std::uint32_t seed, const SpreadsOptions& options)
{
    // The filter stays nullopt unless some filter option is given.
    SeedSpreadsRequest request{seed, options.method, options.synchNature, options.frames, std::nullopt};
    if (hasFilter(options)) {
        SearchCriteria filter;
        // -1 stands for no nature wish. The Hidden Power fields keep SearchCriteria's own defaults
        // when --hp is absent.
        filter.nature = options.nature.value_or(-1);
        filter.targetIvs = options.minimumIvs.value_or(IvSet{});
        if (options.hiddenPower) {
            filter.minHiddenPower = options.hiddenPower->minPower;
            filter.hiddenPowerTypeIndex = options.hiddenPower->typeIndex;
        }
        request.filter = filter;
    }
    return request;
}

std::string noSpreadReason(const SpreadsOptions& options)
{
    return "no frame of 1 to " + std::to_string(options.frames) + " passes the filters";
}

std::string spreadsReport(std::uint32_t seed, const SpreadsOptions& options, const std::vector<FrameSpread>& rows)
{
    std::string text;
    appendWrapped(text, "Seed " + hex8Text(seed) + " by " + spreadsMethodWords(options) + ", " + framesWords(options) + ":");
    if (hasFilter(options)) {
        // For example, 0 rows gives "No frame passes the filters", 1 gives "1 frame passes", and 3
        // gives "3 frames pass".
        const std::string kept = rows.empty() ? "No frame passes the filters"
                                 : rows.size() == 1 ? "1 frame passes the filters"
                                                    : std::to_string(rows.size()) + " frames pass the filters";
        appendWrapped(text, kept + " (" + filterWords(options) + ").");
    }
    appendSpreadsTable(text, options, rows);
    return text;
}

void appendSpreadsTable(std::string& text, const SpreadsOptions& options, const std::vector<FrameSpread>& rows)
{
    // With no rows, not even the key or the labels are written.
    if (rows.empty()) {
        return;
    }
    // Only the drawn methods (J and K) get the "PID at" column and its key line.
    const bool drawn = options.method != SpreadMethod::methodOne;
    if (drawn) {
        appendWrapped(text, "(frame: where the draw starts; PID at: the call of the PID's low half)");
    }
    // The largest PID frame sizes that column. For example, a pidFrame of 1234567 widens it from
    // the label's 6 to 7.
    std::uint32_t lastPidFrame = 0;
    for (const FrameSpread& row : rows) {
        lastPidFrame = std::max(lastPidFrame, row.pidFrame);
    }
    // The frame column is sized from options.frames, the last frame shown, with at least 5 for the
    // "frame" label. For example, frames 100000 gives a width of 6.
    const std::size_t frameWidth = std::max<std::size_t>(5, std::to_string(options.frames).size());
    const std::size_t pidFrameWidth = std::max<std::size_t>(6, std::to_string(lastPidFrame).size());
    const auto appendRow = [&](std::string_view frame, std::string_view pidFrame, std::string_view pid,
                               std::string_view nature, std::string_view ability, std::string_view ivs,
                               std::string_view hiddenPower, std::string_view shiny) {
        appendRight(text, frame, frameWidth);
        if (drawn) {
            text += "  ";
            appendRight(text, pidFrame, pidFrameWidth);
        }
        text += "  ";
        appendLeft(text, pid, 8);
        text += "  ";
        appendLeft(text, nature, 7);
        text += "  ";
        appendLeft(text, ability, 2);
        text += "  ";
        appendLeft(text, ivs, 17);
        text += "  ";
        // Without IDs, Hidden Power ends the line unpadded, so no trailing spaces are written and
        // no shiny column appears.
        if (options.ids) {
            appendLeft(text, hiddenPower, 12);
            text += "  ";
            text += shiny;
        } else {
            text += hiddenPower;
        }
        text += '\n';
    };
    // The labels go through the same lambda as the rows, so they line up with the widths computed
    // above.
    appendRow("frame", "PID at", "PID", "nature", "ab", "HP/At/De/SA/SD/Sp", "Hidden Power", "shiny");
    for (const FrameSpread& row : rows) {
        const std::uint32_t pid = row.pid();
        const IvSet ivs = row.ivs();
        // Without IDs this is false, but the column is not printed anyway.
        const bool shiny = options.ids && isShiny(pid, options.ids->trainerId, options.ids->secretId);
        appendRow(std::to_string(row.drawFrame), std::to_string(row.pidFrame), hex8Text(pid),
                  natureNames[natureIndex(pid)], std::to_string(abilityBit(pid)), ivColumns(ivs),
                  std::string(hiddenPowerTypeNames[hiddenPowerType(ivs)]) + " " + std::to_string(hiddenPowerPower(ivs)),
                  shiny ? "yes" : "no");
    }
}

std::string spreadsCsv(std::uint32_t seed, const SpreadsOptions& options, const std::vector<FrameSpread>& rows)
{
    // The header depends on the method. The 72 bytes per row only reserves space and does not
    // limit the length of a row.
    std::string text(seedSpreadsCsvHeader(options.method));
    text.reserve(text.size() + rows.size() * 72);
    for (const FrameSpread& row : rows) {
        appendSeedSpreadCsv(text, seed, options.method, row, options.ids);
    }
    return text;
}
