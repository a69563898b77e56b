// The console program as a whole, from its set-up to its exit status: what `main` runs.
#pragma once

// The exit statuses: every search wrote its files whole; the dialogue's memory ran out; a search
// left a result file incomplete (and said so on standard error).
inline constexpr int filesWhole = 0;
inline constexpr int outOfMemory = 1;
inline constexpr int filesIncomplete = 3;

// Sets up the console. With --help or --version as the only argument, writes that text to
// standard output and returns 0. Otherwise, whatever the arguments, runs the dialogue on standard
// input and output until the input ends, with the lines about answers, searches and result files
// on standard error. Returns the exit status.
int runConsoleProgram(int argc, const char* const* argv);

// What --help and --version write.
extern const char* const helpText;
extern const char* const versionText;
