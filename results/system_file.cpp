// The platform split of the result files' system calls.
#include "results/system_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <share.h>
#include <windows.h>
#else
#include <sys/types.h>
#include <unistd.h>
// Positions and sizes past 2 GiB on 32-bit systems too: the build asks for _FILE_OFFSET_BITS=64.
static_assert(sizeof(off_t) >= 8, "result files need 64-bit file offsets");
#endif

namespace {

#if defined(_WIN32)

// A spreadsheet that shows a file holds it open without sharing write access, for as long as it
// shows it; a save or a virus scanner holds it for a moment. A moment's hold is waited out.
constexpr ULONGLONG holdWaitMilliseconds = 2000;
constexpr DWORD holdRetryMilliseconds = 50;

// The C runtime reports a sharing or lock violation as EACCES, with the system's own code in
// _doserrno. EACCES on a writable file that exists (not a folder, not read-only) counts as a hold
// too, for a runtime that leaves no system code with it; a file that its permissions forbid to
// write is then reported 2 s later, and as possibly held.
bool heldByAnotherProgram(const char* name, errno_t error)
{
    const unsigned long code = _doserrno;
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
        return true;
    }
    if (error != EACCES) {
        return false;
    }
    const DWORD attributes = GetFileAttributesA(name);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

int closeDescriptor(int descriptor) { return _close(descriptor) == 0 ? 0 : errno; }

#else

int closeDescriptor(int descriptor)
{
    // An interrupted close has still released the descriptor, and the data went out with write.
    return close(descriptor) == 0 || errno == EINTR ? 0 : errno;
}

#endif

} // namespace

OwnedDescriptor& OwnedDescriptor::operator=(OwnedDescriptor&& other) noexcept
{
    if (this != &other) {
        if (value >= 0) {
            closeDescriptor(value);
        }
        value = other.value;
        other.value = -1;
    }
    return *this;
}

OwnedDescriptor::~OwnedDescriptor()
{
    if (value >= 0) {
        closeDescriptor(value);
    }
}

int closeSystemFile(OwnedDescriptor& descriptor)
{
    if (descriptor.value < 0) {
        return 0;
    }
    const int error = closeDescriptor(descriptor.value);
    descriptor.value = -1;
    return error;
}

#if defined(_WIN32)

OpenedFile openSystemFile(const char* name, OpenMode mode)
{
    int flags = _O_BINARY | _O_NOINHERIT;
    switch (mode) {
    case OpenMode::truncate: flags |= _O_WRONLY | _O_CREAT | _O_TRUNC; break;
    case OpenMode::append: flags |= _O_WRONLY | _O_CREAT | _O_APPEND; break;
    case OpenMode::updateExisting: flags |= _O_RDWR; break;
    case OpenMode::readExisting: flags |= _O_RDONLY; break;
    }
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        _doserrno = 0;
        int descriptor = -1;
        // Never denying others: a reader beside the search must not be locked out by it.
        const errno_t error = _sopen_s(&descriptor, name, flags, _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (error == 0) {
            return OpenedFile{OwnedDescriptor(descriptor), 0, false};
        }
        const bool held = heldByAnotherProgram(name, error);
        if (!held || GetTickCount64() - start >= holdWaitMilliseconds) {
            return OpenedFile{OwnedDescriptor(), error, held};
        }
        Sleep(holdRetryMilliseconds);
    }
}

std::ptrdiff_t systemWrite(int descriptor, const char* data, std::size_t size)
{
    return _write(descriptor, data, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
}

std::ptrdiff_t systemRead(int descriptor, char* data, std::size_t size)
{
    return _read(descriptor, data, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
}

std::int64_t seekSystemFile(int descriptor, std::int64_t offset, int origin)
{
    return _lseeki64(descriptor, offset, origin);
}

int cutSystemFile(int descriptor, std::int64_t size) { return _chsize_s(descriptor, size); }

namespace {

FileIdentity identityOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information)) {
        return FileIdentity{EIO};
    }
    FileIdentity identity;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index = std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
    identity.size = static_cast<std::int64_t>(std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow);
    return identity;
}

} // namespace

FileIdentity identifyOpenFile(int descriptor)
{
    return identityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

FileIdentity identifyFileNamed(const char* name)
{
    // No read or write access asked for: sharing modes then refuse nothing. A folder opens only
    // with backup semantics, and counts as a file that is not ours.
    const HANDLE handle = CreateFileA(name, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return FileIdentity{code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES};
    }
    const FileIdentity identity = identityOfHandle(handle);
    CloseHandle(handle);
    return identity;
}

#else

OpenedFile openSystemFile(const char* name, OpenMode mode)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::truncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case OpenMode::updateExisting: flags |= O_RDWR; break;
    case OpenMode::readExisting: flags |= O_RDONLY; break;
    }
    int descriptor;
    do {
        descriptor = open(name, flags, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return OpenedFile{OwnedDescriptor(), errno, false};
    }
    return OpenedFile{OwnedDescriptor(descriptor), 0, false};
}

std::ptrdiff_t systemWrite(int descriptor, const char* data, std::size_t size)
{
    return write(descriptor, data, size < SSIZE_MAX ? size : SSIZE_MAX);
}

std::ptrdiff_t systemRead(int descriptor, char* data, std::size_t size)
{
    return read(descriptor, data, size < SSIZE_MAX ? size : SSIZE_MAX);
}

std::int64_t seekSystemFile(int descriptor, std::int64_t offset, int origin)
{
    return static_cast<std::int64_t>(lseek(descriptor, static_cast<off_t>(offset), origin));
}

int cutSystemFile(int descriptor, std::int64_t size)
{
    int result;
    do {
        result = ftruncate(descriptor, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

namespace {

FileIdentity identityOfStatus(int result, const struct stat& status)
{
    if (result != 0) {
        return FileIdentity{errno};
    }
    FileIdentity identity;
    identity.volume = static_cast<std::uint64_t>(status.st_dev);
    identity.index = static_cast<std::uint64_t>(status.st_ino);
    identity.size = static_cast<std::int64_t>(status.st_size);
    return identity;
}

} // namespace

FileIdentity identifyOpenFile(int descriptor)
{
    struct stat status;
    const int result = fstat(descriptor, &status);
    return identityOfStatus(result, status);
}

FileIdentity identifyFileNamed(const char* name)
{
    struct stat status;
    const int result = stat(name, &status);
    return identityOfStatus(result, status);
}

#endif

bool sameFile(const FileIdentity& a, const FileIdentity& b)
{
    return a.error == 0 && b.error == 0 && a.volume == b.volume && a.index == b.index;
}

void ignoreWriteSignals()
{
#if defined(SIGPIPE)
    std::signal(SIGPIPE, SIG_IGN);
#endif
#if defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool writeMetAClosedPipe(int descriptor)
{
#if defined(_WIN32)
    const int error = errno;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_PIPE && (error == EPIPE || error == EINVAL);
#else
    (void)descriptor;
    return errno == EPIPE;
#endif
}
