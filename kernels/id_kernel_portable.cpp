// The portable ID kernel: the lane scan (id_lanes.h) on plain 32-bit integers, in C++ alone, for
// every compiler and processor. Its chains of independent seeds keep the multiplier busy where a
// seed-by-seed loop waits for each step.
#include "kernels/id_kernel.h"

#include "kernels/id_lanes.h"

namespace {
namespace portable {

// One lane a "vector": the primitives of the vector targets (kernels/isa/) as what each does
// in one lane.
struct Isa {
    using Vector = std::uint32_t;
    using Bits = unsigned;
    static constexpr unsigned laneWidth = 1;

    static Vector broadcast(std::uint32_t value) { return value; }
    static Vector load(const std::uint32_t* from) { return *from; }
    static void store(std::uint32_t* to, Vector value) { *to = value; }
    static Vector add(Vector a, Vector b) { return a + b; }
    static Vector sub(Vector a, Vector b) { return a - b; }
    static Vector multiply(Vector a, Vector b) { return a * b; }
    static Vector bitAnd(Vector a, Vector b) { return a & b; }
    static Vector bitOr(Vector a, Vector b) { return a | b; }
    static Vector bitXor(Vector a, Vector b) { return a ^ b; }
    template <unsigned Count>
    static Vector shiftRight(Vector a)
    {
        return a >> Count;
    }
    template <unsigned Count>
    static Vector shiftLeft(Vector a)
    {
        return a << Count;
    }
    static Bits zeroLanes(Vector a) { return a == 0 ? 1u : 0u; }
};

} // namespace portable
} // namespace

// Eight seeds side by side: eight independent chains in ordinary registers, which keep the
// multiplier busy on every processor.
std::uint32_t scanIdSeedsPortable(const IdTest& test, std::uint16_t low, IdPass* passes)
{
    return scanIdLanes<portable::Isa, 8>(test, low, passes);
}
