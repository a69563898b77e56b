// The running checksum that the end of a search holds the files against: the same value however
// the bytes were cut into pieces (lines as written, blocks as read back), and another value for
// the changes another program makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "results/running_checksum.h"

namespace {

std::uint64_t checksumOf(const std::string& bytes, const std::vector<std::size_t>& pieces = {})
{
    RunningChecksum checksum;
    std::size_t at = 0;
    for (const std::size_t piece : pieces) {
        addToChecksum(checksum, bytes.data() + at, piece);
        at += piece;
    }
    addToChecksum(checksum, bytes.data() + at, bytes.size() - at);
    return checksumValue(checksum);
}

std::string randomBytes(std::size_t size, std::mt19937& random)
{
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

} // namespace

TEST(RunningChecksum, TheSameBytesGiveTheSameValueHoweverTheyAreCut)
{
    std::mt19937 random(7);
    // Shorter than a stripe, a stripe and a byte, and several stripes with a tail.
    for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{33}, std::size_t{1000}}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::string bytes = randomBytes(size, random);
        const std::uint64_t whole = checksumOf(bytes);
        for (std::size_t cut = 0; cut <= size; ++cut) {
            ASSERT_EQ(checksumOf(bytes, {cut}), whole) << "cut at " << cut;
        }
        for (int trial = 0; trial < 100; ++trial) {
            std::vector<std::size_t> pieces;
            for (std::size_t left = size; left > 0;) {
                const std::size_t piece = std::min<std::size_t>(left, random() % 70);
                pieces.push_back(piece);  // empty pieces too
                left -= piece;
            }
            ASSERT_EQ(checksumOf(bytes, pieces), whole) << "trial " << trial;
        }
    }
}

TEST(RunningChecksum, AnotherProgramsChangesGiveAnotherValue)
{
    std::mt19937 random(11);
    const std::string bytes = randomBytes(200, random);
    const std::uint64_t original = checksumOf(bytes);
    // Every byte overwritten with each of a few others, in the stripes and in the tail.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const unsigned flip : {0x01u, 0x80u, 0xFFu}) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(static_cast<unsigned char>(changed[at]) ^ flip);
            ASSERT_NE(checksumOf(changed), original) << "byte " << at << " flipped by " << flip;
        }
    }
    // Two lines swapped, a zero byte added, the last byte cut off.
    std::string swapped = bytes;
    std::swap_ranges(swapped.begin(), swapped.begin() + 50, swapped.begin() + 100);
    EXPECT_NE(checksumOf(swapped), original);
    EXPECT_NE(checksumOf(bytes + std::string(1, '\0')), original);
    EXPECT_NE(checksumOf(bytes.substr(0, bytes.size() - 1)), original);
    EXPECT_NE(checksumOf(std::string(64, '\0')), checksumOf(std::string(65, '\0')));
}
