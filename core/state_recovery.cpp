// The lookup table behind recoverStates: the 2^16 low halves x sorted by the high half of A*x.
#include "core/state_recovery.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/generator.h"

namespace {

constexpr std::uint32_t halfCount = 1u << 16;

struct LowHalfTable {
    // Low halves in bucket order; bucket h holds the x with (A*x) >> 16 == h, ascending x.
    std::array<std::uint16_t, halfCount> lowHalves;
    // Bucket h is lowHalves[bucketStart[h] .. bucketStart[h + 1]).
    std::array<std::uint32_t, halfCount + 1> bucketStart;
};

std::unique_ptr<LowHalfTable> buildTable()
{
    auto table = std::make_unique<LowHalfTable>();
    std::array<std::uint32_t, halfCount + 1>& start = table->bucketStart;
    start.fill(0);
    for (std::uint32_t x = 0; x < halfCount; ++x) {
        ++start[((x * lcgMultiplier) >> 16) + 1];
    }
    for (std::uint32_t h = 0; h < halfCount; ++h) {
        start[h + 1] += start[h];
    }
    std::array<std::uint32_t, halfCount> next{};
    std::copy(start.begin(), start.end() - 1, next.begin());
    for (std::uint32_t x = 0; x < halfCount; ++x) {
        table->lowHalves[next[(x * lcgMultiplier) >> 16]++] = static_cast<std::uint16_t>(x);
    }
    return table;
}

const LowHalfTable& lowHalfTable()
{
    static const std::unique_ptr<LowHalfTable> table = buildTable();
    return *table;
}

} // namespace

RecoveredStates recoverStates(std::uint16_t first, std::uint16_t second)
{
    // s = (first << 16) + x and lcgNext(s) = base + A*x. Its output is `second` exactly when
    // A*x - gap (mod 2^32) is below 2^16, with gap = (second << 16) - base; such A*x have the
    // high half of gap or the one after it.
    const LowHalfTable& table = lowHalfTable();
    const std::uint32_t high = std::uint32_t{first} << 16;
    const std::uint32_t base = high * lcgMultiplier + lcgIncrement;
    const std::uint32_t gap = (std::uint32_t{second} << 16) - base;
    const std::uint32_t bucket = gap >> 16;
    RecoveredStates found;
    std::array<std::uint32_t, 2> buckets{bucket, (bucket + 1) & (halfCount - 1)};
    for (const std::uint32_t h : buckets) {
        for (std::uint32_t i = table.bucketStart[h]; i < table.bucketStart[h + 1]; ++i) {
            const std::uint32_t x = table.lowHalves[i];
            if (x * lcgMultiplier - gap < halfCount) {
                found.states[found.count++] = high | x;
            }
        }
    }
    // Bucket order is not x order; at most three states, so an insertion sort.
    for (std::uint32_t i = 1; i < found.count; ++i) {
        for (std::uint32_t j = i; j > 0 && found.states[j - 1] > found.states[j]; --j) {
            std::swap(found.states[j - 1], found.states[j]);
        }
    }
    return found;
}
