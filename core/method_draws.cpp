// The Method J and K draws, forward, one call at a time.
#include "core/method_draws.h"

#include "core/generator.h"
#include "core/spread.h"

FrameSpread drawSpread(DrawMethod method, std::uint32_t startState, std::uint32_t startFrame, int synchNature)
{
    // `state` and `frame` track the first call not yet used.
    std::uint32_t state = lcgNext(startState);  // the call after the start
    std::uint32_t frame = startFrame + 1;
    unsigned nature = 0;
    const std::uint16_t startOutput = lcgOutput(startState);
    if (synchNature == withoutSynch) {
        nature = drawNature(method, startOutput);
    } else if (synchHolds(method, startOutput)) {
        nature = static_cast<unsigned>(synchNature);
    } else {
        // A failed synch lets the call after the start give the nature, which uses up one more
        // call.
        nature = drawNature(method, lcgOutput(state));
        state = lcgNext(state);
        ++frame;
    }
    for (;;) {
        const std::uint32_t high = lcgNext(state);
        // The low half is `state` and the high half the next call. A pair with the wrong nature
        // uses up both calls, hence frame += 2.
        if (natureIndex(spreadPid(lcgOutput(state), lcgOutput(high))) == nature) {
            return FrameSpread{startFrame, frame, windowFrom(state)};
        }
        state = lcgNext(high);
        frame += 2;
    }
}
