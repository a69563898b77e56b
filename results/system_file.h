// The system's own file calls under the result files, the one place that knows the platform:
// POSIX open/read/write/lseek/ftruncate/close, and on Windows the C runtime's descriptor calls,
// which do the same in binary mode. Every call reports a failure as the errno value it left.
#pragma once

#include <cstddef>
#include <cstdint>

// A descriptor owned by one object, closed when the object goes: no exception between an open
// and its close can leak it. closeSystemFile closes it on the normal path and tells the result.
struct OwnedDescriptor {
    int value = -1;  // -1 for none

    OwnedDescriptor() = default;
    explicit OwnedDescriptor(int descriptor) : value(descriptor) {}
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : value(other.value) { other.value = -1; }
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept;
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor();
};

enum class OpenMode { truncate, append, updateExisting, readExisting };

struct OpenedFile {
    OwnedDescriptor descriptor;  // none when the open failed
    int error = 0;               // errno of a failed open
    // Windows only: the open was refused, past the retries, because another program holds the
    // file without sharing write access (a spreadsheet showing it, say).
    bool heldByAnotherProgram = false;
};

// Opens `name` by its bare name, sharing it with other programs for reading and writing:
// truncate creates or empties it; append creates it if missing and sends every write to its
// end; updateExisting opens it for reading and writing, readExisting for reading only, and
// neither creates one. Files are created with mode 0666 less the umask. On Windows an open that
// another program's hold refuses is tried again every 50 ms for about 2 s before it counts as
// failed.
OpenedFile openSystemFile(const char* name, OpenMode mode);

// 0, or the errno of a failed close. The descriptor is gone either way.
int closeSystemFile(OwnedDescriptor& descriptor);

// One call each: how many bytes it moved (0 from systemRead at the end of the file), or -1 with
// errno set.
std::ptrdiff_t systemWrite(int descriptor, const char* data, std::size_t size);
std::ptrdiff_t systemRead(int descriptor, char* data, std::size_t size);

// The new position (SEEK_SET, SEEK_CUR or SEEK_END from <cstdio>), or -1 with errno set.
std::int64_t seekSystemFile(int descriptor, std::int64_t offset, int origin);

// Cuts the file to `size` bytes: 0, or the errno of the failure.
int cutSystemFile(int descriptor, std::int64_t size);

// Which file a name or a descriptor stands for, and how large it is: the device and inode on
// POSIX, the volume serial number and file index on Windows. Two identities are the same file
// only when both are known and their volume and index agree.
struct FileIdentity {
    int error = 0;  // errno of a failed look-up (ENOENT: no file has the name), else 0
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::int64_t size = 0;
};

// Of an open file. On Windows its handle gives it; the descriptor stays open.
FileIdentity identifyOpenFile(int descriptor);
// Of the file that has the bare name now, without opening it for reading or writing: on Windows
// a handle that may read its attributes only, which no other program's hold refuses.
FileIdentity identifyFileNamed(const char* name);

bool sameFile(const FileIdentity& a, const FileIdentity& b);

// Makes a write the system refuses because a pipe's reader has gone or a file-size limit is
// reached fail with its errno, as any other failed write does, instead of ending the process by
// a signal: SIGPIPE and SIGXFSZ ignored, where the system has them.
void ignoreWriteSignals();
// Whether the write to the descriptor that just failed met a pipe whose reader has gone: EPIPE,
// or on Windows a descriptor that is a pipe and the C runtime's EPIPE or EINVAL (as it reports
// the system's "the pipe is being closed"). Read it before any other call.
bool writeMetAClosedPipe(int descriptor);
