// The timer's plan for a planned moment and delay, and the player's calibration.
//
// The console's clock is set to the planned moment less M whole minutes and confirmed at its
// second 0; the timer starts at that moment. Phase 1 runs from there to starting the game, phase
// 2 from starting the game to the press of Continue, which is aimed at the middle of the planned
// second. The handheld counts the delay in frames, consoleFrameRateNumerator /
// consoleFrameRateDenominator (about 59.8261) a second.
#pragma once

#include <cstdint>

#include "clock/checked.h"
#include "clock/seed_clock.h"

inline constexpr std::int64_t consoleFrameRateNumerator = 33513982;
inline constexpr std::int64_t consoleFrameRateDenominator = 560190;

// The player's offsets from their last tries, each hit minus planned: the delay in frames,
// and the second in milliseconds.
struct Calibration {
    int frames = 0;        // -maxCalibrationFrames..maxCalibrationFrames
    int milliseconds = 0;  // -maxCalibrationMilliseconds..maxCalibrationMilliseconds
    friend bool operator==(const Calibration&, const Calibration&) = default;
};
// A delay's range either way, and an hour either way: far past any real try, small enough for
// every sum here to stay exact.
inline constexpr int maxCalibrationFrames = 65535;
inline constexpr int maxCalibrationMilliseconds = 3600000;

// The least phase 1, so that the player has time to start the game: 10 s unless set, up to an hour.
inline constexpr int defaultMinimumFirstMs = 10000;
inline constexpr int maxMinimumFirstMs = 3600000;

struct TimerPlan {
    ClockTime clock;         // the moment the clock is set to and confirmed at: its second is 0
    int minutesBefore = 0;   // M: how many minutes the clock is set before the planned minute
    std::int64_t phase1Ms = 0;
    std::int64_t phase2Ms = 0;
};

// The plan, with these rules (whole milliseconds, rounded to the nearest, halves up):
//   phase2_ms = round((delay - frames) * 1000 * 560190 / 33513982)
//   aim_ms    = M * 60000 + second * 1000 + 500 - milliseconds
//   phase1_ms = aim_ms - phase2_ms
// where M is the smallest whole number, 0 or more, that gives phase1_ms at least
// `minimumFirstMs` (0..maxMinimumFirstMs). Requires isClockTime(planned) and values in their
// ranges. Refused, with the reason, when the calibration leaves no delay to time or the clock
// would be set before the first clock year.
Checked<TimerPlan> timerPlan(const ClockTime& planned, int delay, Calibration calibration, int minimumFirstMs);

// The calibration for the next plan after a try whose checks fit one nearby seed: the old
// offsets plus that seed's (the second offset in milliseconds).
Calibration calibrationAfter(Calibration old, int delayOffset, int secondOffset);
