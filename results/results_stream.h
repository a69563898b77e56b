// The results stream of one search run: one file at a time, opened by bare name in binary mode
// with the operating system's own calls and written without a buffer, so that each write call
// puts its bytes straight into the file; a failure lasts for the rest of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The call that hands bytes to an open file: returns how many it took, or -1 with errno set (0
// only when it takes nothing, which the stream treats as a failure).
using ResultsWriteCall = std::ptrdiff_t (*)(int descriptor, const char* data, std::size_t size);

// write() on POSIX, _write() on Windows: the stream's write call unless a test puts another in.
std::ptrdiff_t systemWrite(int descriptor, const char* data, std::size_t size);

// Once `failed` is set it stays set: writes are dropped and sizes read as invalidPosition. Opens
// and closes still act on the files (a truncating open still empties its file and an appending
// one still creates it), but never clear the failure.
struct ResultsStream {
    int descriptor = -1;  // the file open on the stream, -1 for none
    bool failed = false;
    // A seam for tests that must make a write come back short or interrupted at a chosen byte;
    // null means systemWrite. The program never sets it.
    ResultsWriteCall writeCall = nullptr;
};

inline constexpr std::int64_t invalidPosition = -1;

enum class OpenMode { truncate, append, updateExisting };

// Closes any file still open, then opens `name`, sharing it with other programs for reading and
// writing: truncate creates or empties it; append creates it if missing and sends every write to
// its end; updateExisting opens it for reading and writing and never creates one. Files are
// created with mode 0666 less the umask. Nothing is asked about the file besides the open.
void openResults(ResultsStream& stream, const char* name, OpenMode mode);

// Adds `line` (a whole line with its line end) at the end of a file opened with truncate or
// append, in one write call whenever the system takes it whole: a call that was interrupted
// before writing is made again, and one that came back short is followed by one for the rest.
// If a call fails after part of the line reached the file, that part is cut off again (from the
// position just past it, and only if the file still reaches beyond its start), so the file keeps
// only whole lines, and the stream fails.
void writeResults(ResultsStream& stream, std::string_view line);

// The size in bytes of the file open on the stream; invalidPosition on a failed stream, and when
// it cannot be told (the stream then fails).
std::int64_t resultsSize(ResultsStream& stream);

// Writes `text` over the bytes from `position` on (a byte offset, at least 0) of a file opened
// with updateExisting. Interrupted and short calls are handled as in writeResults; on a failure
// nothing is cut, since the bytes written replaced others.
void overwriteResults(ResultsStream& stream, std::int64_t position, std::string_view text);

// Closes the file open on the stream, if any; a failed close fails the stream. An interrupted
// close is not repeated: the descriptor is gone either way, and the data went out with write.
void closeResults(ResultsStream& stream);
