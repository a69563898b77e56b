// The latching of the first failure over the system's file calls.
#include "results/failure_latching_descriptor.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

ResultsWriteCall resultFilesWriteSeam = nullptr;

namespace {

void fail(FailureLatchingDescriptor& latched, int error)
{
    if (!latched.failed) {
        latched.failed = true;
        latched.failure.error = error;
    }
}

// Writes all of `text` unless a call fails; returns how many bytes reached the file. Fails the
// descriptor when that is fewer than all.
std::size_t writeAll(FailureLatchingDescriptor& latched, std::string_view text)
{
    const ResultsWriteCall call = resultFilesWriteSeam != nullptr ? resultFilesWriteSeam : systemWrite;
    std::size_t written = 0;
    while (written < text.size()) {
        errno = 0;
        const std::ptrdiff_t result = call(latched.file.value, text.data() + written, text.size() - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
        } else if (result < 0 && errno == EINTR) {
            continue;
        } else {
            fail(latched, result < 0 ? errno : 0);
            break;
        }
    }
    return written;
}

// Cuts off the last `written` bytes that this descriptor added; returns 0 or the errno of a
// failure. Its position is just past them: an appending write moves it to the end of its own
// bytes, even if another program has appended since. A file that no longer reaches beyond their
// start has lost them already, and is left alone, since cutting would then make it longer.
int cutTornLine(int descriptor, std::size_t written)
{
    const std::int64_t after = seekSystemFile(descriptor, 0, SEEK_CUR);
    if (after < 0) {
        return errno;
    }
    const std::int64_t wholeSize = after - static_cast<std::int64_t>(written);
    const std::int64_t end = seekSystemFile(descriptor, 0, SEEK_END);
    if (end < 0) {
        return errno;
    }
    if (wholeSize < 0 || end <= wholeSize) {
        return 0;
    }
    return cutSystemFile(descriptor, wholeSize);
}

bool seekTo(FailureLatchingDescriptor& latched, std::int64_t position)
{
    if (latched.file.value < 0 || position < 0) {
        fail(latched, EBADF);
        return false;
    }
    const std::int64_t reached = seekSystemFile(latched.file.value, position, SEEK_SET);
    if (reached != position) {
        fail(latched, reached < 0 ? errno : EIO);
        return false;
    }
    return true;
}

} // namespace

void openLatched(FailureLatchingDescriptor& latched, const char* name, OpenMode mode)
{
    closeLatched(latched);
    if (latched.failed) {
        return;
    }
    OpenedFile opened = openSystemFile(name, mode);
    if (mode == OpenMode::truncate) {
        const int descriptor = opened.descriptor.value;
        latched.emptied = descriptor < 0 ? FileIdentity{opened.error} : identifyOpenFile(descriptor);
        latched.appended = RunningChecksum{};
    }
    if (opened.descriptor.value < 0) {
        fail(latched, opened.error);
        latched.failure.heldByAnotherProgram = opened.heldByAnotherProgram;
        return;
    }
    latched.file = std::move(opened.descriptor);
}

void writeLatched(FailureLatchingDescriptor& latched, std::string_view line)
{
    if (latched.failed) {
        return;
    }
    if (latched.file.value < 0) {
        fail(latched, EBADF);
        return;
    }
    const std::size_t written = writeAll(latched, line);
    if (written == line.size()) {
        addToChecksum(latched.appended, line.data(), line.size());
    } else if (written > 0) {
        latched.failure.cutError = cutTornLine(latched.file.value, written);
    }
}

bool holdsJustTheAppendedBytes(FailureLatchingDescriptor& latched)
{
    if (latched.failed) {
        return false;
    }
    const FileIdentity open = identifyOpenFile(latched.file.value);
    if (!sameFile(open, latched.emptied) || static_cast<std::uint64_t>(open.size) != latched.appended.length) {
        return false;
    }
    // On the stack: the check runs once per file and search, and must not fail for want of memory.
    char block[64 * 1024];
    RunningChecksum found;
    for (;;) {
        const auto position = static_cast<std::int64_t>(found.length);
        const std::size_t got = readLatched(latched, position, block, sizeof block);
        addToChecksum(found, block, got);
        // A file that grew since it was identified holds more than was appended.
        if (latched.failed || got < sizeof block || found.length > latched.appended.length) {
            break;
        }
    }
    return !latched.failed && found.length == latched.appended.length &&
           checksumValue(found) == checksumValue(latched.appended);
}

std::size_t readLatched(FailureLatchingDescriptor& latched, std::int64_t position, char* data, std::size_t size)
{
    if (latched.failed || !seekTo(latched, position)) {
        return 0;
    }
    std::size_t got = 0;
    while (got < size) {
        const std::ptrdiff_t result = systemRead(latched.file.value, data + got, size - got);
        if (result > 0) {
            got += static_cast<std::size_t>(result);
        } else if (result == 0) {
            break;
        } else if (errno != EINTR) {
            fail(latched, errno);
            return 0;
        }
    }
    return got;
}

void overwriteLatched(FailureLatchingDescriptor& latched, std::int64_t position, std::string_view text)
{
    if (latched.failed || !seekTo(latched, position)) {
        return;
    }
    writeAll(latched, text);
}

void closeLatched(FailureLatchingDescriptor& latched)
{
    if (latched.file.value < 0) {
        return;
    }
    if (const int error = closeSystemFile(latched.file); error != 0) {
        fail(latched, error);
    }
}

std::string describeFailure(const LatchedFailure& failure)
{
    std::string text = failure.error != 0 ? std::generic_category().message(failure.error)
                                           : std::string("the system took no bytes and gave no reason");
    if (failure.heldByAnotherProgram) {
        text += ", most likely because the file is open in another program";
    }
    if (failure.cutError != 0) {
        text += "; the part of a line written before the failure could not be cut off again (" +
                std::generic_category().message(failure.cutError) + ")";
    }
    return text;
}
