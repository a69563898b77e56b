// The console program as a whole, from its set-up to its exit status: what `main` runs.
#pragma once

#include <string>
#include <string_view>

// The exit statuses: every search wrote its files whole; the dialogue's memory ran out; a search
// left a result file incomplete (and said so on standard error).
inline constexpr int filesWhole = 0;
inline constexpr int outOfMemory = 1;
inline constexpr int filesIncomplete = 3;

// Sets up the console. With -h, --help or --version as the only argument, writes that text to
// standard output and returns 0. Otherwise, whatever the arguments, says on standard error that
// each is ignored (ignoredArgumentLine), then runs the dialogue on standard input and output until
// the input ends, with the lines about answers, searches and result files on standard error;
// when standard input is a terminal, a big search asks first (main_loop.h). Returns the exit
// status.
int runConsoleProgram(int argc, const char* const* argv);

// "tarvex takes its answers on standard input; 'timid' is ignored", without a line end.
std::string ignoredArgumentLine(std::string_view argument);

// What --help and --version write.
extern const char* const helpText;
extern const char* const versionText;
