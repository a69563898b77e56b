// The backward walks behind the Method J and K frames.
#include "core/method_frames.h"

#include "core/generator.h"
#include "core/spread.h"
#include "core/method_draws.h"

namespace {

enum class Draw { jSynch, jNoSynch, kSynch, kNoSynch };

// The candidate test of one pass at counter n: `newer` is the output of call n, `older` that of
// call n-1. Returns the start frame it records, or 0.
template <Draw draw>
std::uint32_t candidateAt(std::uint32_t n, std::uint16_t newer, std::uint16_t older, unsigned nature)
{
    if constexpr (draw == Draw::jNoSynch) {
        return jNature(newer) == nature ? n : 0;
    } else if constexpr (draw == Draw::kNoSynch) {
        return kNature(newer) == nature ? n : 0;
    } else if constexpr (draw == Draw::jSynch) {
        // Synch fails at call n-1 and call n gives the nature; else synch at call n.
        if (!jSynchHolds(older) && jNature(newer) == nature && n > 1) {
            return n - 1;
        }
        return jSynchHolds(newer) ? n : 0;
    } else {
        if (!kSynchHolds(older) && kNature(newer) == nature && n > 1) {
            return n - 1;
        }
        return kSynchHolds(newer) ? n : 0;
    }
}

template <Draw draw>
std::uint32_t findFrame(std::uint32_t pidLowState, std::uint32_t frame, std::uint16_t nature)
{
    std::uint32_t result = 0;
    if (frame <= 1) {
        return 0;
    }
    std::uint32_t n = frame - 1;
    std::uint32_t state = pidLowState;
    for (;;) {
        const std::uint32_t newerState = lcgPrev(state);  // call n
        const std::uint32_t olderState = lcgPrev(newerState);  // call n-1
        const std::uint16_t newer = lcgOutput(newerState);
        const std::uint16_t older = lcgOutput(olderState);
        if (const std::uint32_t found = candidateAt<draw>(n, newer, older, nature); found != 0) {
            result = found;
        }
        // Calls n (high) and n-1 (low) would give a draw of nature N its PID before the spread's.
        if (natureIndex(spreadPid(older, newer)) == nature) {
            break;
        }
        if (--n == 0 || --n == 0) {
            break;
        }
        state = olderState;
    }
    return result;
}

} // namespace

void findMethodFrames(std::uint32_t pid, std::uint32_t frame, std::uint32_t pidLowState, MethodFrames& frames)
{
    const auto nature = static_cast<std::uint16_t>(natureIndex(pid));
    frames.methodOne = frame;
    frames.jSynch = findFrame<Draw::jSynch>(pidLowState, frame, nature);
    frames.jNoSynch = findFrame<Draw::jNoSynch>(pidLowState, frame, nature);
    frames.kSynch = findFrame<Draw::kSynch>(pidLowState, frame, nature);
    frames.kNoSynch = findFrame<Draw::kNoSynch>(pidLowState, frame, nature);
}
