// tarvex-time --help: the usage, every option with its range and default, a player's way from a
// seed to a corrected try, and the exit statuses; within 80 columns.
#pragma once

#include <string>

std::string timeHelpText();
