// Fuzz target for tarvex-time: any command line, one argument a line of the input, must be read
// into a command or refused with one line, and every command read must list within its rules:
// bad input leaves standard output empty and says why in one line, and every readable form
// stays within its columns. The first byte picks the year of the system clock, in range or not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "clock/clock_text.h"
#include "time/time_command.h"
#include "time/time_listing.h"

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == std::string::npos; }

// Whether the command asks for the machine form, whose lines may run long.
bool listsCsv(const TimeCommand& command)
{
    return std::visit(
        [](const auto& mode) {
            if constexpr (requires { mode.csv; }) {
                return mode.csv;
            } else if constexpr (requires { mode.moment.csv; }) {
                return mode.moment.csv;
            } else {
                return false;
            }
        },
        command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // 1950..2149: a system clock before, within and after the clock's years.
    const std::optional<int> systemYear = data[0] == 0 ? std::nullopt : std::optional<int>(1950 + data[0] % 200);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    const Checked<TimeCommand> read = readTimeCommand(arguments);
    if (!read.value) {
        require(oneLine(read.reason), "a refused command says why in one line");
        return 0;
    }
    const TimeCommand& command = *read.value;
    if (std::holds_alternative<HelpCommand>(command) || std::holds_alternative<VersionCommand>(command)) {
        return 0;
    }
    // An ID search costs about a millisecond a delay; one of the whole year would take seconds an
    // input. A few delays run every path of its listing.
    const auto* search = std::get_if<IdSearchCommand>(&command);
    if (search && search->search.range.lastDelay - search->search.range.firstDelay > 16) {
        return 0;
    }
    // The secret IDs left by a trainer ID are one ID search over the years' delays: as few.
    if (const auto* secretIds = std::get_if<StartedSecretIdsCommand>(&command)) {
        const IdSearchRange range = startedSearchRange(secretIds->question.started);
        if (range.lastDelay - range.firstDelay > 16) {
            return 0;
        }
    }
    const TimeListing listing = listTimeCommand(command, systemYear);
    require(listing.status == listedStatus || listing.status == nothingListedStatus || listing.status == badInputStatus,
            "a listing's status is 0, 1 or 2");
    require(listing.note.empty() || oneLine(listing.note), "a note is one line");
    if (listing.status == badInputStatus) {
        require(listing.out.empty() && !listing.note.empty(), "bad input lists nothing and says why");
        return 0;
    }
    // The secret IDs are one a line, and none is said on standard error alone.
    const bool noSecretIds = std::holds_alternative<SecretIdsCommand>(command) && listing.status == nothingListedStatus;
    require(!listing.out.empty() || (noSecretIds && !listing.note.empty()), "a listing writes something, a header at least");
    if (listing.out.empty()) {
        return 0;
    }
    require(listing.out.back() == '\n', "a listing ends its last line");
    if (!listsCsv(command)) {
        require(longestLine(listing.out) <= readableWidth, "a readable form stays within its columns");
    }
    return 0;
}
