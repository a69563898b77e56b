// Running tarvex-time as a player does, for the clock's end-to-end tests.
#pragma once

#include <string>
#include <vector>

#include "clock/clock_text.h"  // longestLine, for the tests of the readable forms
#include "time/time_listing.h"

struct ClockRun {
    std::string out;
    std::string err;
    int exitStatus = -1;  // -1 when it did not exit normally
};

// Runs tarvex-time with the arguments in the working directory, standard input empty and
// standard output and error captured apart (or standard output on /dev/full).
ClockRun runClock(const std::vector<std::string>& arguments, bool outputToDevFull = false);


// What tarvex-time lists for the arguments, from the library alone (a refusal of the reader as
// bad input, its reason as the note), with 2027 for the system clock's year.
TimeListing listingOf(const std::vector<std::string>& arguments);
