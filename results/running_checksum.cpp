// The checksum's rounds. Every step that a word or a lane goes through is a bijection (a multiply
// by an odd constant, an addition, a rotation, an exclusive or with a value the word does not
// change), so a difference in one word is carried to the value and never cancelled.
#include "results/running_checksum.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t wordFactor = 0xBF58476D1CE4E5B9u;
constexpr std::uint64_t laneFactor = 0x94D049BB133111EBu;
constexpr std::uint64_t byteFactor = 0x9E3779B97F4A7C15u;
constexpr std::size_t wordSize = 8;

std::uint64_t wordAt(const unsigned char* bytes)
{
    // The machine's own byte order: a checksum is only ever compared on the machine that made it.
    std::uint64_t word;
    std::memcpy(&word, bytes, wordSize);
    return word;
}

std::uint64_t round(std::uint64_t lane, std::uint64_t word)
{
    return std::rotl(lane + word * wordFactor, 31) * laneFactor;
}

void addStripe(std::uint64_t (&lanes)[4], const unsigned char* stripe)
{
    for (std::size_t lane = 0; lane < 4; ++lane) {
        lanes[lane] = round(lanes[lane], wordAt(stripe + lane * wordSize));
    }
}

} // namespace

void addToChecksum(RunningChecksum& checksum, const char* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    constexpr std::size_t stripe = RunningChecksum::stripeSize;
    std::size_t filled = checksum.length % stripe;
    checksum.length += size;
    if (filled != 0) {
        const std::size_t taken = size < stripe - filled ? size : stripe - filled;
        std::memcpy(checksum.pending + filled, bytes, taken);
        bytes += taken;
        size -= taken;
        filled += taken;
        if (filled < stripe) {
            return;
        }
        addStripe(checksum.lanes, checksum.pending);
    }
    for (; size >= stripe; bytes += stripe, size -= stripe) {
        addStripe(checksum.lanes, bytes);
    }
    std::memcpy(checksum.pending, bytes, size);
}

std::uint64_t checksumValue(const RunningChecksum& checksum)
{
    const std::uint64_t* lanes = checksum.lanes;
    std::uint64_t value =
        std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) + std::rotl(lanes[3], 18);
    const std::size_t pending = checksum.length % RunningChecksum::stripeSize;
    std::size_t at = 0;
    for (; at + wordSize <= pending; at += wordSize) {
        value = std::rotl(value ^ (wordAt(checksum.pending + at) * wordFactor), 27) * laneFactor;
    }
    for (; at < pending; ++at) {
        value = std::rotl(value ^ (checksum.pending[at] * byteFactor), 11) * laneFactor;
    }
    // The length, so that streams that end in zero bytes differ from the shorter ones, and a
    // final mix of the high bits into the low.
    value += checksum.length * byteFactor;
    value ^= value >> 30;
    value *= wordFactor;
    value ^= value >> 27;
    value *= laneFactor;
    value ^= value >> 31;
    return value;
}
