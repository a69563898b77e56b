// The console program around its main loop.
#include "console/program.h"

#include <cstdlib>
#include <iostream>
#include <new>
#include <string_view>

#include "console/console_setup.h"
#include "console/main_loop.h"
#include "engines/engine_overrides.h"
#include "search/console_write.h"

const char* const helpText =
    "Usage: tarvex [--help | --version]\n"
    "Searches all 2^32 states of the game's generator once for the Method 1 spreads\n"
    "that fit your answers.\n"
    "\n"
    "tarvex asks its questions on standard output and takes one answer a line on\n"
    "standard input: type them as it asks, or give it a file of answers\n"
    "(tarvex < answers.txt). Each search writes Spreads.txt and Spreads.csv in the\n"
    "current folder; then the first question comes again. The program ends when its\n"
    "input ends, or with Ctrl-C. What it makes of an answer it sets aside, the size\n"
    "of a big search, the count of results and any file it could not write go to\n"
    "standard error.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "man tarvex (tarvex.txt on Windows) has every question and its rules.\n"
    "tarvex-time SEED [YEAR] lists the console dates and times that give a seed of\n"
    "Spreads.txt.\n";

const char* const versionText = "tarvex " TARVEX_VERSION "\n";

int runConsoleProgram(int argc, const char* const* argv)
{
    prepareConsole();
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "--version")) {
        writeConsole(std::cout, std::string_view(argv[1]) == "--help" ? helpText : versionText);
        return filesWhole;
    }
    // Buffered standard streams: an answer line can be very long, and every console write is
    // flushed at once anyway.
    std::ios::sync_with_stdio(false);
    AnswerSource source{std::cin.rdbuf()};
    try {
        // The environment is read here, once; the layers below take the overrides as given.
        const EngineOverrides overrides = readEngineOverrides(std::getenv("TARVEX_KERNEL"), std::getenv("TARVEX_ENGINE"));
        return runMainLoop(source, std::cout, std::cerr, overrides) ? filesWhole : filesIncomplete;
    } catch (const std::bad_alloc&) {
        // The searches fall back to engines that need no memory of their own; only the
        // dialogue's few strings are left to run out. End quietly rather than abort.
        return outOfMemory;
    }
}
