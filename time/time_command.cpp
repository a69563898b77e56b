// The options of tarvex-time, their values and the rules on which go together.
#include "time/time_command.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "clock/clock_arguments.h"
#include "clock/id_arguments.h"
#include "core/quoted.h"

namespace {

enum class Option {
    csv, help, version, at, date, game, checks, roamers, near, saw, plan, calibrate, minimumFirst,
    spreads, synch, trainerId, secretId, nature, minimumIvs, hiddenPower, shortHelp,
    ids, shiny, sawId, sids
};

struct OptionForm {
    Option option;
    std::string_view name;
    std::size_t valueCount;
    std::string_view valueNames;  // as the error for a missing value names them
};
constexpr std::array<OptionForm, 25> optionForms = {{
    {Option::csv, "--csv", 0, ""},
    {Option::help, "--help", 0, ""},
    {Option::version, "--version", 0, ""},
    {Option::at, "--at", 3, "YYYY-MM-DD HH:MM:SS DELAY"},
    {Option::date, "--date", 1, "YYYY-MM-DD"},
    {Option::game, "--game", 1, "j or k"},
    {Option::checks, "--checks", 1, "N"},
    {Option::roamers, "--roamers", 1, "R"},
    {Option::near, "--near", 1, "DELAYS,SECONDS"},
    {Option::saw, "--saw", 1, "LETTERS"},
    {Option::plan, "--plan", 0, ""},
    {Option::calibrate, "--calibrate", 1, "FRAMES,MILLISECONDS"},
    {Option::minimumFirst, "--min-first", 1, "MILLISECONDS"},
    {Option::spreads, "--spreads", 1, "N"},
    {Option::synch, "--synch", 1, "NATURE"},
    {Option::trainerId, "--tid", 1, "TID"},
    {Option::secretId, "--sid", 1, "SID"},
    {Option::nature, "--nature", 1, "NAME"},
    {Option::minimumIvs, "--min-ivs", 1, "HP,ATK,DEF,SPA,SPD,SPE"},
    {Option::hiddenPower, "--hp", 1, "TYPE[,MIN]"},
    {Option::shortHelp, "-h", 0, ""},
    // The new game's IDs (ids_command.h), with --tid and --sid as the wishes of --ids YEAR MIN-MAX:
    // --ids takes no value beside --at, and --sids takes the PIDs after the trainer ID, up to the
    // next option (idValueCount).
    {Option::ids, "--ids", 2, "YEAR MIN-MAX"},
    {Option::shiny, "--shiny", 1, "PID"},
    {Option::sawId, "--saw-id", 1, "TID"},
    {Option::sids, "--sids", 1, "TID PID [PID...]"},
}};

const OptionForm* formNamed(std::string_view name)
{
    for (const OptionForm& form : optionForms) {
        if (form.name == name) {
            return &form;
        }
    }
    return nullptr;
}

std::string nameOf(Option option)
{
    for (const OptionForm& form : optionForms) {
        if (form.option == option) {
            return std::string(form.name);
        }
    }
    return {};
}

// One argument, or one option with its values.
struct Item {
    const OptionForm* form = nullptr;  // nullptr: a SEED or a YEAR
    std::string_view text;
    std::vector<std::string_view> values;
};

const std::string seeHelp = " (see tarvex-time --help)";

Checked<TimeCommand> refusedCommand(std::string reason) { return refused<TimeCommand>(std::move(reason)); }

CheckRequest& checksOf(TimeCommand& command)
{
    if (!command.checks) {
        command.checks.emplace();
    }
    return *command.checks;
}

IdCommand& idsOf(TimeCommand& command)
{
    if (!command.ids) {
        command.ids.emplace();
    }
    return *command.ids;
}

// The values of the ID options; an empty reason when they are good.
std::string readIdItem(Option option, const std::vector<std::string_view>& values, TimeCommand& command)
{
    const auto take = [](const auto& checked, auto& into) {
        if (checked.value) {
            into = *checked.value;
        }
        return checked.reason;
    };
    IdCommand& ids = idsOf(command);
    switch (option) {
    case Option::ids: {
        if (values.empty()) {
            return {};
        }
        const Checked<int> year = checkYear(values[0]);
        return year.value ? take(checkDelayRange(values[1], *year.value), ids.range) : year.reason;
    }
    case Option::shiny: {
        const Checked<std::uint32_t> pid = checkPid(values[0]);
        if (pid.value) {
            ids.wishes.shinyPids.push_back(*pid.value);
        }
        return pid.reason;
    }
    case Option::sawId:
        return take(checkTrainerId(values[0]), ids.sawTrainerId);
    case Option::sids: {
        SidsCommand sids;
        std::string reason = take(checkTrainerId(values[0]), sids.trainerId);
        for (std::size_t i = 1; i < values.size() && reason.empty(); ++i) {
            const Checked<std::uint32_t> pid = checkPid(values[i]);
            reason = pid.reason;
            sids.pids.push_back(pid.value.value_or(0));
        }
        command.sids = std::move(sids);
        return reason;
    }
    default:
        return {};
    }
}

// How many values the option takes here: --ids none when --at is among the arguments, --sids
// every argument after it up to the next that starts with '-'.
std::size_t idValueCount(const OptionForm& form, const std::vector<std::string_view>& arguments, std::size_t at)
{
    if (form.option == Option::ids) {
        return std::find(arguments.begin(), arguments.end(), "--at") != arguments.end() ? 0 : form.valueCount;
    }
    if (form.option == Option::sids) {
        std::size_t count = 0;
        while (at + 1 + count < arguments.size() && !arguments[at + 1 + count].starts_with('-')) {
            ++count;
        }
        return std::max(count, form.valueCount);
    }
    return form.valueCount;
}

// Reads one item's value into the command: an empty reason when it is good.
std::string readItem(const Item& item, std::size_t& positionals, bool hasAt, TimeCommand& command)
{
    if (item.form == nullptr) {
        const std::size_t index = positionals++;
        if (hasAt) {
            return "unexpected argument " + quoted(item.text) + " with --at, which gives the seed" + seeHelp;
        }
        if (index == 0) {
            const Checked<std::uint32_t> seed = checkSeed(item.text);
            command.seed = seed.value;
            return seed.reason;
        }
        if (index == 1) {
            const Checked<int> year = checkYear(item.text);
            command.year = year.value;
            return year.reason;
        }
        return "unexpected argument " + quoted(item.text) + " after SEED and YEAR" + seeHelp;
    }
    const std::vector<std::string_view>& values = item.values;
    const auto take = [](const auto& checked, auto& into) {
        if (checked.value) {
            into = *checked.value;
        }
        return checked.reason;
    };
    switch (item.form->option) {
    case Option::csv:
        command.csv = true;
        return {};
    case Option::plan:
        command.plan = true;
        return {};
    case Option::help:
    case Option::shortHelp:
    case Option::version:
        return {};
    case Option::spreads:
        return take(checkSpreadFrames(values[0]), command.spreads.frames);
    case Option::synch:
        return take(checkNatureName(values[0]), command.spreads.synchNature);
    case Option::trainerId:
        if (!command.spreads.ids) {
            command.spreads.ids.emplace();
        }
        return take(checkTrainerIdNumber(values[0], "trainer ID"), command.spreads.ids->trainerId);
    case Option::secretId:
        if (!command.spreads.ids) {
            command.spreads.ids.emplace();
        }
        return take(checkTrainerIdNumber(values[0], "secret ID"), command.spreads.ids->secretId);
    case Option::nature:
        return take(checkNatureName(values[0]), command.spreads.nature);
    case Option::minimumIvs:
        return take(checkIvMinimums(values[0]), command.spreads.minimumIvs);
    case Option::hiddenPower:
        return take(checkHiddenPowerFilter(values[0]), command.spreads.hiddenPower);
    case Option::at:
        return take(checkPlannedMoment(values[0], values[1], values[2]), command.planned);
    case Option::date:
        return take(checkDate(values[0]), command.date);
    case Option::game:
        return take(checkCheckField(checksOf(command), CheckField::game, values[0]), command.checks);
    case Option::checks:
        return take(checkCheckField(checksOf(command), CheckField::count, values[0]), command.checks);
    case Option::roamers:
        return take(checkCheckField(checksOf(command), CheckField::roamers, values[0]), command.checks);
    case Option::near:
        return take(checkReach(values[0]), command.near);
    case Option::saw:
        return take(checkSaw(values[0], std::nullopt), command.saw);
    case Option::calibrate:
        return take(checkCalibration(values[0]), command.calibration);
    case Option::minimumFirst:
        return take(checkMinimumFirst(values[0]), command.minimumFirstMs);
    case Option::ids:
    case Option::shiny:
    case Option::sawId:
    case Option::sids:
        return readIdItem(item.form->option, values, command);
    }
    return {};
}

// Which ID options go together, and with what: an empty reason when they do.
// --tid and --sid, read as the spreads' IDs, become the search's wishes with --ids YEAR MIN-MAX.
std::string idRules(TimeCommand& command, const std::vector<Option>& given, const std::vector<Item>& items)
{
    const auto has = [&](Option option) { return std::find(given.begin(), given.end(), option) != given.end(); };
    const auto goesWith = [&](Option option, const std::string& with) { return nameOf(option) + " goes with " + with + seeHelp; };
    const auto others = [&](std::initializer_list<Option> allowed) {
        for (const Option option : given) {
            if (std::find(allowed.begin(), allowed.end(), option) == allowed.end()) {
                return option;
            }
        }
        return Option::help;  // none
    };
    const auto positional = std::find_if(items.begin(), items.end(), [](const Item& item) { return item.form == nullptr; });
    if (has(Option::sids)) {
        if (command.sids->pids.empty()) {
            return "--sids needs a PID after the trainer ID: give --sids TID PID [PID...]" + seeHelp;
        }
        const Option other = others({Option::sids});
        if (other != Option::help || positional != items.end()) {
            return "--sids goes alone: give --sids TID PID [PID...]" + seeHelp;
        }
        return {};
    }
    const bool search = has(Option::ids) && !command.planned;
    if (has(Option::shiny) && !search) {
        return goesWith(Option::shiny, "--ids YEAR MIN-MAX");
    }
    for (const Option id : {Option::trainerId, Option::secretId}) {
        if (has(id) && !search && !has(Option::spreads)) {
            return goesWith(id, "--ids YEAR MIN-MAX or --spreads N");
        }
    }
    if (has(Option::ids) && has(Option::spreads)) {
        return "--spreads goes without --ids, whose seeds a new game starts on" + seeHelp;
    }
    if (has(Option::sawId) && !(has(Option::ids) && command.planned)) {
        return goesWith(Option::sawId, "--ids beside --at YYYY-MM-DD HH:MM:SS DELAY");
    }
    if (search) {
        if (positional != items.end()) {
            return "unexpected argument " + quoted(positional->text) + " with --ids, which searches the seeds" + seeHelp;
        }
        const Option other = others({Option::ids, Option::trainerId, Option::secretId, Option::shiny, Option::csv});
        for (const Option option : {Option::near, Option::saw, Option::plan, Option::calibrate, Option::minimumFirst}) {
            if (option == other) {
                return goesWith(option, "--at YYYY-MM-DD HH:MM:SS DELAY");
            }
        }
        if (other != Option::help) {
            return nameOf(other) + " goes without --ids YEAR MIN-MAX" + seeHelp;
        }
        if (command.spreads.ids) {
            if (has(Option::trainerId)) {
                command.ids->wishes.trainerId = command.spreads.ids->trainerId;
            }
            if (has(Option::secretId)) {
                command.ids->wishes.secretId = command.spreads.ids->secretId;
            }
            command.spreads.ids.reset();
        }
        if (!hasAnyWish(command.ids->wishes)) {
            return "--ids needs a wish: --tid TID, --sid SID or --shiny PID" + seeHelp;
        }
    } else if (has(Option::ids)) {
        // Beside --at, the IDs take the place of a Continue's checks.
        if (has(Option::saw)) {
            return "--saw reads a Continue's checks: with --ids, give the trainer ID seen with --saw-id TID" + seeHelp;
        }
        for (const Option checks : {Option::game, Option::checks, Option::roamers}) {
            if (has(checks)) {
                return nameOf(checks) + " goes without --ids, whose IDs take the place of the checks" + seeHelp;
            }
        }
        if (command.csv && command.plan && (has(Option::near) || has(Option::sawId))) {
            return "--csv writes one table: give --plan apart from --near and --saw-id" + seeHelp;
        }
        if (has(Option::calibrate) && !command.plan && !has(Option::sawId)) {
            return goesWith(Option::calibrate, "--plan or --saw-id");
        }
    }
    return {};
}

} // namespace

Checked<TimeCommand> readTimeCommand(const std::vector<std::string_view>& arguments)
{
    // First the shape: options, their values and the other arguments, up to the first
    // unknown or repeated option or missing value.
    std::vector<Item> items;
    std::string shapeFault;
    std::vector<Option> given;
    for (std::size_t i = 0; i < arguments.size() && shapeFault.empty(); ++i) {
        const std::string_view argument = arguments[i];
        const OptionForm* form = formNamed(argument);
        if (form == nullptr) {
            if (argument.size() > 1 && argument[0] == '-') {
                shapeFault = "unknown option " + quoted(argument) + seeHelp;
            } else {
                items.push_back(Item{nullptr, argument, {}});
            }
            continue;
        }
        if (form->option == Option::help || form->option == Option::shortHelp || form->option == Option::version) {
            TimeCommand command;
            command.help = form->option != Option::version;
            command.version = !command.help;
            return {command, {}};
        }
        const std::size_t valueCount = idValueCount(*form, arguments, i);
        if (std::find(given.begin(), given.end(), form->option) != given.end() && form->option != Option::shiny) {
            shapeFault = std::string(form->name) + " is given twice" + seeHelp;
        } else if (arguments.size() - 1 - i < valueCount) {
            shapeFault = std::string(form->name) + " needs " + std::string(form->valueNames) + seeHelp;
        } else {
            given.push_back(form->option);
            items.push_back(Item{form, argument, {arguments.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                  arguments.begin() + static_cast<std::ptrdiff_t>(i + 1 + valueCount)}});
            i += valueCount;
        }
    }
    // Then each value in order, so that the first one at fault is the one named.
    const auto has = [&](Option option) { return std::find(given.begin(), given.end(), option) != given.end(); };
    TimeCommand command;
    std::size_t positionals = 0;
    for (const Item& item : items) {
        std::string reason = readItem(item, positionals, has(Option::at), command);
        if (!reason.empty()) {
            return refusedCommand(std::move(reason));
        }
    }
    if (!shapeFault.empty()) {
        return refusedCommand(std::move(shapeFault));
    }

    // Then which go together.
    const auto goesWith = [&](Option option, const char* with) {
        return refusedCommand(nameOf(option) + " goes with " + with + seeHelp);
    };
    if (std::string reason = idRules(command, given, items); !reason.empty()) {
        return refusedCommand(std::move(reason));
    }
    if (command.sids || (command.ids && command.ids->range)) {
        return {command, {}};
    }
    for (const Option option : {Option::synch, Option::trainerId, Option::secretId, Option::nature, Option::minimumIvs,
                                Option::hiddenPower}) {
        if (has(option) && !has(Option::spreads)) {
            return goesWith(option, "--spreads N");
        }
    }
    if (has(Option::trainerId) != has(Option::secretId)) {
        return has(Option::trainerId) ? goesWith(Option::trainerId, "--sid SID") : goesWith(Option::secretId, "--tid TID");
    }
    if (has(Option::synch) && !has(Option::game)) {
        return goesWith(Option::synch, "--game j|k: Method 1 has no synch");
    }
    if (has(Option::spreads) && has(Option::game)) {
        command.spreads.method = *command.checks->game == GameKind::methodJ ? SpreadMethod::methodJ : SpreadMethod::methodK;
    }
    if (!command.planned) {
        if (has(Option::spreads) && (command.year || command.date)) {
            return refusedCommand("--spreads lists the SEED's spreads alone: give it without YEAR and --date" + seeHelp);
        }
        for (const Option option : {Option::near, Option::saw, Option::plan, Option::calibrate, Option::minimumFirst}) {
            if (has(option)) {
                return goesWith(option, "--at YYYY-MM-DD HH:MM:SS DELAY");
            }
        }
        if (!command.seed) {
            return refusedCommand("missing SEED (usage: tarvex-time [--csv] SEED [YEAR])");
        }
        if (command.date && command.year) {
            return refusedCommand("give the year once: as YEAR or in --date" + seeHelp);
        }
    } else {
        if (command.date) {
            return refusedCommand("--date goes with a SEED: --at gives its own date" + seeHelp);
        }
        if (has(Option::calibrate) && !command.plan && !command.saw && !has(Option::sawId)) {
            return goesWith(Option::calibrate, "--plan or --saw");
        }
        if (has(Option::minimumFirst) && !command.plan) {
            return goesWith(Option::minimumFirst, "--plan");
        }
        if (command.csv && has(Option::spreads) && (command.plan || (command.near && !command.saw))) {
            return refusedCommand("--csv writes one table: give --spreads apart from --plan and --near" + seeHelp);
        }
        if (command.csv && command.plan && (command.near || command.saw)) {
            return refusedCommand("--csv writes one table: give --plan apart from --near and --saw" + seeHelp);
        }
        checksOf(command);
    }
    if (command.saw) {
        // The saw's letters name its game when --game does not; they must agree when it does.
        const auto sawItem = std::find_if(items.begin(), items.end(), [](const Item& item) {
            return item.form != nullptr && item.form->option == Option::saw;
        });
        const Checked<SawRequest> saw = checkSawRequest(sawItem->values[0], checksOf(command));
        if (!saw.value) {
            return refusedCommand(saw.reason);
        }
        command.saw = saw.value->saw;
        command.checks = saw.value->checks;
    }
    // After the saw, whose letters may be what names the coin tosses.
    if (command.checks && has(Option::roamers) && command.checks->game == GameKind::methodJ) {
        return refusedCommand("--roamers counts for the phone answers alone: it goes without the coin tosses"
                              " (--game j, or a saw of H and T)" + seeHelp);
    }
    return {command, {}};
}
