// The calls to a target frame, and the start frames that give the answers heard.
#include "clock/frames_to_target.h"

#include <algorithm>
#include <string>

#include "clock/nearby_seeds.h"

// Only the K games' loose roamers take frames at Continue; the J games take none.
int framesTakenAtContinue(GameKind game, int roamers) { return game == GameKind::methodK ? roamers : 0; }

int firstTargetFrame(GameKind game, int roamers) { return framesTakenAtContinue(game, roamers) + 1; }

FramesToTarget framesToTarget(const FrameTarget& target)
{
    FramesToTarget way;
    way.target = target;
    const int taken = framesTakenAtContinue(target.game, target.roamers);
    // The calls are the frames between those taken at Continue and the target. In the K games with
    // 2 roamers and target 9, that is 9 - 1 - 2 = 6 calls on frames 3..8. A target at or before
    // the first target frame gives no call, not a negative count.
    const int count = std::max(target.frame - 1 - taken, 0);
    std::string answers;
    if (target.game == GameKind::methodK) {
        // One answer per call, starting at the frame after the roamers' frames; answers[call - 1]
        // is then the answer of that call.
        appendAnswersFrom(answers, target.seed, taken + 1, count);
    } else {
        // The span is clamped at frame 1: target 2 gives frames 1..4.
        way.missSpreads = FrameSpan{std::max(target.frame - missFrames, 1), target.frame + missFrames};
    }
    way.calls.reserve(static_cast<std::size_t>(count));
    for (int call = 1; call <= count; ++call) {
        TargetCall step{call, taken + call, std::nullopt};
        // The J games leave answers empty, so their calls keep no answer.
        if (!answers.empty()) {
            step.answer = answers[static_cast<std::size_t>(call - 1)];
        }
        way.calls.push_back(step);
    }
    return way;
}

HeardFit heardFitFrom(const FrameTarget& target, int firstFrame, int count)
{
    const int next = firstFrame + count;
    // Answers from frame 3, 5 of them, cover frames 3..7. The next call takes frame 8, and a
    // target of 9 leaves 1 call to go.
    return HeardFit{firstFrame, next - 1, next, target.frame - next};
}

HeardFits heardFits(const FrameTarget& target, std::string_view heard)
{
    HeardFits result;
    const int count = static_cast<int>(heard.size());
    const int first = firstTargetFrame(target.game, target.roamers);
    // The answers of every frame a fit may cover, and the answers after it that tell fits apart:
    // answers[f - 1] is the answer of a call taking frame f.
    std::string answers;
    // Enough answers are drawn that a start at lastHeardStartFrame still covers all the heard
    // answers, and every list kept for telling fits apart holds maxCheckCount answers.
    appendAnswersFrom(answers, target.seed, 1, lastHeardStartFrame - 1 + std::max(count, maxCheckCount));
    const auto fitsAt = [&](int start) {
        return std::string_view(answers).substr(static_cast<std::size_t>(start - 1), heard.size()) == heard;
    };
    // The fit as counted wins outright: once the first counted frames match, no later start is
    // searched and no other fit is offered.
    if (fitsAt(first)) {
        result.asCounted = true;
        result.fits.push_back(heardFitFrom(target, first, count));
        return result;
    }
    std::vector<std::string> lists;
    for (int start = first + 1; start <= lastHeardStartFrame; ++start) {
        if (fitsAt(start)) {
            result.fits.push_back(heardFitFrom(target, start, count));
            // Each list begins with the heard answers and runs on to maxCheckCount in all.
            // moreChecksToTellApart compares the lists beyond the first count answers.
            lists.push_back(answers.substr(static_cast<std::size_t>(start - 1), maxCheckCount));
        }
    }
    if (lists.size() >= 2) {
        result.moreAnswers = moreChecksToTellApart(std::move(lists), count);
    }
    return result;
}
