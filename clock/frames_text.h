// The words of the way to a target frame and of the answers heard on it, for tarvex-time and the
// page alike: each a paragraph without a line break (a readable form wraps it, clock_text.h's
// appendWrapped), and their CSV.
#pragma once

#include <string>
#include <string_view>

#include "clock/frames_to_target.h"

// "To frame 9 of seed 8705028b (K games, 0 roamers): call the professor 8 times. The answers:
// P P E K K E E E. Then start the encounter: its draw begins at frame 9." In the J games:
// "To frame 9 of seed 8705028b (J games): advance 8 frames; the game shows no check of them.
// Then start the encounter: its draw begins at frame 9."
std::string framesToTargetWords(const FramesToTarget& way);

// The one line on what else takes frames, and how a player keeps to the count.
std::string_view otherFramesWords(GameKind game);

// The J games' spreads around the target: "The spreads at frames 7 to 11 by the J draw, to judge
// a miss afterwards:".
std::string missSpreadsWords(const FrameSpan& frames);

// What the answers heard say, in one sentence: "5 answers heard, as counted: you are at frame 6;
// 3 calls to go: E E E."; with other fits, how many there are (each then in heardFitWords, and
// heardApartWords after them); with none, that none is and what to check.
std::string heardWords(const FrameTarget& target, const HeardFits& fits, int heardCount);

// One fit: "from frame 3: 2 frames more than counted were taken; you are at frame 8; 1 call to
// go: E", or "as counted: you are at frame 6; ..." for the fit of the first calls.
std::string heardFitWords(const FrameTarget& target, const HeardFit& fit);

// After two fits or more: "2 more answers tell them apart."; "" for fewer fits.
std::string heardApartWords(const HeardFits& fits);

// The CSV of the way: the header, then one line per call, its answer empty in the J games.
inline constexpr std::string_view targetCallsCsvHeader = "call,frame,answer\n";
std::string targetCallsCsv(const FramesToTarget& way);

// The CSV of the fits: the header, then one line per fit, in their order.
inline constexpr std::string_view heardFitsCsvHeader = "first_frame,last_frame,next_frame,calls_to_go\n";
std::string heardFitsCsv(const HeardFits& fits);
