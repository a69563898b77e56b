// The timer's plan: its rules on worked cases (the minutes before, the carry of the clock to set,
// the calibration, the rounding), its refusals, and tarvex-time's two forms of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/clock_text.h"
#include "clock/timer_plan.h"
#include "support/clock_run.h"
#include "support/test_support.h"

namespace {

const ClockTime plan2027{ClockDate{2027, 1, 21}, 5, 57, 57};

} // namespace

TEST(TimerPlan, PhasesFollowTheRules)
{
    struct Case {
        ClockTime planned;
        int delay;
        Calibration calibration;
        int minimumFirstMs;
        const char* clock;
        int minutesBefore;
        long long phase1Ms;
        long long phase2Ms;
    };
    const Case cases[] = {
        // 624 frames = 10430.23 ms; the press at 57.5 s.
        {plan2027, 624, {}, defaultMinimumFirstMs, "2027-01-21 05:57", 0, 47070, 10430},
        // 2 frames early and 250 ms late last time: 626 frames (10463.66 ms), aimed 250 ms sooner.
        {plan2027, 624, {-2, 250}, defaultMinimumFirstMs, "2027-01-21 05:57", 0, 57250 - 10464, 10464},
        // 1 frame is 16.72 ms, rounded up.
        {{{2027, 1, 21}, 5, 57, 10}, 1, {}, defaultMinimumFirstMs, "2027-01-21 05:57", 0, 10500 - 17, 17},
        // Second 5 leaves 5500 - 10430 ms: one minute before, carried back through the year.
        {{{2028, 1, 1}, 0, 0, 5}, 624, {}, defaultMinimumFirstMs, "2027-12-31 23:59", 1, 60000 + 5500 - 10430, 10430},
        // Exactly the minimum is enough; one more millisecond wants a minute more.
        {plan2027, 624, {}, 47070, "2027-01-21 05:57", 0, 47070, 10430},
        {plan2027, 624, {}, 47071, "2027-01-21 05:56", 1, 107070, 10430},
        {plan2027, 624, {}, 0, "2027-01-21 05:57", 0, 47070, 10430},
        // The most of everything: the year's last delay, the widest calibration and an hour of
        // phase 1 set the clock 156 minutes early.
        {plan2027, lastDelayOf(2027), {-maxCalibrationFrames, maxCalibrationMilliseconds}, maxMinimumFirstMs,
         "2027-01-21 03:21", 156, 3627101, 2190399},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatDate(c.planned.date) + " " + formatTimeOfDay(c.planned) + " delay " + std::to_string(c.delay));
        const Checked<TimerPlan> plan = timerPlan(c.planned, c.delay, c.calibration, c.minimumFirstMs);
        ASSERT_TRUE(plan.value) << plan.reason;
        std::string clock;
        appendClockMinute(clock, plan.value->clock);
        EXPECT_EQ(clock, c.clock);
        EXPECT_EQ(plan.value->clock.second, 0);
        EXPECT_EQ(plan.value->minutesBefore, c.minutesBefore);
        EXPECT_EQ(plan.value->phase1Ms, c.phase1Ms);
        EXPECT_EQ(plan.value->phase2Ms, c.phase2Ms);
        EXPECT_GE(plan.value->phase1Ms, c.minimumFirstMs);
    }
    EXPECT_EQ(calibrationAfter({-2, 250}, 1, -1), (Calibration{-1, -750}));
}

TEST(TimerPlan, APlanThatCannotBeTimedIsRefused)
{
    EXPECT_EQ(timerPlan(plan2027, 624, {624, 0}, defaultMinimumFirstMs).reason,
              "delay 624 less the calibration's 624 frames leaves no delay to time");
    EXPECT_EQ(timerPlan({{2000, 1, 1}, 0, 0, 5}, 624, {}, defaultMinimumFirstMs).reason,
              "the clock would be set 1 minute before 2000-01-01 00:00, before the first clock year, 2000");
    EXPECT_TRUE(timerPlan({{2000, 1, 1}, 0, 0, 30}, 624, {}, defaultMinimumFirstMs).value);
}

TEST(TimerPlan, TarvexTimeWritesThePlan)
{
    ScopedWorkDir dir;
    const ClockRun readable = runClock({"--at", "2027-01-21", "05:57:57", "624", "--plan", "--game", "k"});
    EXPECT_EQ(readable.exitStatus, 0);
    EXPECT_EQ(readable.out,
              "2027-01-21 05:57:57 with delay 624 gives seed 8705028b.\n"
              "Phone answers (K games, 0 roamers): P P E K K E E E K E\n"
              "The timer's plan, calibrated by 0 frames and 0 ms:\n"
              "Set the console clock to 2027-01-21 05:57 and start the timer as you confirm it.\n"
              "Phase 1: 47070 ms, then start the game.\n"
              "Phase 2: 10430 ms, then press Continue, in the middle of 05:57:57.\n");
    const ClockRun minuteBefore =
        runClock({"--at", "2027-01-21", "05:57:57", "624", "--plan", "--calibrate", "-2,250", "--min-first", "60000"});
    EXPECT_NE(minuteBefore.out.find("The timer's plan, calibrated by -2 frames and 250 ms:\n"
                                    "Set the console clock to 2027-01-21 05:56, 1 minute before the planned minute,\n"
                                    "and start the timer as you confirm it.\n"
                                    "Phase 1: 106786 ms, then start the game.\n"
                                    "Phase 2: 10464 ms,"),
              std::string::npos)
        << minuteBefore.out;
    const ClockRun csv = runClock({"--csv", "--plan", "--at", "2028-01-01", "00:00:05", "624"});
    EXPECT_EQ(csv.exitStatus, 0);
    EXPECT_EQ(csv.out, "clock,minutes_before,phase1_ms,phase2_ms\n2027-12-31 23:59,1,55070,10430\n");
}
