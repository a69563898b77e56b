// A failure-latching descriptor: one result file, opened by bare name for one step at a time and
// written without a buffer, so that each write call puts its bytes straight into the file. Its
// first failure latches: from then on it opens, writes and reads nothing, for the rest of the
// search, and it keeps what that failure was for the report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "results/running_checksum.h"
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

// A seam for test programs: the write call of every failure-latching descriptor (null: the
// system's own, systemWrite). Tests set it to make writes come back short, fail or be
// interrupted at chosen bytes, or to change a file under a running search at a chosen line. The
// program never sets it.
extern ResultsWriteCall resultFilesWriteSeam;

struct FailureLatchingDescriptor {
    OwnedDescriptor file;  // the file open for the current step, if any
    bool failed = false;
    LatchedFailure failure;  // meaningful once failed
    // What the descriptor made of its file since its last truncating open, for the read-back at
    // the end: the file that open emptied, as it was then (or the errno of the failed open), and
    // the bytes writeLatched added to it since, their number and their checksum.
    FileIdentity emptied;
    RunningChecksum appended;
};

inline constexpr std::int64_t invalidPosition = -1;

// Closes any file still open, then, unless the descriptor has failed, opens `name` (see
// openSystemFile for the modes and for sharing). A failed open fails the descriptor. A
// truncating open starts the count and the checksum of the appended bytes afresh.
void openLatched(FailureLatchingDescriptor& latched, const char* name, OpenMode mode);

// Adds `line` (a whole line with its line end) at the end of a file opened with truncate or
// append, in one write call whenever the system takes it whole: a call that was interrupted
// before writing is made again, and one that came back short is followed by one for the rest.
// If a call fails after part of the line reached the file, that part is cut off again (from the
// position just past it, and only if the file still reaches beyond its start), so the file keeps
// only whole lines, and the descriptor fails. A cut that fails too is kept in the failure. A
// line that went in whole is added to the count and the checksum.
void writeLatched(FailureLatchingDescriptor& latched, std::string_view line);

// Whether the file open on the descriptor (with updateExisting or readExisting) is the one its
// last truncating open emptied, holding just the bytes appended since: the same file, of their
// size, and read back whole, of their checksum. Reads the file from its start in blocks of
// 64 KiB, as readLatched does, and fails the descriptor as it does. The file stays open.
bool holdsJustTheAppendedBytes(FailureLatchingDescriptor& latched);

// Reads up to `size` bytes from `position` on (a byte offset, at least 0) of a file opened with
// updateExisting or readExisting, fewer only where the file ends. Returns how many it read, 0 on
// a failed descriptor; a failed read or positioning fails it.
std::size_t readLatched(FailureLatchingDescriptor& latched, std::int64_t position, char* data, std::size_t size);

// Writes `text` over the bytes from `position` on of a file opened with updateExisting.
// Interrupted and short calls are handled as in writeLatched; on a failure nothing is cut, since
// the bytes written replaced others. The count and the checksum of the appended bytes do not
// follow it: it is the last write to a file, after the read-back.
void overwriteLatched(FailureLatchingDescriptor& latched, std::int64_t position, std::string_view text);

// Closes the file open on the descriptor, if any; a failed close fails it.
void closeLatched(FailureLatchingDescriptor& latched);

// The first failure in words, for the player: the system's reason ("No space left on device"),
// the likely cause of a hold, and a torn line that could not be cut off.
std::string describeFailure(const LatchedFailure& failure);
