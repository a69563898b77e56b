// Writing to the console: every piece is flushed at once, and a failed write never stops the
// program or silences later writes.
#pragma once

#include <ostream>
#include <string_view>

void writeConsole(std::ostream& out, std::string_view text);

// Process set-up for a console program that must survive its console: a closed pipe or a full
// disk must not kill it (SIGPIPE, SIGXFSZ), closed standard streams are reopened on the null
// device so no result file can take their place, and on Windows the standard streams are put in
// binary mode so the console bytes are the same on every platform.
void prepareConsole();
