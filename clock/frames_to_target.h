// The frames after the seed: how a player reaches the frame whose draw gives the spread chosen,
// and where they are when the answers heard on the way say something else took frames.
//
// After Continue in the K games the R loose roamers take frames 1..R, and each call to the
// professor takes the next frame and answers with it (checks/game_checks.h). An encounter's draw
// begins at the first frame not yet taken, so the draw at frame F needs F - 1 - R calls. In the
// J games the frames are advanced by other means, one frame each, of which the game shows no
// check: F - 1 of them, and nothing to confirm. Other things take frames too (a person walking on
// the screen, the loading of some places); the answers heard then tell where the player is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "checks/game_checks.h"
#include "core/frame_spread.h"

// A target is a frame of the seed's own spreads, which list frames up to maxSeedSpreadFrames.
inline constexpr int maxTargetFrame = static_cast<int>(maxSeedSpreadFrames);
// How far the heard answers are looked for: start frames up to this one. A player who lost more
// frames than that starts again from Continue.
inline constexpr int lastHeardStartFrame = 1000;
// The J games show no check of their frames: the spreads this many frames either side of the
// target tell a miss afterwards, by the spread met.
inline constexpr int missFrames = 2;

struct FrameTarget {
    std::uint32_t seed = 0;
    GameKind game = GameKind::methodK;
    int roamers = 0;  // 0..maxRoamers; the roamers take frames in the K games only
    int frame = 1;    // firstTargetFrame(game, roamers)..maxTargetFrame
    friend bool operator==(const FrameTarget&, const FrameTarget&) = default;
};

// The frames taken before the player's first: the R roamers' in the K games, none in the J games.
int framesTakenAtContinue(GameKind game, int roamers);
// The first frame a draw can begin at: the one after those.
int firstTargetFrame(GameKind game, int roamers);

// One frame the player takes on the way: in the K games a call to the professor and its answer.
struct TargetCall {
    int call = 0;                // 1, 2, ...
    int frame = 0;               // the frame it takes: the frames taken at Continue + call
    std::optional<char> answer;  // E, K or P in the K games; nothing in the J games
    friend bool operator==(const TargetCall&, const TargetCall&) = default;
};

// Frames first..last, first <= last.
struct FrameSpan {
    int first = 1;
    int last = 1;
    friend bool operator==(const FrameSpan&, const FrameSpan&) = default;
};

struct FramesToTarget {
    FrameTarget target;
    // The calls to make (K) or frames to advance (J) before the encounter, in order:
    // target.frame - firstTargetFrame of them.
    std::vector<TargetCall> calls;
    // In the J games, the frames whose spreads tell a miss (the target's less and more
    // missFrames, from frame 1); nothing in the K games, whose answers confirm the frame.
    std::optional<FrameSpan> missSpreads;
};

// The way to the target (frame within firstTargetFrame..maxTargetFrame, roamers 0..maxRoamers).
FramesToTarget framesToTarget(const FrameTarget& target);

// Where answers heard may have come from: calls that took frames firstFrame..lastFrame.
struct HeardFit {
    int firstFrame = 0;
    int lastFrame = 0;
    int nextFrame = 0;  // the frame the next call takes, lastFrame + 1
    int callsToGo = 0;  // calls still to make before the target's draw; negative when past it
    friend bool operator==(const HeardFit&, const HeardFit&) = default;
};

struct HeardFits {
    // The answers are those of the first calls as counted: `fits` holds that one position.
    bool asCounted = false;
    // Otherwise every start frame from firstTargetFrame to lastHeardStartFrame whose answers are
    // the ones heard, nearest the count first (by ascending start frame: nothing takes frames
    // back); empty when none.
    std::vector<HeardFit> fits;
    // With two fits or more: how many answers after the ones heard tell every two apart; nothing
    // when even maxCheckCount answers in all do not.
    std::optional<int> moreAnswers;
};

// The answers heard since Continue (1..maxCheckCount of E, K and P) on the way to a K games'
// target.
HeardFits heardFits(const FrameTarget& target, std::string_view heard);

// The position after `count` answers from firstFrame on, on the way to the target.
HeardFit heardFitFrom(const FrameTarget& target, int firstFrame, int count);
