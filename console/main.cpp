// The program's entry: no options; the dialogue on standard input and output is the interface.
#include <iostream>

#include "console/console_setup.h"
#include "console/dialogue.h"

int main()
{
    prepareConsole();
    // Buffered standard streams: an answer line can be very long, and every console write is
    // flushed at once anyway.
    std::ios::sync_with_stdio(false);
    AnswerSource source{std::cin.rdbuf()};
    runMainLoop(source, std::cout);
    return 0;
}
