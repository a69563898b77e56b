// A running checksum of a stream of bytes: what a result file's descriptor puts in its file, and
// the same file read back at the end of a search. It depends on the bytes and their order only,
// never on how they were cut into pieces, so that lines added one at a time and a file read in
// large blocks give the same value. It catches what another program does by mistake (a byte
// overwritten in place, lines swapped); it is no defence against one that means to forge a file.
#pragma once

#include <cstddef>
#include <cstdint>

// Four lanes take the 8-byte words of each 32-byte stripe in turn, so that the multiplies of one
// stripe run side by side: a few bytes per cycle, faster than a file is read back.
struct RunningChecksum {
    static constexpr std::size_t stripeSize = 32;
    std::uint64_t lanes[4] = {0, 0x9E3779B97F4A7C15u, 0x3C6EF372FE94F82Au, 0xDAA66D2C7DDF743Fu};
    std::uint64_t length = 0;               // bytes taken so far
    unsigned char pending[stripeSize] = {};  // the first length % stripeSize bytes of a stripe
};

void addToChecksum(RunningChecksum& checksum, const char* data, std::size_t size);

// The value of all the bytes taken so far. Two streams of the same length that differ only
// within one of their 8-byte words (a byte overwritten in place, say) always give different
// values; other streams that differ do with a chance of about one in 2^64.
std::uint64_t checksumValue(const RunningChecksum& checksum);
