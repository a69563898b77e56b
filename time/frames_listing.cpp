// The way to a frame of a seed, and where the answers heard on it put the player, as tarvex-time
// lists them.
#include "time/frames_listing.h"

#include <string>

#include "clock/clock_text.h"
#include "clock/frames_text.h"
#include "clock/frames_to_target.h"
#include "results/seed_spreads.h"
#include "time/spreads_listing.h"

namespace {

// The J games' spreads around the target, by the J draw with the lead's synch, as the spreads'
// table shows them.
void appendMissSpreads(std::string& text, std::uint32_t seed, const FrameSpan& frames, int synchNature)
{
    appendWrapped(text, missSpreadsWords(frames));
    SpreadsOptions options;
    options.frames = static_cast<std::uint32_t>(frames.last);
    options.method = SpreadMethod::methodJ;
    options.synchNature = synchNature;
    if (synchNature != withoutSynch) {
        std::string method = "(";
        method += spreadsMethodWords(options);
        method += ')';
        appendWrapped(text, method);
    }
    SeedSpreadsRequest request = spreadsRequest(seed, options);
    request.firstFrame = static_cast<std::uint32_t>(frames.first);
    appendSpreadsTable(text, options, seedSpreads(request));
}

// What the answers heard say: the sentence, each fit but the one as counted (which the sentence
// holds), and how many more answers tell them apart.
std::string heardReport(const FrameTarget& target, const HeardFits& fits, int heardCount)
{
    std::string text;
    appendWrapped(text, heardWords(target, fits, heardCount));
    if (fits.asCounted) {
        return text;
    }
    for (const HeardFit& fit : fits.fits) {
        appendWrappedItem(text, "  - ", heardFitWords(target, fit));
    }
    if (const std::string apart = heardApartWords(fits); !apart.empty()) {
        appendWrapped(text, apart);
    }
    return text;
}

// The readable way, or the answers heard on it: its text and whether it found where the player is.
TimeListing framesReport(std::uint32_t seed, const FramesOptions& options)
{
    const FrameTarget target = frameTargetOf(seed, options);
    if (options.heard) {
        const HeardFits fits = heardFits(target, options.heard->letters);
        return TimeListing{fits.fits.empty() ? nothingListedStatus : listedStatus,
                           heardReport(target, fits, static_cast<int>(options.heard->letters.size())), {}};
    }
    const FramesToTarget way = framesToTarget(target);
    std::string text;
    appendWrapped(text, framesToTargetWords(way));
    appendWrapped(text, otherFramesWords(target.game));
    if (way.missSpreads) {
        appendMissSpreads(text, seed, *way.missSpreads, options.synchNature);
    }
    return TimeListing{listedStatus, std::move(text), {}};
}

} // namespace

FrameTarget frameTargetOf(std::uint32_t seed, const FramesOptions& options)
{
    return FrameTarget{seed, options.game, options.roamers, options.frame};
}

std::string_view framesCsvHeader(const FramesOptions& options)
{
    return options.heard ? heardFitsCsvHeader : targetCallsCsvHeader;
}

TimeListing listFrames(std::uint32_t seed, const FramesOptions& options, bool csv)
{
    if (!csv) {
        return framesReport(seed, options);
    }
    const FrameTarget target = frameTargetOf(seed, options);
    if (!options.heard) {
        return TimeListing{listedStatus, targetCallsCsv(framesToTarget(target)), {}};
    }
    const HeardFits fits = heardFits(target, options.heard->letters);
    if (fits.fits.empty()) {
        return TimeListing{nothingListedStatus, heardFitsCsv(fits),
                           "no start frame from " + std::to_string(firstTargetFrame(target.game, target.roamers)) +
                               " to " + std::to_string(lastHeardStartFrame) + " gives the answers heard"};
    }
    return TimeListing{listedStatus, heardFitsCsv(fits), {}};
}

void appendFrames(TimeListing& listed, std::uint32_t seed, const FramesOptions& options)
{
    const TimeListing way = framesReport(seed, options);
    listed.out += way.out;
    if (way.status != listedStatus) {
        listed.status = way.status;
    }
}
