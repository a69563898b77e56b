// What tarvex-time lists for a command read whole, as text: a pure function of the command and
// the year of the system clock, so that the program does only the writing and the fuzzer can run
// every command the reader accepts.
#pragma once

#include <optional>
#include <string>

#include "time/time_command.h"

// Status 0: listed; 1: nothing to list (the seed has no delay in that year, the date gives no
// time, or no nearby seed fits the saw); 2: bad input, found only when listing (a plan that
// cannot be timed, a system clock that gives no year of the clock).
inline constexpr int listedStatus = 0;
inline constexpr int nothingListedStatus = 1;
inline constexpr int badInputStatus = 2;
// Status 3: the program could not write what was listed.
inline constexpr int writeFailedStatus = 3;

struct TimeListing {
    int status = listedStatus;
    std::string out;   // standard output: empty on bad input
    std::string note;  // one line for standard error, without the program's name or a line end;
                       // empty when there is none (a CSV that lists nothing says why here)
};

// Bad input found when listing: nothing on standard output, the reason on standard error.
TimeListing badInputListing(std::string reason);

// The timer's plan a try asks for: nothing without --plan; the reason when the plan cannot be
// timed.
Checked<std::optional<TimerPlan>> commandPlan(const PlannedTry& planned);

// The plan after a try (its saw or trainer ID seen): with one fit, timed with the calibration
// the fit advises (`advised`), and saying so; otherwise `plan`, the plan of the calibration given,
// after a line that the try changed nothing. The reason when the advised plan cannot be timed.
std::string appendPlanAfterTry(std::string& text, const PlannedTry& tried, const TimerPlan& plan,
                               const std::optional<Calibration>& advised);

// The listing of a command, the help and the version included. `systemYear` is the year of the
// system clock, read only for a SEED without a YEAR or --date (nothing: it cannot be read).
TimeListing listTimeCommand(const TimeCommand& command, std::optional<int> systemYear);
