// The results stream of one search run: one file at a time, opened by bare name in binary mode,
// with a failure that lasts for the rest of the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

// Once `failed` is set it stays set: writes are dropped, positioning is skipped and positions
// read as invalidPosition. Opens and closes still act on the files (a truncating open still
// empties its file), but never clear the failure.
struct ResultsStream {
    std::FILE* file = nullptr;
    bool failed = false;
};

inline constexpr std::int64_t invalidPosition = -1;

enum class OpenMode { truncate, append, updateExisting };

// Closes any file still open, then opens `name`: truncate creates or empties it, append creates
// it if missing and writes at its end, updateExisting opens an existing file for reading and
// writing at its end and never creates one.
void openResults(ResultsStream& stream, const char* name, OpenMode mode);
void writeResults(ResultsStream& stream, std::string_view text);
void flushResults(ResultsStream& stream);
void closeResults(ResultsStream& stream);
std::int64_t resultsPosition(ResultsStream& stream);
void seekResults(ResultsStream& stream, std::int64_t position);
