// The one scan of the ID kernels, written over the primitives of one target (an `Isa` record of
// kernels/isa/<target>.h, or the portable kernel's plain integers). Each lane seeds a twister of
// its own, side by side with the lanes of `Chains` vectors, so that the multiplies of independent
// seeds overlap; the seeding of one seed is a chain of 398 steps, each waiting for the one before.
//
// Included by the kernels' files only. Everything here has internal linkage on purpose, as the
// window kernels' lane scan has (lane_scan.h says why).
//
// What the scan reads of an Isa record:
//   Vector, Bits          a vector of 32-bit lanes; one bit per lane (bit l: lane l)
//   laneWidth             lanes per vector
//   broadcast, load, store (aligned), add, sub, multiply (low 32 bits), bitAnd, bitOr, bitXor,
//   shiftRight<n>, shiftLeft<n>
//   zeroLanes(v) -> Bits  the lanes of v that are 0
#pragma once

#include <cstdint>

#include "checks/mersenne_twister.h"
#include "kernels/id_kernel.h"

namespace {

// The element after `before` in the seeding, element `k`: mersenneSeedingStep in every lane.
template <typename Isa>
typename Isa::Vector seedingStep(typename Isa::Vector before, typename Isa::Vector k, typename Isa::Vector multiplier)
{
    // multiplier * (before ^ (before >> 30)) + k
    return Isa::add(Isa::multiply(Isa::bitXor(before, Isa::template shiftRight<mersenneSeedingShift>(before)), multiplier), k);
}

// mersenneTempered in every lane.
template <typename Isa>
typename Isa::Vector tempered(typename Isa::Vector y, typename Isa::Vector mask2, typename Isa::Vector mask3)
{
    y = Isa::bitXor(y, Isa::template shiftRight<mersenneTemperShift1>(y));                       // y ^= y >> 11
    y = Isa::bitXor(y, Isa::bitAnd(Isa::template shiftLeft<mersenneTemperShift2>(y), mask2));    // y ^= (y << 7) & mask2
    y = Isa::bitXor(y, Isa::bitAnd(Isa::template shiftLeft<mersenneTemperShift3>(y), mask3));    // y ^= (y << 15) & mask3
    return Isa::bitXor(y, Isa::template shiftRight<mersenneTemperShift4>(y));                    // y ^= y >> 18
}

template <typename Isa, unsigned Chains>
std::uint32_t scanIdLanes(const IdTest& test, std::uint16_t low, IdPass* passes)
{
    using Vector = typename Isa::Vector;
    constexpr unsigned width = Isa::laneWidth;
    constexpr unsigned group = width * Chains;
    static_assert(idSeedsPerLow % group == 0, "the groups tile a low part's seeds");
    // The twisted element 1 is made of element 1 (its top bit), element 2 (the rest) and element
    // 398: the first two are folded into `twists` as soon as they are seeded, so that the 396
    // steps in between keep only the chains' states in registers.
    constexpr std::uint32_t lastElement = 1 + mersenneFarOffset;  // 398

    const Vector lowBits = Isa::broadcast(low);
    const Vector multiplier = Isa::broadcast(mersenneSeedingMultiplier);
    const Vector one = Isa::broadcast(1);
    const Vector zero = Isa::broadcast(0);
    const Vector upperBit = Isa::broadcast(mersenneUpperBit);
    const Vector lowerBits = Isa::broadcast(~mersenneUpperBit);
    const Vector twistMatrix = Isa::broadcast(mersenneTwistMatrix);
    const Vector mask2 = Isa::broadcast(mersenneTemperMask2);
    const Vector mask3 = Isa::broadcast(mersenneTemperMask3);
    const Vector idMask = Isa::broadcast(test.idMask);
    const Vector idValue = Isa::broadcast(test.idValue);
    const Vector shinyMask = Isa::broadcast(test.shinyMask);
    const Vector shinyValue = Isa::broadcast(test.shinyValue);

    alignas(64) std::uint32_t twists[group];
    alignas(64) std::uint32_t outputs[group];
    std::uint32_t count = 0;
    for (std::uint32_t base = 0; base < idSeedsPerLow; base += group) {
        Vector x[Chains];
        for (unsigned c = 0; c < Chains; ++c) {
            x[c] = Isa::bitOr(Isa::load(&idSeedHighs.of[base + c * width]), lowBits);  // state[0] = seed
        }
        Vector k = one;
        for (unsigned c = 0; c < Chains; ++c) {
            x[c] = seedingStep<Isa>(x[c], k, multiplier);                           // state[1]
            Isa::store(&twists[c * width], Isa::bitAnd(x[c], upperBit));            // state[1] & upper
        }
        k = Isa::add(k, one);
        for (unsigned c = 0; c < Chains; ++c) {
            x[c] = seedingStep<Isa>(x[c], k, multiplier);                           // state[2]
            // y = (state[1] & upper) | (state[2] & ~upper); twist = (y >> 1) ^ (y & 1 ? matrix : 0)
            const Vector y = Isa::bitOr(Isa::load(&twists[c * width]), Isa::bitAnd(x[c], lowerBits));
            const Vector odd = Isa::sub(zero, Isa::bitAnd(y, one));                 // all ones when y & 1
            Isa::store(&twists[c * width], Isa::bitXor(Isa::template shiftRight<1>(y), Isa::bitAnd(odd, twistMatrix)));
        }
        for (std::uint32_t element = 3; element <= lastElement; ++element) {
            k = Isa::add(k, one);                                                   // k = element
            for (unsigned c = 0; c < Chains; ++c) {
                x[c] = seedingStep<Isa>(x[c], k, multiplier);                       // state[element]
            }
        }
        for (unsigned c = 0; c < Chains; ++c) {
            // V = tempered(state[398] ^ twist): the second output
            const Vector output = tempered<Isa>(Isa::bitXor(x[c], Isa::load(&twists[c * width])), mask2, mask3);
            // passesIdTest: ((V & idMask) ^ idValue) | (((V ^ (V >> 16)) & shinyMask) ^ shinyValue) == 0
            const Vector idMiss = Isa::bitXor(Isa::bitAnd(output, idMask), idValue);
            const Vector halves = Isa::bitXor(output, Isa::template shiftRight<16>(output));
            const Vector shinyMiss = Isa::bitXor(Isa::bitAnd(halves, shinyMask), shinyValue);
            auto bits = Isa::zeroLanes(Isa::bitOr(idMiss, shinyMiss));
            if (bits == 0) {
                continue;
            }
            Isa::store(&outputs[c * width], output);
            while (bits != 0) {
                const unsigned lane = static_cast<unsigned>(__builtin_ctzll(static_cast<unsigned long long>(bits)));
                bits &= bits - 1;
                const std::uint32_t index = c * width + lane;
                passes[count++] = IdPass{idSeedHighs.of[base + index] | low, outputs[index]};
            }
        }
    }
    return count;
}

} // namespace
