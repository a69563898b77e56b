// The AVX-512 kernels: the window scan (lane_scan.h), the whole window test chained in mask
// registers, and the ID scan (id_lanes.h), on the AVX-512 primitives.
#include "kernels/id_lanes.h"
#include "kernels/isa/avx512.h"
#include "kernels/lane_scan.h"

ScanResult scanWindowsAvx512(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                             const PassBuffer& buffer)
{
    return scanLanes<avx512::Isa>(test, firstWindow, windowCount, buffer);
}

// Eight vectors side by side, of thirty-two registers: room for more than AVX2 has.
std::uint32_t scanIdSeedsAvx512(const IdTest& test, std::uint16_t low, IdPass* passes)
{
    return scanIdLanes<avx512::Isa, 8>(test, low, passes);
}
