// What tarvex-time prints for a planned moment and delay: its seed, the nearby seeds, what fits a
// saw, and the timer's plan, each readable (within 80 columns) or as CSV. Lines end with a
// plain line feed. The moment isClockTime and the delay is 0..lastDelayOf(its year).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/game_checks.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"
#include "clock/try_outcome.h"

// Each readable form is appended to `out` in place: the largest table runs to megabytes, which a
// copy per layer would move again.

// "2027-01-21 05:57:57 with delay 624 gives seed 8705028b."
void appendMomentLine(std::string& out, const ClockTime& moment, std::uint16_t delay);

// "within 5 delays and 1 second of the plan".
std::string reachWords(NearbyReach reach);

// What the columns of a table of nearby seeds mean, on the line above its labels.
inline constexpr std::string_view nearbyTableKey =
    "(d and s: the delays and seconds, hit minus planned; > marks the plan)";
// The labels over a row's start, and the start itself: the planned row's mark, the offsets, the
// moment, the delay and the seed, 49 columns; what follows (checks, IDs) is the caller's.
void appendNearbyLabels(std::string& out);
void appendNearbyRowStart(std::string& out, const NearbySeed& row);

// The rows as a table: their offsets, moments, delays, seeds and requested checks, the planned
// row marked with '>'. The checks stand in the row when it stays within 80 columns, and on lines
// of their own below it otherwise.
void appendNearbyTable(std::string& out, const std::vector<NearbySeed>& rows, const CheckRequest& checks);

// "33 seeds lie within 5 delays and 1 second of the plan.", the key to the table, the table.
void appendNearbyReport(std::string& out, const std::vector<NearbySeed>& rows, NearbyReach reach,
                        const CheckRequest& checks);

// The header, then one line per row: seed,date,time,delay,delay_offset,second_offset,calls,tosses.
inline constexpr std::string_view nearbyCsvHeader = "seed,date,time,delay,delay_offset,second_offset,calls,tosses\n";
std::string nearbyCsv(const std::vector<NearbySeed>& rows, const CheckRequest& checks);
// A nearby row's first CSV fields, seed,date,time,delay,delay_offset,second_offset, without the
// line end: what every nearby CSV starts its rows with, whatever columns follow.
void appendNearbyCsvStart(std::string& out, const NearbySeed& row);

// The outcome of a try in words: how many of the nearby seeds fit the saw and which; then, for one
// fit, the correction and the calibration for the next plan; for several, how many more checks
// tell them apart; for none, the wider reach to try, or that there is none.
void appendSawReport(std::string& out, const TryOutcome& outcome, const SawChecks& saw, const ClockDate& plannedDate);

// Where a plan's calibration comes from: as given, the saw's advice for the next try (its one
// fit), or as given because the saw had no one fit to advise from.
enum class PlanCalibration { given, sawsAdvice, unchangedBySaw };

// The clock to set, the two phases and what ends each; after a saw, where the calibration came
// from: "calibrated by -2 frames and 1000 ms, the saw's advice", or a line that the saw changed
// nothing.
void appendPlanReport(std::string& out, const TimerPlan& plan, const ClockTime& planned, Calibration calibration,
                      PlanCalibration from = PlanCalibration::given);

// "clock,minutes_before,phase1_ms,phase2_ms", then the plan's line, the clock as YYYY-MM-DD HH:MM.
inline constexpr std::string_view planCsvHeader = "clock,minutes_before,phase1_ms,phase2_ms\n";
std::string planCsv(const TimerPlan& plan);
