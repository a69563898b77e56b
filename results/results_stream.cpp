// The sticky-failure file stream behind the result files.
#include "results/results_stream.h"

namespace {

const char* modeString(OpenMode mode)
{
    switch (mode) {
    case OpenMode::truncate: return "wb";
    case OpenMode::append: return "ab";
    case OpenMode::updateExisting: return "r+b";
    }
    return "rb";
}

bool seekTo(std::FILE* file, std::int64_t position, int origin)
{
#if defined(_WIN32)
    return _fseeki64(file, position, origin) == 0;
#else
    return fseeko(file, static_cast<off_t>(position), origin) == 0;
#endif
}

std::int64_t tellOf(std::FILE* file)
{
#if defined(_WIN32)
    return _ftelli64(file);
#else
    return static_cast<std::int64_t>(ftello(file));
#endif
}

} // namespace

void openResults(ResultsStream& stream, const char* name, OpenMode mode)
{
    closeResults(stream);
    stream.file = std::fopen(name, modeString(mode));
    if (stream.file == nullptr) {
        stream.failed = true;
        return;
    }
    if (mode == OpenMode::updateExisting && !seekTo(stream.file, 0, SEEK_END)) {
        stream.failed = true;
    }
}

void writeResults(ResultsStream& stream, std::string_view text)
{
    if (stream.failed) {
        return;
    }
    if (stream.file == nullptr || std::fwrite(text.data(), 1, text.size(), stream.file) != text.size()) {
        stream.failed = true;
    }
}

void flushResults(ResultsStream& stream)
{
    if (stream.failed) {
        return;
    }
    if (stream.file == nullptr || std::fflush(stream.file) != 0) {
        stream.failed = true;
    }
}

void closeResults(ResultsStream& stream)
{
    if (stream.file == nullptr) {
        return;
    }
    // fclose flushes: a failed stream must not let its dropped bytes reach the file, and it
    // drops nothing that it buffered, since it never writes.
    if (std::fclose(stream.file) != 0) {
        stream.failed = true;
    }
    stream.file = nullptr;
}

std::int64_t resultsPosition(ResultsStream& stream)
{
    if (stream.failed || stream.file == nullptr) {
        return invalidPosition;
    }
    const std::int64_t position = tellOf(stream.file);
    if (position < 0) {
        stream.failed = true;
        return invalidPosition;
    }
    return position;
}

void seekResults(ResultsStream& stream, std::int64_t position)
{
    if (stream.failed) {
        return;
    }
    if (stream.file == nullptr || position < 0 || !seekTo(stream.file, position, SEEK_SET)) {
        stream.failed = true;
    }
}
