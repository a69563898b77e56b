// The program's entry: no options; the dialogue on standard input and output is the interface.
#include <iostream>
#include <new>

#include "console/console_setup.h"
#include "console/dialogue.h"

int main()
{
    prepareConsole();
    // Buffered standard streams: an answer line can be very long, and every console write is
    // flushed at once anyway.
    std::ios::sync_with_stdio(false);
    AnswerSource source{std::cin.rdbuf()};
    try {
        runMainLoop(source, std::cout);
    } catch (const std::bad_alloc&) {
        // The searches fall back to engines that need no memory of their own; only the
        // dialogue's few strings are left to run out. End quietly rather than abort.
        return 1;
    }
    return 0;
}
