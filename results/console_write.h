// Writing to the console: every piece is flushed at once, and a failed write never stops the
// program or silences later writes. The search's dots and the dialogue's prompts go through it.
#pragma once

#include <ostream>
#include <string_view>

void writeConsole(std::ostream& out, std::string_view text);
