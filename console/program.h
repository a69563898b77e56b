// The console program as a whole, from its set-up to its exit status: what `main` runs.
#pragma once

// The exit statuses: every search wrote its files whole; the dialogue's memory ran out; a search
// left a result file incomplete (and said so on standard error).
inline constexpr int filesWhole = 0;
inline constexpr int outOfMemory = 1;
inline constexpr int filesIncomplete = 3;

// Sets up the console, then runs the dialogue on standard input and output until the input ends,
// with reports of incomplete result files on standard error. Returns the exit status.
int runConsoleProgram();
