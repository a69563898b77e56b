// The AVX2 kernels: the window scan (lane_scan.h) and the ID scan (id_lanes.h) on the AVX2
// primitives. Each test's lanes are taken out as a bit mask at once, so the masks live in
// ordinary registers and the vector registers hold states.
#include "kernels/id_lanes.h"
#include "kernels/isa/avx2.h"
#include "kernels/lane_scan.h"

ScanResult scanWindowsAvx2(const WindowTest& test, std::uint32_t firstWindow, std::uint32_t windowCount,
                           const PassBuffer& buffer)
{
    return scanLanes<avx2::Isa>(test, firstWindow, windowCount, buffer);
}

// Eight vectors side by side: with the multiplier and the step, sixteen vector registers.
std::uint32_t scanIdSeedsAvx2(const IdTest& test, std::uint16_t low, IdPass* passes)
{
    return scanIdLanes<avx2::Isa, 8>(test, low, passes);
}
