// A failure-latching descriptor: one result file, opened by bare name for one step at a time and
// written without a buffer, so that each write call puts its bytes straight into the file. Its
// first failure latches: from then on it opens, writes and reads nothing, for the rest of the
// search, and it keeps what that failure was for the report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "results/system_file.h"

// The call that hands bytes to an open file: returns how many it took, or -1 with errno set (0
// only when it takes nothing, which counts as a failure).
using ResultsWriteCall = std::ptrdiff_t (*)(int descriptor, const char* data, std::size_t size);

// What the first failure was: the errno value the system gave, and two things that change what
// it means to the player.
struct LatchedFailure {
    int error = 0;                      // 0: the system took no bytes and gave no reason
    bool heldByAnotherProgram = false;  // an open refused by another program's hold (Windows)
    int cutError = 0;                   // errno of a failed cut of a torn line, which then stays
};

struct FailureLatchingDescriptor {
    OwnedDescriptor file;  // the file open for the current step, if any
    bool failed = false;
    LatchedFailure failure;  // meaningful once failed
    // A seam for tests that must make a write come back short or interrupted at a chosen byte;
    // null means systemWrite. The program never sets it.
    ResultsWriteCall writeCall = nullptr;
};

inline constexpr std::int64_t invalidPosition = -1;

// Closes any file still open, then, unless the descriptor has failed, opens `name` (see
// openSystemFile for the modes and for sharing). A failed open fails the descriptor.
void openLatched(FailureLatchingDescriptor& latched, const char* name, OpenMode mode);

// Adds `line` (a whole line with its line end) at the end of a file opened with truncate or
// append, in one write call whenever the system takes it whole: a call that was interrupted
// before writing is made again, and one that came back short is followed by one for the rest.
// If a call fails after part of the line reached the file, that part is cut off again (from the
// position just past it, and only if the file still reaches beyond its start), so the file keeps
// only whole lines, and the descriptor fails. A cut that fails too is kept in the failure.
void writeLatched(FailureLatchingDescriptor& latched, std::string_view line);

// Reads up to `size` bytes from `position` on (a byte offset, at least 0) of a file opened with
// updateExisting, fewer only where the file ends. Returns how many it read, 0 on a failed
// descriptor; a failed read or positioning fails it.
std::size_t readLatched(FailureLatchingDescriptor& latched, std::int64_t position, char* data, std::size_t size);

// Writes `text` over the bytes from `position` on of a file opened with updateExisting.
// Interrupted and short calls are handled as in writeLatched; on a failure nothing is cut, since
// the bytes written replaced others.
void overwriteLatched(FailureLatchingDescriptor& latched, std::int64_t position, std::string_view text);

// Closes the file open on the descriptor, if any; a failed close fails it.
void closeLatched(FailureLatchingDescriptor& latched);

// The first failure in words, for the player: the system's reason ("No space left on device"),
// the likely cause of a hold, and a torn line that could not be cut off.
std::string describeFailure(const LatchedFailure& failure);
