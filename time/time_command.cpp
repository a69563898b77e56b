// The options of tarvex-time, their values, and the table of which modes take which.
#include "time/time_command.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "core/quoted.h"

namespace {

enum class Option {
    csv, help, version, at, date, game, checks, roamers, near, saw, plan, calibrate, minimumFirst,
    spreads, synch, trainerId, secretId, nature, minimumIvs, hiddenPower, shortHelp,
    ids, shiny, sawId, sids, to, heard, started, delays
};

// Options as the tables name them together.
struct OptionSet {
    std::uint64_t bits = 0;
    constexpr OptionSet() = default;
    constexpr OptionSet(std::initializer_list<Option> options)
    {
        for (const Option option : options) {
            bits |= bitOf(option);
        }
    }
    static constexpr std::uint64_t bitOf(Option option) { return std::uint64_t{1} << static_cast<unsigned>(option); }
    constexpr bool has(Option option) const { return (bits & bitOf(option)) != 0; }
    constexpr void add(Option option) { bits |= bitOf(option); }
};

// An option's values as read: what each option's check gives (its type is the option's).
using OptionValue = std::variant<std::monostate, std::uint32_t, std::uint16_t, int, ClockDate, PlannedMoment,
                                 GameKind, NearbyReach, SawChecks, Calibration, IvSet, HiddenPowerFilter,
                                 SecretIdsCommand, YearSpan>;
using Values = std::span<const std::string_view>;
using ValueReader = Checked<OptionValue> (*)(Values);

template <typename T>
Checked<OptionValue> asValue(const Checked<T>& checked)
{
    if (!checked.value) {
        return refused<OptionValue>(checked.reason);
    }
    return {OptionValue(std::in_place_type<T>, *checked.value), {}};
}

struct OptionForm {
    Option option;
    std::string_view name;
    std::size_t valueCount;
    std::string_view valueNames;  // as the error for a missing value names them
    // Where the option goes, for a mode that does not take it: "--near goes with --at ...".
    std::string_view home;
    ValueReader read;  // nullptr: no value to read, or one read on the way (readOnTheWay)
};

constexpr std::string_view atHome = "--at YYYY-MM-DD HH:MM:SS DELAY";
constexpr std::string_view spreadsHome = "--spreads N";
constexpr std::string_view startedHome = "--sids TID [PID...] --started YEAR[-YEAR]";

constexpr std::array<OptionForm, 29> optionForms = {{
    {Option::csv, "--csv", 0, "", "", nullptr},
    {Option::help, "--help", 0, "", "", nullptr},
    {Option::version, "--version", 0, "", "", nullptr},
    {Option::at, "--at", 3, "YYYY-MM-DD HH:MM:SS DELAY", "",
     [](Values v) { return asValue(checkPlannedMoment(v[0], v[1], v[2])); }},
    {Option::date, "--date", 1, "YYYY-MM-DD", "a SEED: --at gives its own date", [](Values v) { return asValue(checkDate(v[0])); }},
    {Option::game, "--game", 1, "j or k", "", [](Values v) { return asValue(checkGame(v[0])); }},
    {Option::checks, "--checks", 1, "N", "", [](Values v) { return asValue(checkCheckCount(v[0])); }},
    {Option::roamers, "--roamers", 1, "R", "", [](Values v) { return asValue(checkRoamers(v[0])); }},
    {Option::near, "--near", 1, "DELAYS,SECONDS", atHome, [](Values v) { return asValue(checkReach(v[0])); }},
    {Option::saw, "--saw", 1, "LETTERS", atHome, [](Values v) { return asValue(checkSaw(v[0], std::nullopt)); }},
    {Option::plan, "--plan", 0, "", atHome, nullptr},
    {Option::calibrate, "--calibrate", 1, "FRAMES,MILLISECONDS", atHome,
     [](Values v) { return asValue(checkCalibration(v[0])); }},
    {Option::minimumFirst, "--min-first", 1, "MILLISECONDS", atHome,
     [](Values v) { return asValue(checkMinimumFirst(v[0])); }},
    {Option::spreads, "--spreads", 1, "N", "", [](Values v) { return asValue(checkSpreadFrames(v[0])); }},
    {Option::synch, "--synch", 1, "NATURE", "--spreads N or --to FRAME",
     [](Values v) { return asValue(checkNatureName(v[0])); }},
    {Option::trainerId, "--tid", 1, "TID", "--ids YEAR MIN-MAX or --spreads N",
     [](Values v) { return asValue(checkTrainerId(v[0])); }},
    {Option::secretId, "--sid", 1, "SID", "--ids YEAR MIN-MAX or --spreads N",
     [](Values v) { return asValue(checkSecretId(v[0])); }},
    {Option::nature, "--nature", 1, "NAME", spreadsHome, [](Values v) { return asValue(checkNatureName(v[0])); }},
    {Option::minimumIvs, "--min-ivs", 1, "HP,ATK,DEF,SPA,SPD,SPE", spreadsHome,
     [](Values v) { return asValue(checkIvMinimums(v[0])); }},
    {Option::hiddenPower, "--hp", 1, "TYPE[,MIN]", spreadsHome, [](Values v) { return asValue(checkHiddenPowerFilter(v[0])); }},
    {Option::shortHelp, "-h", 0, "", "", nullptr},
    // The new game's IDs: --ids takes no value beside --at, and --sids takes the PIDs after the
    // trainer ID, up to the next option (valueCountOf). The values of --ids are checked here, in
    // the order given, and read into the search by checkIdSearch.
    {Option::ids, "--ids", 2, "YEAR MIN-MAX", "",
     [](Values v) {
         if (v.empty()) {
             return Checked<OptionValue>{OptionValue{}, {}};
         }
         const Checked<int> year = checkYear(v[0]);
         if (!year.value) {
             return refused<OptionValue>(year.reason);
         }
         const Checked<IdSearchRange> range = checkDelayRange(v[1], *year.value);
         return range.value ? Checked<OptionValue>{OptionValue{}, {}} : refused<OptionValue>(range.reason);
     }},
    {Option::shiny, "--shiny", 1, "PID", "--ids YEAR MIN-MAX", [](Values v) { return asValue(checkPid(v[0])); }},
    {Option::sawId, "--saw-id", 1, "TID", "--ids beside --at YYYY-MM-DD HH:MM:SS DELAY",
     [](Values v) { return asValue(checkTrainerId(v[0])); }},
    {Option::sids, "--sids", 1, "TID PID [PID...]", "",
     [](Values v) {
         SecretIdsCommand sids;
         const Checked<std::uint16_t> trainerId = checkTrainerId(v[0]);
         if (!trainerId.value) {
             return refused<OptionValue>(trainerId.reason);
         }
         sids.trainerId = *trainerId.value;
         for (const std::string_view pidText : v.subspan(1)) {
             const Checked<std::uint32_t> pid = checkPid(pidText);
             if (!pid.value) {
                 return refused<OptionValue>(pid.reason);
             }
             sids.pids.push_back(*pid.value);
         }
         return Checked<OptionValue>{OptionValue(std::move(sids)), {}};
     }},
    // The way to a frame: its frame and the answers heard are read against the game and roamers
    // that the other options give (readOnTheWay).
    {Option::to, "--to", 1, "FRAME", "a SEED or --at YYYY-MM-DD HH:MM:SS DELAY", nullptr},
    {Option::heard, "--heard", 1, "LETTERS", "--to FRAME", nullptr},
    // The new games a secret ID's trainer ID may come from: the delays are read for the last year
    // started (readOnTheWay), as checkSecretIdQuestion reads them.
    {Option::started, "--started", 1, "YEAR[-YEAR]", "--sids TID [PID...]",
     [](Values v) { return asValue(checkYearSpan(v[0])); }},
    {Option::delays, "--delays", 1, "MIN-MAX", startedHome, nullptr},
}};

const OptionForm& formOf(Option option)
{
    return *std::find_if(optionForms.begin(), optionForms.end(), [&](const OptionForm& form) { return form.option == option; });
}

std::string nameOf(Option option) { return std::string(formOf(option).name); }

const OptionForm* formNamed(std::string_view name)
{
    const auto form = std::find_if(optionForms.begin(), optionForms.end(), [&](const OptionForm& f) { return f.name == name; });
    return form == optionForms.end() ? nullptr : &*form;
}

// The modes, each picked by the options it names, the first row whose options are all given;
// the options each takes beside them, those it takes beside --spreads and those beside --to; and,
// for a mode that takes no SEED, what it says of an argument that is no option's.
enum class Mode { startedSecretIds, secretIds, newGameTry, idSearch, moment, seedSpreads, seedFrames, seedDate, seedYear };
struct ModeForm {
    Mode mode;
    OptionSet picks;
    OptionSet takes;
    OptionSet takesWithSpreads;
    OptionSet takesWithTo;
    std::string_view noSeed;  // empty: it takes SEED [YEAR]
};
// The spreads' filters and IDs, taken beside --spreads.
constexpr OptionSet spreadsOptions = {Option::synch, Option::trainerId, Option::secretId, Option::nature,
                                      Option::minimumIvs, Option::hiddenPower};
// The answers heard on the way to a frame, and the J games' synch lead of the spreads around it,
// taken beside --to.
constexpr OptionSet framesOptions = {Option::heard, Option::synch};
constexpr std::string_view atGivesTheSeed = "with --at, which gives the seed";
constexpr std::string_view sidsGoesAlone = "with --sids, which goes alone";
constexpr std::array<ModeForm, 9> modeForms = {{
    {Mode::startedSecretIds, {Option::sids, Option::started}, {Option::csv, Option::delays}, {}, {}, sidsGoesAlone},
    {Mode::secretIds, {Option::sids}, {}, {}, {}, sidsGoesAlone},
    {Mode::newGameTry, {Option::at, Option::ids},
     {Option::csv, Option::near, Option::plan, Option::calibrate, Option::minimumFirst, Option::sawId}, {}, {},
     atGivesTheSeed},
    {Mode::idSearch, {Option::ids}, {Option::csv, Option::trainerId, Option::secretId, Option::shiny}, {}, {},
     "with --ids, which searches the seeds"},
    {Mode::moment, {Option::at},
     {Option::csv, Option::near, Option::saw, Option::plan, Option::calibrate, Option::minimumFirst, Option::game,
      Option::checks, Option::roamers, Option::spreads, Option::to},
     spreadsOptions, framesOptions, atGivesTheSeed},
    {Mode::seedSpreads, {Option::spreads}, {Option::csv, Option::game, Option::checks, Option::roamers}, spreadsOptions, {},
     ""},
    {Mode::seedFrames, {Option::to}, {Option::csv, Option::game, Option::roamers}, {}, framesOptions, ""},
    {Mode::seedDate, {Option::date}, {Option::csv, Option::game, Option::checks, Option::roamers}, {}, {}, ""},
    {Mode::seedYear, {}, {Option::csv, Option::game, Option::checks, Option::roamers}, {}, {}, ""},
}};

// What a mode says of an option it does not take, where that is not where the option goes.
struct ModeRefusal {
    Mode mode;
    OptionSet options;
    std::string_view words;  // after the option's name
};
constexpr OptionSet everyOption = [] {
    OptionSet every;
    every.bits = ~std::uint64_t{0};
    return every;
}();
constexpr std::string_view idsSpreads = "goes without --ids, whose seeds a new game starts on";
constexpr std::string_view apartFromSpreads = "goes without --spreads N: give the way to a frame and the spreads apart";
constexpr std::array<ModeRefusal, 10> modeRefusals = {{
    {Mode::startedSecretIds, everyOption, "goes without --sids TID [PID...] --started YEAR[-YEAR]"},
    {Mode::secretIds, {Option::csv, Option::delays}, "goes with --sids TID [PID...] --started YEAR[-YEAR]"},
    {Mode::secretIds, everyOption, "goes without --sids TID PID [PID...]"},
    {Mode::seedSpreads, {Option::to}, apartFromSpreads},
    {Mode::seedFrames, {Option::checks}, "goes without --to FRAME, which counts the calls to the frame"},
    {Mode::idSearch, {Option::spreads, Option::to}, idsSpreads},
    {Mode::idSearch,
     {Option::date, Option::game, Option::checks, Option::roamers, Option::synch, Option::nature, Option::minimumIvs,
      Option::hiddenPower},
     "goes without --ids YEAR MIN-MAX"},
    {Mode::newGameTry, {Option::spreads, Option::to}, idsSpreads},
    {Mode::newGameTry, {Option::saw}, "reads a Continue's checks: with --ids, give the trainer ID seen with --saw-id TID"},
    {Mode::newGameTry, {Option::game, Option::checks, Option::roamers}, "goes without --ids, whose IDs take the place of the checks"},
}};

const std::string seeHelp = " (see tarvex-time --help)";

// One argument, or one option with its values, and what they were read as.
struct Item {
    const OptionForm* form = nullptr;  // nullptr: a SEED or a YEAR
    std::string_view text;
    std::vector<std::string_view> values;
    OptionValue value;
};

// The command line read: its items in the order given, the options among them, and the SEED
// and YEAR.
struct Reading {
    std::vector<Item> items;
    OptionSet given;
    std::vector<std::string_view> arguments;  // the SEED and YEAR (or more) as given
    std::optional<std::uint32_t> seed;
    std::optional<int> year;
};

bool has(const Reading& reading, Option option) { return reading.given.has(option); }

const Item* itemOf(const Reading& reading, Option option)
{
    const auto item = std::find_if(reading.items.begin(), reading.items.end(),
                                   [&](const Item& i) { return i.form != nullptr && i.form->option == option; });
    return item == reading.items.end() ? nullptr : &*item;
}

template <typename T>
std::optional<T> valueOf(const Reading& reading, Option option)
{
    const Item* item = itemOf(reading, option);
    if (item == nullptr) {
        return std::nullopt;
    }
    return std::get<T>(item->value);
}

// How many values the option takes here: --ids none beside --at (`idsBesideAt`), --sids every
// argument after it up to the next that starts with '-'.
std::size_t valueCountOf(const OptionForm& form, const std::vector<std::string_view>& arguments, std::size_t at,
                         bool idsBesideAt)
{
    if (form.option == Option::ids) {
        return idsBesideAt ? 0 : form.valueCount;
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

// Whether --at is one of the options, not the value of another (as in --shiny --at): --ids then
// takes no values, whose count this leaves out.
bool momentAmongOptions(const std::vector<std::string_view>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (const OptionForm* form = formNamed(arguments[i])) {
            if (form->option == Option::at) {
                return true;
            }
            i += valueCountOf(*form, arguments, i, true);
        }
    }
    return false;
}

// A SEED or a YEAR, the index-th argument that is no option's: its value, or why it is refused
// (in a mode that takes no SEED, whatever it holds).
std::string readArgument(Reading& reading, std::string_view text, const ModeForm& mode)
{
    const std::size_t index = reading.arguments.size();
    reading.arguments.push_back(text);
    if (!mode.noSeed.empty()) {
        return "unexpected argument " + quoted(text) + " " + std::string(mode.noSeed) + seeHelp;
    }
    if (index == 0) {
        const Checked<std::uint32_t> seed = checkSeed(text);
        reading.seed = seed.value;
        return seed.reason;
    }
    if (index == 1) {
        const Checked<int> year = checkYear(text);
        reading.year = year.value;
        return year.reason;
    }
    return "unexpected argument " + quoted(text) + " after SEED and YEAR" + seeHelp;
}

bool takes(const ModeForm& mode, Option option, const OptionSet& given)
{
    return mode.picks.has(option) || mode.takes.has(option) ||
           (given.has(Option::spreads) && mode.takesWithSpreads.has(option)) ||
           (given.has(Option::to) && mode.takesWithTo.has(option));
}

// The game and the roamers of the way to a frame, as the options give them: --game, or else the
// letters of a saw where the mode takes one, or else the K games; --roamers, or none. Nothing when
// one of them is refused, which its own reading names.
struct WayGame {
    GameKind game = GameKind::methodK;
    int roamers = 0;
};
std::optional<WayGame> wayGameOf(const Reading& reading, const ModeForm& mode)
{
    std::optional<GameKind> game;
    std::optional<GameKind> sawGame;
    WayGame way;
    for (const Item& item : reading.items) {
        if (item.form == nullptr) {
            continue;
        }
        const std::string_view value = item.values.empty() ? std::string_view() : item.values[0];
        if (item.form->option == Option::game) {
            game = checkGame(value).value;
            if (!game) {
                return std::nullopt;
            }
        } else if (item.form->option == Option::roamers) {
            const std::optional<int> roamers = checkRoamers(value).value;
            if (!roamers) {
                return std::nullopt;
            }
            way.roamers = *roamers;
        } else if (item.form->option == Option::saw && takes(mode, Option::saw, reading.given)) {
            const std::optional<SawChecks> saw = checkSaw(value, std::nullopt).value;
            if (!saw) {
                return std::nullopt;
            }
            sawGame = saw->game;
        }
    }
    way.game = game.value_or(sawGame.value_or(GameKind::methodK));
    return way;
}

// The values read against others: the frame of --to and the answers of --heard against the way's
// game and roamers, the delays of --delays against the last year of --started. A value whose
// others are refused, or missing, is read for its form alone or not at all: the fault named is
// theirs.
Checked<OptionValue> readOnTheWay(const Item& item, const Reading& reading, const ModeForm& mode)
{
    const Checked<OptionValue> nothing{OptionValue{}, {}};
    if (item.values.empty()) {
        return nothing;
    }
    const std::string_view value = item.values[0];
    switch (item.form->option) {
    case Option::to: {
        const std::optional<WayGame> way = wayGameOf(reading, mode);
        return way ? asValue(checkTargetFrame(value, way->game, way->roamers)) : nothing;
    }
    case Option::heard: {
        const std::optional<WayGame> way = wayGameOf(reading, mode);
        if (!way || !takes(mode, Option::heard, reading.given)) {
            return asValue(checkSaw(value, std::nullopt));
        }
        return asValue(checkHeard(value, way->game));
    }
    case Option::delays: {
        const Item* started = itemOf(reading, Option::started);
        const std::optional<YearSpan> years = started == nullptr ? std::nullopt : checkYearSpan(started->values[0]).value;
        if (!years) {
            return nothing;
        }
        const Checked<IdSearchRange> range = checkDelayRange(value, years->last);
        return range.value ? nothing : refused<OptionValue>(range.reason);
    }
    default:
        return nothing;
    }
}

std::string refusalOf(const ModeForm& mode, Option option)
{
    for (const ModeRefusal& refusal : modeRefusals) {
        if (refusal.mode == mode.mode && refusal.options.has(option)) {
            return nameOf(option) + " " + std::string(refusal.words) + seeHelp;
        }
    }
    return nameOf(option) + " goes with " + std::string(formOf(option).home) + seeHelp;
}

// The first of `options` given that the mode does not take, in that order: what it says of it;
// empty when the mode takes them all.
std::string firstRefused(const Reading& reading, const ModeForm& mode, std::initializer_list<Option> options)
{
    for (const Option option : options) {
        if (has(reading, option) && !takes(mode, option, reading.given)) {
            return refusalOf(mode, option);
        }
    }
    return {};
}

std::string goesWith(Option option, std::string_view with) { return nameOf(option) + " goes with " + std::string(with) + seeHelp; }

// Which options go together in the mode: an empty reason when they do. The modes' tables say
// which options each takes; the order of the steps is the order in which a command line with
// several faults has them named: the IDs' options, the mode's own rules, the spreads', then the
// seed's or the moment's.
std::string togetherFault(const Reading& reading, const ModeForm& mode)
{
    const auto given = [&](Option option) { return has(reading, option); };
    // The first option given that the mode does not take, in the order given.
    const auto firstRefusedInOrder = [&] {
        for (const Item& item : reading.items) {
            if (item.form != nullptr && !takes(mode, item.form->option, reading.given)) {
                return refusalOf(mode, item.form->option);
            }
        }
        return std::string();
    };
    if (mode.mode == Mode::secretIds) {
        if (std::get<SecretIdsCommand>(itemOf(reading, Option::sids)->value).pids.empty()) {
            return "--sids needs a PID after the trainer ID, or the years of --started YEAR[-YEAR]: give --sids TID"
                   " PID [PID...]" + seeHelp;
        }
        return firstRefusedInOrder();
    }
    if (mode.mode == Mode::startedSecretIds) {
        return firstRefusedInOrder();
    }
    std::string fault = firstRefused(reading, mode, {Option::shiny, Option::spreads, Option::to, Option::trainerId,
                                                     Option::secretId, Option::sawId});
    if (!fault.empty()) {
        return fault;
    }
    if (mode.mode == Mode::idSearch) {
        if (fault = firstRefusedInOrder(); !fault.empty()) {
            return fault;
        }
        if (!given(Option::trainerId) && !given(Option::secretId) && !given(Option::shiny)) {
            return "--ids needs a wish: --tid TID, --sid SID or --shiny PID" + seeHelp;
        }
        return {};
    }
    if (mode.mode == Mode::newGameTry) {
        fault = firstRefused(reading, mode, {Option::saw, Option::game, Option::checks, Option::roamers});
        if (!fault.empty()) {
            return fault;
        }
        if (given(Option::csv) && given(Option::plan) && (given(Option::near) || given(Option::sawId))) {
            return "--csv writes one table: give --plan apart from --near and --saw-id" + seeHelp;
        }
        if (given(Option::calibrate) && !given(Option::plan) && !given(Option::sawId)) {
            return goesWith(Option::calibrate, "--plan or --saw-id");
        }
    }
    if (mode.mode == Mode::moment && given(Option::to) && given(Option::spreads)) {
        return nameOf(Option::to) + " " + std::string(apartFromSpreads) + seeHelp;
    }
    fault = firstRefused(reading, mode, {Option::synch, Option::nature, Option::minimumIvs, Option::hiddenPower});
    if (!fault.empty()) {
        return fault;
    }
    if (given(Option::trainerId) != given(Option::secretId)) {
        return given(Option::trainerId) ? goesWith(Option::trainerId, "--sid SID") : goesWith(Option::secretId, "--tid TID");
    }
    // Beside --at, a saw's letters name the game of its spreads as --game does.
    const bool sawNamesTheGame = given(Option::saw) && takes(mode, Option::saw, reading.given);
    if (given(Option::synch) && !given(Option::to) && !given(Option::game) && !sawNamesTheGame) {
        return goesWith(Option::synch, "--game j|k: Method 1 has no synch");
    }
    // Beside --to, a synch lead changes the J games' spreads around the target, and nothing of the
    // K games' way, which their answers confirm.
    if (given(Option::synch) && given(Option::to)) {
        const std::optional<WayGame> way = wayGameOf(reading, mode);
        if (way && way->game != GameKind::methodJ) {
            return goesWith(Option::synch, "--to in the J games (--game j, or a saw of H and T), for the spreads"
                                           " around the target");
        }
    }
    if (!given(Option::at)) {
        if (mode.mode == Mode::seedSpreads && (reading.year || given(Option::date))) {
            return "--spreads lists the SEED's spreads alone: give it without YEAR and --date" + seeHelp;
        }
        if (mode.mode == Mode::seedFrames && (reading.year || given(Option::date))) {
            return "--to gives the way to a frame of the SEED alone: give it without YEAR and --date" + seeHelp;
        }
        fault = firstRefused(reading, mode, {Option::near, Option::saw, Option::plan, Option::calibrate, Option::minimumFirst});
        if (fault.empty()) {
            fault = firstRefusedInOrder();
        }
        if (!fault.empty()) {
            return fault;
        }
        if (!reading.seed) {
            return "missing SEED (usage: tarvex-time [--csv] SEED [YEAR])";
        }
        if (given(Option::date) && reading.year) {
            return "give the year once: as YEAR or in --date" + seeHelp;
        }
        return {};
    }
    fault = firstRefused(reading, mode, {Option::date});
    if (!fault.empty()) {
        return fault;
    }
    if (mode.mode == Mode::moment && given(Option::calibrate) && !given(Option::plan) && !given(Option::saw)) {
        return goesWith(Option::calibrate, "--plan or --saw");
    }
    if (given(Option::minimumFirst) && !given(Option::plan)) {
        return goesWith(Option::minimumFirst, "--plan");
    }
    if (mode.mode == Mode::moment && given(Option::csv)) {
        // The spreads or the way are the table, of the moment's seed or the saw's one fit.
        for (const Option table : {Option::spreads, Option::to}) {
            if (given(table) && (given(Option::plan) || (given(Option::near) && !given(Option::saw)))) {
                return "--csv writes one table: give " + nameOf(table) + " apart from --plan and --near" + seeHelp;
            }
        }
        if (given(Option::plan) && (given(Option::near) || given(Option::saw))) {
            return "--csv writes one table: give --plan apart from --near and --saw" + seeHelp;
        }
    }
    // Anything else given that the mode does not take.
    return firstRefusedInOrder();
}

// The checks asked for by --game, --checks and --roamers; nothing when none is given.
std::optional<CheckRequest> checksGiven(const Reading& reading)
{
    if (!has(reading, Option::game) && !has(reading, Option::checks) && !has(reading, Option::roamers)) {
        return std::nullopt;
    }
    CheckRequest checks;
    checks.game = valueOf<GameKind>(reading, Option::game);
    checks.count = valueOf<int>(reading, Option::checks).value_or(checks.count);
    checks.roamers = valueOf<int>(reading, Option::roamers).value_or(checks.roamers);
    return checks;
}

Checked<TimeCommand> refusedCommand(std::string reason) { return refused<TimeCommand>(std::move(reason)); }

// The roamers count for the phone answers alone.
std::string roamersFault(const Reading& reading, const std::optional<CheckRequest>& checks)
{
    if (checks && has(reading, Option::roamers) && checks->game == GameKind::methodJ) {
        return "--roamers counts for the phone answers alone: it goes without the coin tosses"
               " (--game j, or a saw of H and T)" + seeHelp;
    }
    return {};
}

// The spreads asked for, by the draw of `game` (--game's, or a saw's), by Method 1 without one.
SpreadsOptions spreadsOf(const Reading& reading, std::optional<GameKind> game)
{
    SpreadsOptions spreads;
    spreads.frames = *valueOf<std::uint32_t>(reading, Option::spreads);
    if (game) {
        spreads.method = *game == GameKind::methodJ ? SpreadMethod::methodJ : SpreadMethod::methodK;
    }
    spreads.synchNature = valueOf<int>(reading, Option::synch).value_or(withoutSynch);
    if (has(reading, Option::trainerId)) {
        spreads.ids = TrainerIds{*valueOf<std::uint16_t>(reading, Option::trainerId),
                                 *valueOf<std::uint16_t>(reading, Option::secretId)};
    }
    spreads.nature = valueOf<int>(reading, Option::nature);
    spreads.minimumIvs = valueOf<IvSet>(reading, Option::minimumIvs);
    spreads.hiddenPower = valueOf<HiddenPowerFilter>(reading, Option::hiddenPower);
    return spreads;
}

PlannedTry plannedTryOf(const Reading& reading)
{
    PlannedTry planned;
    planned.planned = *valueOf<PlannedMoment>(reading, Option::at);
    planned.near = valueOf<NearbyReach>(reading, Option::near);
    planned.plan = has(reading, Option::plan);
    planned.calibration = valueOf<Calibration>(reading, Option::calibrate).value_or(Calibration{});
    planned.minimumFirstMs = valueOf<int>(reading, Option::minimumFirst).value_or(defaultMinimumFirstMs);
    planned.csv = has(reading, Option::csv);
    return planned;
}

// The ID search as checkIdSearch reads it from the values given.
IdSearchTexts idSearchTexts(const Reading& reading)
{
    IdSearchTexts texts;
    const Item& ids = *itemOf(reading, Option::ids);
    texts.year = ids.values[0];
    texts.delays = ids.values[1];
    for (const Item& item : reading.items) {
        if (item.form == nullptr) {
            continue;
        }
        switch (item.form->option) {
        case Option::trainerId:
            texts.trainerId = item.values[0];
            break;
        case Option::secretId:
            texts.secretId = item.values[0];
            break;
        case Option::shiny:
            texts.shinyPids.push_back(item.values[0]);
            break;
        default:
            break;
        }
    }
    return texts;
}

// The secret IDs' question as checkSecretIdQuestion reads it from the values given.
SecretIdTexts secretIdTexts(const Reading& reading)
{
    const std::vector<std::string_view>& sids = itemOf(reading, Option::sids)->values;
    SecretIdTexts texts{sids[0], {sids.begin() + 1, sids.end()}, itemOf(reading, Option::started)->values[0], std::nullopt};
    if (const Item* delays = itemOf(reading, Option::delays)) {
        texts.delays = delays->values[0];
    }
    return texts;
}

// The way to the frame of --to, in the game and with the roamers given.
FramesOptions framesOf(const Reading& reading, GameKind game, int roamers)
{
    return FramesOptions{*valueOf<int>(reading, Option::to), game, roamers, valueOf<SawChecks>(reading, Option::heard),
                         valueOf<int>(reading, Option::synch).value_or(withoutSynch)};
}

// The mode's record, its values read and its options together.
Checked<TimeCommand> commandOf(const Reading& reading, Mode mode)
{
    const bool csv = has(reading, Option::csv);
    switch (mode) {
    case Mode::startedSecretIds: {
        const SecretIdCheck question = checkSecretIdQuestion(secretIdTexts(reading));
        if (!question.question.value) {
            return refusedCommand(question.question.reason);
        }
        return {TimeCommand(StartedSecretIdsCommand{*question.question.value, csv}), {}};
    }
    case Mode::secretIds:
        return {TimeCommand(std::get<SecretIdsCommand>(itemOf(reading, Option::sids)->value)), {}};
    case Mode::idSearch: {
        const IdSearchCheck search = checkIdSearch(idSearchTexts(reading));
        if (!search.request.value) {
            return refusedCommand(search.request.reason);
        }
        return {TimeCommand(IdSearchCommand{*search.request.value, csv}), {}};
    }
    case Mode::newGameTry:
        return {TimeCommand(NewGameTryCommand{plannedTryOf(reading), valueOf<std::uint16_t>(reading, Option::sawId)}), {}};
    case Mode::moment: {
        MomentCommand moment{plannedTryOf(reading), checksGiven(reading).value_or(CheckRequest{}), std::nullopt,
                             std::nullopt, std::nullopt};
        if (const Item* saw = itemOf(reading, Option::saw)) {
            // The saw's letters name its game when --game does not; they must agree when it does.
            const Checked<SawRequest> request = checkSawRequest(saw->values[0], moment.checks);
            if (!request.value) {
                return refusedCommand(request.reason);
            }
            moment.saw = request.value->saw;
            moment.checks = request.value->checks;
        }
        if (std::string fault = roamersFault(reading, moment.checks); !fault.empty()) {
            return refusedCommand(std::move(fault));
        }
        if (has(reading, Option::spreads)) {
            moment.spreads = spreadsOf(reading, moment.checks.game);
        }
        if (has(reading, Option::to)) {
            moment.frames = framesOf(reading, moment.checks.game.value_or(GameKind::methodK), moment.checks.roamers);
        }
        return {TimeCommand(std::move(moment)), {}};
    }
    case Mode::seedSpreads:
    case Mode::seedFrames:
    case Mode::seedDate:
    case Mode::seedYear: {
        const std::optional<CheckRequest> checks = checksGiven(reading);
        if (std::string fault = roamersFault(reading, checks); !fault.empty()) {
            return refusedCommand(std::move(fault));
        }
        if (mode == Mode::seedFrames) {
            const CheckRequest way = checks.value_or(CheckRequest{});
            const FramesOptions frames = framesOf(reading, way.game.value_or(GameKind::methodK), way.roamers);
            return {TimeCommand(SeedFramesCommand{*reading.seed, frames, csv}), {}};
        }
        if (mode == Mode::seedSpreads) {
            return {TimeCommand(SeedSpreadsCommand{*reading.seed, spreadsOf(reading, valueOf<GameKind>(reading, Option::game)), csv}), {}};
        }
        if (mode == Mode::seedDate) {
            return {TimeCommand(SeedDateCommand{*reading.seed, *valueOf<ClockDate>(reading, Option::date), checks, csv}), {}};
        }
        return {TimeCommand(SeedYearCommand{*reading.seed, reading.year, checks, csv}), {}};
    }
    }
    return refusedCommand("no mode");
}

} // namespace

Checked<TimeCommand> readTimeCommand(const std::vector<std::string_view>& arguments)
{
    // First the shape: options, their values and the other arguments, up to the first
    // unknown or repeated option or missing value.
    Reading reading;
    std::string shapeFault;
    const bool idsBesideAt = momentAmongOptions(arguments);
    for (std::size_t i = 0; i < arguments.size() && shapeFault.empty(); ++i) {
        const std::string_view argument = arguments[i];
        const OptionForm* form = formNamed(argument);
        if (form == nullptr) {
            if (argument.size() > 1 && argument[0] == '-') {
                shapeFault = "unknown option " + quoted(argument) + seeHelp;
            } else {
                reading.items.push_back(Item{nullptr, argument, {}, {}});
            }
            continue;
        }
        if (form->option == Option::help || form->option == Option::shortHelp) {
            return {TimeCommand(HelpCommand{}), {}};
        }
        if (form->option == Option::version) {
            return {TimeCommand(VersionCommand{}), {}};
        }
        const std::size_t valueCount = valueCountOf(*form, arguments, i, idsBesideAt);
        if (reading.given.has(form->option) && form->option != Option::shiny) {
            shapeFault = std::string(form->name) + " is given twice" + seeHelp;
        } else if (arguments.size() - 1 - i < valueCount) {
            shapeFault = std::string(form->name) + " needs " + std::string(form->valueNames) + seeHelp;
        } else {
            reading.given.add(form->option);
            reading.items.push_back(Item{form, argument, {arguments.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                          arguments.begin() + static_cast<std::ptrdiff_t>(i + 1 + valueCount)},
                                         {}});
            i += valueCount;
        }
    }
    // Then each value in order, so that the first one at fault is the one named; the mode, which
    // the options given pick, says whether it takes SEED [YEAR].
    const ModeForm& mode = *std::find_if(modeForms.begin(), modeForms.end(), [&](const ModeForm& form) {
        return (form.picks.bits & reading.given.bits) == form.picks.bits;
    });
    for (Item& item : reading.items) {
        if (item.form == nullptr) {
            if (std::string reason = readArgument(reading, item.text, mode); !reason.empty()) {
                return refusedCommand(std::move(reason));
            }
        } else {
            Checked<OptionValue> read =
                item.form->read != nullptr ? item.form->read(item.values) : readOnTheWay(item, reading, mode);
            if (!read.value) {
                return refusedCommand(std::move(read.reason));
            }
            item.value = std::move(*read.value);
        }
    }
    if (!shapeFault.empty()) {
        return refusedCommand(std::move(shapeFault));
    }
    // Then which options go together in the mode.
    if (std::string fault = togetherFault(reading, mode); !fault.empty()) {
        return refusedCommand(std::move(fault));
    }
    return commandOf(reading, mode.mode);
}
