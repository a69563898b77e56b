// The sticky-failure results stream over the system's own file calls: POSIX open/write/close,
// and on Windows the C runtime's descriptor calls, which do the same in binary mode.
#include "results/results_stream.h"

#include <cerrno>
#include <climits>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)

int openFile(const char* name, OpenMode mode)
{
    int flags = _O_BINARY | _O_NOINHERIT;
    switch (mode) {
    case OpenMode::truncate: flags |= _O_WRONLY | _O_CREAT | _O_TRUNC; break;
    case OpenMode::append: flags |= _O_WRONLY | _O_CREAT | _O_APPEND; break;
    case OpenMode::updateExisting: flags |= _O_RDWR; break;
    }
    int descriptor = -1;
    if (_sopen_s(&descriptor, name, flags, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0) {
        return -1;
    }
    return descriptor;
}

std::int64_t seekFile(int descriptor, std::int64_t offset, int origin)
{
    return _lseeki64(descriptor, offset, origin);
}

bool cutFile(int descriptor, std::int64_t size) { return _chsize_s(descriptor, size) == 0; }

bool closeFile(int descriptor) { return _close(descriptor) == 0; }

#else

int openFile(const char* name, OpenMode mode)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::truncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case OpenMode::updateExisting: flags |= O_RDWR; break;
    }
    int descriptor;
    do {
        descriptor = open(name, flags, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

std::int64_t seekFile(int descriptor, std::int64_t offset, int origin)
{
    return static_cast<std::int64_t>(lseek(descriptor, static_cast<off_t>(offset), origin));
}

bool cutFile(int descriptor, std::int64_t size)
{
    int result;
    do {
        result = ftruncate(descriptor, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool closeFile(int descriptor) { return close(descriptor) == 0 || errno == EINTR; }

#endif

// Writes all of `text` unless a call fails; returns how many bytes reached the file. Fails the
// stream when that is fewer than all.
std::size_t writeAll(ResultsStream& stream, std::string_view text)
{
    const ResultsWriteCall call = stream.writeCall != nullptr ? stream.writeCall : systemWrite;
    std::size_t written = 0;
    while (written < text.size()) {
        errno = 0;
        const std::ptrdiff_t result = call(stream.descriptor, text.data() + written, text.size() - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
        } else if (result < 0 && errno == EINTR) {
            continue;
        } else {
            stream.failed = true;
            break;
        }
    }
    return written;
}

// Cuts off the last `written` bytes that this descriptor added. Its position is just past them:
// an appending write moves it to the end of its own bytes, even if another program has appended
// since. A file that no longer reaches beyond their start has lost them already, and is left
// alone, since cutting would then make it longer.
void cutTornLine(int descriptor, std::size_t written)
{
    const std::int64_t after = seekFile(descriptor, 0, SEEK_CUR);
    const std::int64_t wholeSize = after - static_cast<std::int64_t>(written);
    if (after < 0 || wholeSize < 0 || seekFile(descriptor, 0, SEEK_END) <= wholeSize) {
        return;
    }
    cutFile(descriptor, wholeSize);
}

} // namespace

std::ptrdiff_t systemWrite(int descriptor, const char* data, std::size_t size)
{
#if defined(_WIN32)
    return _write(descriptor, data, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
#else
    return write(descriptor, data, size < SSIZE_MAX ? size : SSIZE_MAX);
#endif
}

void openResults(ResultsStream& stream, const char* name, OpenMode mode)
{
    closeResults(stream);
    stream.descriptor = openFile(name, mode);
    if (stream.descriptor < 0) {
        stream.failed = true;
    }
}

void writeResults(ResultsStream& stream, std::string_view line)
{
    if (stream.failed) {
        return;
    }
    if (stream.descriptor < 0) {
        stream.failed = true;
        return;
    }
    const std::size_t written = writeAll(stream, line);
    if (written > 0 && written < line.size()) {
        cutTornLine(stream.descriptor, written);
    }
}

std::int64_t resultsSize(ResultsStream& stream)
{
    if (stream.failed) {
        return invalidPosition;
    }
    const std::int64_t size = stream.descriptor < 0 ? -1 : seekFile(stream.descriptor, 0, SEEK_END);
    if (size < 0) {
        stream.failed = true;
        return invalidPosition;
    }
    return size;
}

void overwriteResults(ResultsStream& stream, std::int64_t position, std::string_view text)
{
    if (stream.failed) {
        return;
    }
    if (stream.descriptor < 0 || position < 0 || seekFile(stream.descriptor, position, SEEK_SET) != position) {
        stream.failed = true;
        return;
    }
    writeAll(stream, text);
}

void closeResults(ResultsStream& stream)
{
    if (stream.descriptor < 0) {
        return;
    }
    if (!closeFile(stream.descriptor)) {
        stream.failed = true;
    }
    stream.descriptor = -1;
}
