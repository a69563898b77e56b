// The vector kernels come in one variant per shape of the IV test (equality or not, 0..3 at-least
// fields, for each half), so no lane ever runs a compare that cannot fail; this picks the variant.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "core/iv_kernel.h"

// Kernel<previousEqual, previousAtLeast, currentEqual, currentAtLeast>::scan is a scan function.
template <template <bool, unsigned, bool, unsigned> class Kernel, std::size_t... Shape>
constexpr std::array<IvScanFunction, sizeof...(Shape)> makeIvKernelTable(std::index_sequence<Shape...>)
{
    return {&Kernel<((Shape >> 5) & 1u) != 0, (Shape >> 3) & 3u, ((Shape >> 2) & 1u) != 0, Shape & 3u>::scan...};
}

template <template <bool, unsigned, bool, unsigned> class Kernel>
IvScanFunction pickIvKernelVariant(const IvTest& test)
{
    static constexpr std::array<IvScanFunction, 64> table = makeIvKernelTable<Kernel>(std::make_index_sequence<64>{});
    const std::size_t shape = (std::size_t{test.previous.equalMask != 0} << 5) | (test.previous.atLeastCount << 3) |
                              (std::size_t{test.current.equalMask != 0} << 2) | test.current.atLeastCount;
    return table[shape];
}
