// The words of a hit: how far from the plan the seed seen was, and where.
#include "clock/hit_text.h"

#include "checks/trainer_ids.h"
#include "clock/clock_text.h"
#include "core/number_text.h"

namespace {

// The sign chooses early or late, and the size chooses the singular: -2 with "delay" gives "2
// delays early", 1 gives "1 second late", and 0 writes the none text alone.
void appendOffset(std::string& out, int offset, const char* one, const char* many, const char* none)
{
    if (offset == 0) {
        out += none;
        return;
    }
    const int size = offset < 0 ? -offset : offset;
    out += std::to_string(size);
    out += ' ';
    out += size == 1 ? one : many;
    out += offset < 0 ? " early" : " late";
}

} // namespace

std::string offsetWords(const NearbySeed& fit)
{
    std::string words;
    appendOffset(words, fit.delayOffset, "delay", "delays", "on the delay");
    words += ", ";
    appendOffset(words, fit.secondOffset, "second", "seconds", "on the second");
    return words;
}

std::string hitWords(const NearbySeed& fit, const ClockDate& plannedDate)
{
    std::string words = "You hit delay ";
    words += std::to_string(fit.delay);
    words += " at ";
    // The date is written only when the hit fell on a different date from the plan; otherwise the
    // time of day stands alone.
    if (fit.moment.date != plannedDate) {
        appendDate(words, fit.moment.date);
        words += ' ';
    }
    appendTimeOfDay(words, fit.moment);
    words += ": ";
    words += offsetWords(fit);
    return words;
}

std::optional<std::string> plannedHitWords(const std::optional<NearbySeed>& hit)
{
    // Words are given only when there is a hit and isPlanned holds for it.
    if (!hit || !isPlanned(*hit)) {
        return std::nullopt;
    }
    return "You hit the seed you planned: " + hex8Text(hit->seed) + ".";
}

std::optional<std::string> idsWonWords(const std::optional<NearbySeed>& hit)
{
    // The IDs are said only when the planned seed was hit. newGameIds then gives them from the
    // hit's seed.
    if (!plannedHitWords(hit)) {
        return std::nullopt;
    }
    const TrainerIds ids = newGameIds(hit->seed);
    return "Trainer ID " + std::to_string(ids.trainerId) + " and secret ID " + std::to_string(ids.secretId) + " are yours.";
}
