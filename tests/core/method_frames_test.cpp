// Method J and K frames: the worked example, the smallest frames, and the backward walks checked
// against a forward simulation of the four draws on thousands of real matches.
#include <gtest/gtest.h>

#include <random>

#include "core/generator.h"
#include "engines/plain_walk.h"
#include "core/spread.h"
#include "core/method_frames.h"
#include "support/test_support.h"

namespace {

enum class Draw { jSynch, jNoSynch, kSynch, kNoSynch };

// The draw as the game makes it, started at call `start`: returns whether its PID is the pair
// (call F, call F+1). outputs[k] is the output of call k.
bool drawTakesPid(Draw draw, const std::vector<std::uint16_t>& outputs, std::uint32_t start, std::uint32_t frame,
                  unsigned pidNature)
{
    const bool isJ = draw == Draw::jSynch || draw == Draw::jNoSynch;
    const auto natureOf = [isJ](std::uint16_t output) { return isJ ? output / 2622u : output % 25u; };
    unsigned nature;
    std::uint32_t pairs;
    if (draw == Draw::jNoSynch || draw == Draw::kNoSynch) {
        nature = natureOf(outputs[start]);
        pairs = start + 1;
    } else {
        const bool synch = isJ ? outputs[start] < 0x8000u : (outputs[start] & 1u) == 0;
        if (synch) {
            nature = pidNature;
            pairs = start + 1;
        } else {
            nature = natureOf(outputs[start + 1]);
            pairs = start + 2;
        }
    }
    for (; pairs <= frame; pairs += 2) {
        if (natureIndex(spreadPid(outputs[pairs], outputs[pairs + 1])) == nature) {
            return pairs == frame;
        }
    }
    return false;
}

std::uint32_t forwardFrame(Draw draw, std::uint32_t pidLowState, std::uint32_t frame)
{
    // Calls 0..F+1, stepping back from call F.
    std::vector<std::uint16_t> outputs(frame + 2);
    std::uint32_t state = pidLowState;
    for (std::uint32_t call = frame;; --call) {
        outputs[call] = lcgOutput(state);
        if (call == 0) break;
        state = lcgPrev(state);
    }
    outputs[frame + 1] = lcgOutput(lcgNext(pidLowState));
    const unsigned nature = natureIndex(spreadPid(outputs[frame], outputs[frame + 1]));
    for (std::uint32_t start = 1; start < frame; ++start) {
        if (drawTakesPid(draw, outputs, start, frame, nature)) {
            return start;
        }
    }
    return 0;
}

MethodFrames framesOf(std::uint32_t pidLowState, std::uint32_t frame)
{
    const std::uint32_t pid = spreadPid(lcgOutput(pidLowState), lcgOutput(lcgNext(pidLowState)));
    MethodFrames frames;
    findMethodFrames(pid, frame, pidLowState, frames);
    return frames;
}

} // namespace

TEST(MethodFrames, WorkedExample)
{
    const std::uint32_t callTen = lcgAdvance(0x7D09026Cu, 10);
    ASSERT_EQ(callTen, 0x3FB2E87Eu);
    const MethodFrames frames = framesOf(callTen, 10);
    EXPECT_EQ(frames, (MethodFrames{10, 6, 7, 9, 0}));
    EXPECT_EQ(natureIndex(0x71773FB2u), 23u);
}

TEST(MethodFrames, FirstFrames)
{
    std::mt19937 random(11);
    for (int i = 0; i < 2000; ++i) {
        const auto state = static_cast<std::uint32_t>(random());
        EXPECT_EQ(framesOf(state, 1), (MethodFrames{1, 0, 0, 0, 0}));
        // F = 2: only start frame 1, decided by call 1 alone.
        const std::uint16_t callOne = lcgOutput(lcgPrev(state));
        const unsigned nature = natureIndex(spreadPid(lcgOutput(state), lcgOutput(lcgNext(state))));
        const MethodFrames two = framesOf(state, 2);
        EXPECT_EQ(two.jNoSynch, callOne / 2622u == nature ? 1u : 0u);
        EXPECT_EQ(two.kNoSynch, callOne % 25u == nature ? 1u : 0u);
        EXPECT_EQ(two.jSynch, callOne < 0x8000u ? 1u : 0u);
        EXPECT_EQ(two.kSynch, (callOne & 1u) == 0 ? 1u : 0u);
    }
}

TEST(MethodFrames, BackwardWalksAgreeWithForwardDraws)
{
    // Real matches: a walk with a single-delay seed range gives frames up to about a million;
    // a wide range gives many small ones.
    std::vector<SpreadMatch> matches;
    for (const auto& [minDelay, maxDelay, iterations] :
         {std::tuple{0, 4095, 400000ull}, std::tuple{600, 602, 3000000ull}}) {
        SearchCriteria criteria = openCriteria();
        criteria.minDelay = static_cast<std::uint16_t>(minDelay);
        criteria.maxDelay = static_cast<std::uint16_t>(maxDelay);
        PlainWalk walk = startPlainWalk(criteria);
        std::mt19937 random(3);
        drainPlainWalk(walk, iterations, [&](const EventBatch& batch) {
            for (std::uint32_t i = 0; i < batch.count; ++i) {
                const SpreadMatch& m = batch.events[i].match;
                // Every small frame; a sample of the large ones (the simulation costs O(F)).
                if (batch.events[i].kind == WalkEventKind::match && (m.frame < 64 || random() % 50000 == 0)) {
                    matches.push_back(m);
                }
            }
        });
    }
    ASSERT_GT(matches.size(), 5000u);
    std::uint32_t largest = 0;
    for (const SpreadMatch& m : matches) {
        largest = std::max(largest, m.frame);
        const MethodFrames frames = framesOf(m.pidLowState, m.frame);
        ASSERT_EQ(frames.jSynch, forwardFrame(Draw::jSynch, m.pidLowState, m.frame)) << m.frame;
        ASSERT_EQ(frames.jNoSynch, forwardFrame(Draw::jNoSynch, m.pidLowState, m.frame)) << m.frame;
        ASSERT_EQ(frames.kSynch, forwardFrame(Draw::kSynch, m.pidLowState, m.frame)) << m.frame;
        ASSERT_EQ(frames.kNoSynch, forwardFrame(Draw::kNoSynch, m.pidLowState, m.frame)) << m.frame;
    }
    EXPECT_GT(largest, 100000u);
}
