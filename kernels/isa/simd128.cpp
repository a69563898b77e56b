// The WebAssembly SIMD128 kernels: the window scan (lane_scan.h) and the ID scan (id_lanes.h) on
// the SIMD128 primitives. Each test's lanes are taken out as a bit mask at once, so the masks live
// in ordinary registers and the vector registers hold states.
#include "kernels/id_lanes.h"
#include "kernels/isa/simd128.h"
#include "kernels/lane_scan.h"

ScanResult scanWindowsSimd128(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                              const PassBuffer& buffer)
{
    return scanLanes<simd128::Isa>(test, firstWindow, windowCount, buffer);
}

// Twelve vectors side by side: the page's search of a thousand delays took a fifth less time
// than with eight (bench/web/ids_times.js).
std::uint32_t scanIdSeedsSimd128(const IdTest& test, std::uint16_t low, IdPass* passes)
{
    return scanIdLanes<simd128::Isa, 12>(test, low, passes);
}
