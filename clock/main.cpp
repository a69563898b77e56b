// tarvex-time: the arguments, the year from the system clock, the output and the exit status.
// Status 0: listed; 1: the seed has no delay in that year, so nothing is listed; 2: bad input
// (one line on standard error, nothing on standard output); 3: the output could not be written.
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "clock/clock_report.h"
#include "clock/seed_clock.h"

namespace {

constexpr int listedStatus = 0;
constexpr int noDelayStatus = 1;
constexpr int badInputStatus = 2;
constexpr int writeFailedStatus = 3;

const char* const usage = "Usage: tarvex-time [--csv] SEED [YEAR]\n";

std::string helpText()
{
    std::string text = usage;
    text += "Lists the console dates and times that give a seed found by tarvex.\n"
            "\n"
            "SEED is 8 hexadecimal digits, with or without 0x, in either case. YEAR is 2000 to 2099\n"
            "and defaults to the current year. Prints the hour and the delay of the seed for that year,\n"
            "the years in which the delay is at least ";
    text += std::to_string(minTimeableDelay);
    text += ", and every date of the year with the\n"
            "minute:second pairs that give the seed; the seed is\n"
            "  ((month * day + minute + second) mod 256) << 24 | hour << 16 | (delay + year - 2000) mod 65536\n"
            "\n"
            "  --csv      one line per date, hour, minute, second and delay, under a header line\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n"
            "\n"
            "Exit status: 0 listed, 1 no delay gives the seed in that year, 2 bad arguments,\n"
            "3 the output could not be written.\n";
    return text;
}

int writeOut(const std::string& text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (!written || std::fflush(stdout) != 0) {
        std::fputs("tarvex-time: cannot write the output\n", stderr);
        return writeFailedStatus;
    }
    return listedStatus;
}

int badInput(const std::string& message)
{
    std::fputs(("tarvex-time: " + message + "\n").c_str(), stderr);
    return badInputStatus;
}

// An argument as the error line shows it: control characters become '?', so the line stays one.
std::string quoted(std::string_view text)
{
    std::string shown = "'";
    for (const char c : text) {
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    shown += '\'';
    return shown;
}

// The year of the local clock; nothing when the clock cannot be read.
std::optional<int> currentYear()
{
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    // One thread: the shared result of localtime is safe here.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        return std::nullopt;
    }
    return local->tm_year + 1900;
}

} // namespace

int main(int argc, char** argv)
{
#if defined(_WIN32)
    // Plain line feeds on every platform.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    bool csv = false;
    std::optional<std::string_view> seedText;
    std::optional<std::string_view> yearText;
    // --help and --version win over any other argument but an unknown option before them.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            return writeOut(helpText());
        }
        if (argument == "--version") {
            return writeOut("tarvex-time " TARVEX_VERSION "\n");
        }
        if (argument == "--csv") {
            csv = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return badInput("unknown option " + quoted(argument) + " (see tarvex-time --help)");
        } else if (!seedText) {
            seedText = argument;
        } else if (!yearText) {
            yearText = argument;
        } else {
            return badInput("unexpected argument " + quoted(argument) + " after SEED and YEAR (see tarvex-time --help)");
        }
    }
    if (!seedText) {
        return badInput("missing SEED (usage: tarvex-time [--csv] SEED [YEAR])");
    }
    const std::optional<std::uint32_t> seed = parseSeed(*seedText);
    if (!seed) {
        return badInput(quoted(*seedText) + " is not a seed: give 8 hexadecimal digits, with or without 0x");
    }
    if (!hasClockHour(*seed)) {
        return badInput("seed " + quoted(*seedText) + " has hour byte " + std::to_string(seedHour(*seed)) +
                        ": no clock gives an hour of 24 or more");
    }
    std::optional<int> year;
    if (yearText) {
        year = parseYear(*yearText);
        if (!year) {
            return badInput(quoted(*yearText) + " is not a year from 2000 to 2099");
        }
    } else {
        year = currentYear();
        if (!year) {
            return badInput("cannot read the system clock: give the YEAR");
        }
        if (*year < firstClockYear || *year > lastClockYear) {
            return badInput("the system clock is in " + std::to_string(*year) + ", outside 2000 to 2099: give the YEAR");
        }
    }
    const int written = writeOut(csv ? clockCsv(*seed, *year) : clockReport(*seed, *year));
    if (written != listedStatus) {
        return written;
    }
    if (!delayInYear(*seed, *year)) {
        if (csv) {
            std::string note = "tarvex-time: no delay gives seed ";
            note += formatSeed(*seed);
            note += " in ";
            note += std::to_string(*year);
            note += " (its low 16 bits are below the year less 2000)\n";
            std::fputs(note.c_str(), stderr);
        }
        return noDelayStatus;
    }
    return listedStatus;
}
