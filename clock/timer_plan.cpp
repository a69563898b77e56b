// The two phases of a try, in whole milliseconds, and the calibration that corrects the next.
#include "clock/timer_plan.h"

#include <string>

#include "clock/clock_text.h"

namespace {

constexpr std::int64_t msPerSecond = 1000;
constexpr std::int64_t msPerMinute = 60 * msPerSecond;

// numerator / denominator rounded to the nearest, halves up; both positive.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    return (2 * numerator + denominator) / (2 * denominator);
}

} // namespace

Checked<TimerPlan> timerPlan(const ClockTime& planned, int delay, Calibration calibration, int minimumFirstMs)
{
    const std::int64_t frames = static_cast<std::int64_t>(delay) - calibration.frames;
    if (frames <= 0) {
        return refused<TimerPlan>("delay " + std::to_string(delay) + " less the calibration's " +
                                  std::to_string(calibration.frames) + " frames leaves no delay to time");
    }
    TimerPlan plan;
    plan.phase2Ms = roundedQuotient(frames * msPerSecond * consoleFrameRateDenominator, consoleFrameRateNumerator);
    // The press aims at the middle of the planned second, counted from second 0 of its minute.
    const std::int64_t aimInMinute = planned.second * msPerSecond + msPerSecond / 2 - calibration.milliseconds;
    const std::int64_t shortBy = minimumFirstMs - (aimInMinute - plan.phase2Ms);
    plan.minutesBefore = shortBy > 0 ? static_cast<int>((shortBy + msPerMinute - 1) / msPerMinute) : 0;
    plan.phase1Ms = plan.minutesBefore * msPerMinute + aimInMinute - plan.phase2Ms;

    ClockTime minute = planned;
    minute.second = 0;
    const std::optional<ClockTime> clock = shiftedMoment(minute, -60 * plan.minutesBefore);
    if (!clock) {
        std::string reason = "the clock would be set ";
        reason += std::to_string(plan.minutesBefore);
        reason += plan.minutesBefore == 1 ? " minute before " : " minutes before ";
        appendClockMinute(reason, minute);
        reason += ", before the first clock year, ";
        reason += std::to_string(firstClockYear);
        return refused<TimerPlan>(std::move(reason));
    }
    plan.clock = *clock;
    return Checked<TimerPlan>{plan, {}};
}

Calibration calibrationAfter(Calibration old, int delayOffset, int secondOffset)
{
    return Calibration{old.frames + delayOffset, old.milliseconds + secondOffset * static_cast<int>(msPerSecond)};
}
