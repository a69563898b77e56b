// The console program around its main loop.
#include "console/program.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string_view>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "console/console_setup.h"
#include "console/main_loop.h"
#include "core/quoted.h"
#include "engines/engine_overrides.h"
#include "results/console_write.h"

const char* const helpText =
    "Usage: tarvex [-h | --help | --version]\n"
    "Searches all 2^32 states of the game's generator once for the Method 1 spreads\n"
    "that fit your answers.\n"
    "\n"
    "tarvex asks its questions on standard output and takes one answer a line on\n"
    "standard input: type them as it asks, or give it a file of answers\n"
    "(tarvex < answers.txt). Each search writes Spreads.txt and Spreads.csv in the\n"
    "current folder; then the first question comes again. The program ends when its\n"
    "input ends, or with Ctrl-C. What it makes of an answer it sets aside, the size\n"
    "of a big search, the count of results and any file it could not write go to\n"
    "standard error. At a terminal it asks before a search that would write more\n"
    "than about 1 GB.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "man tarvex (tarvex.txt on Windows) has every question and its rules.\n"
    "tarvex-time SEED [YEAR] lists the console dates and times that give a seed of\n"
    "Spreads.txt.\n";

const char* const versionText = "tarvex " TARVEX_VERSION "\n";

namespace {

bool inputIsTerminal()
{
#if defined(_WIN32)
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(fileno(stdin)) != 0;
#endif
}

} // namespace

std::string ignoredArgumentLine(std::string_view argument)
{
    return "tarvex takes its answers on standard input; " + quoted(argument) + " is ignored";
}

int runConsoleProgram(int argc, const char* const* argv)
{
    prepareConsole();
    if (argc == 2) {
        const std::string_view only(argv[1]);
        if (only == "--help" || only == "-h" || only == "--version") {
            writeConsole(std::cout, only == "--version" ? versionText : helpText);
            return filesWhole;
        }
    }
    // Any other argument is a slip (an answer typed on the command line, an option of another
    // program): said once each, and the dialogue runs as ever.
    for (int i = 1; i < argc; ++i) {
        writeConsole(std::cerr, ignoredArgumentLine(argv[i]) + '\n');
    }
    // Buffered standard streams: an answer line can be very long, and every console write is
    // flushed at once anyway.
    std::ios::sync_with_stdio(false);
    AnswerSource source{std::cin.rdbuf()};
    try {
        // The environment is read here, once; the layers below take the overrides as given.
        const EngineOverrides overrides = readEngineOverrides(std::getenv("TARVEX_KERNEL"), std::getenv("TARVEX_ENGINE"));
        // Only a player at a terminal is asked before a big search: a script's bytes stay as they were.
        return runMainLoop(source, std::cout, std::cerr, overrides, inputIsTerminal()) ? filesWhole : filesIncomplete;
    } catch (const std::bad_alloc&) {
        // The searches fall back to engines that need no memory of their own; only the
        // dialogue's few strings are left to run out. End quietly rather than abort.
        return outOfMemory;
    }
}
