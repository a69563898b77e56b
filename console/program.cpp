// The console program around its main loop.
#include "console/program.h"

#include <cstdlib>
#include <iostream>
#include <new>

#include "console/console_setup.h"
#include "console/dialogue.h"
#include "engines/engine_overrides.h"

int runConsoleProgram()
{
    prepareConsole();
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
