// The way to a target frame, and the answers heard on it, in words and as CSV.
#include "clock/frames_text.h"

#include "clock/check_text.h"
#include "core/number_text.h"

namespace {

// Only a count of exactly 1 takes the singular; 0 takes the plural ("0 calls").
std::string countWords(long long count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "E E E": letters apart, as the listings show checks.
void appendSpaced(std::string& out, std::string_view letters)
{
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i != 0) {
            out += ' ';
        }
        out += letters[i];
    }
}

// "you are at frame 6; 3 calls to go: E E E", with no call to go or past the target as it is.
std::string positionWords(const FrameTarget& target, const HeardFit& fit)
{
    std::string words = "you are at frame " + std::to_string(fit.nextFrame);
    // A negative callsToGo is the frames already gone past the target: next frame 12 and target 9
    // give -3, and so "3 frames past the target, frame 9".
    if (fit.callsToGo < 0) {
        return words + ", " + countWords(-fit.callsToGo, "frame", "frames") + " past the target, frame " +
               std::to_string(target.frame);
    }
    if (fit.callsToGo == 0) {
        return words + "; no call to go: start the encounter";
    }
    std::string answers;
    // The answers still to hear begin at the frame the next call takes and run for the calls to
    // go.
    appendAnswersFrom(answers, target.seed, fit.nextFrame, fit.callsToGo);
    words += "; " + countWords(fit.callsToGo, "call", "calls") + " to go: ";
    appendSpaced(words, answers);
    return words;
}

} // namespace

std::string framesToTargetWords(const FramesToTarget& way)
{
    const FrameTarget& target = way.target;
    // The number of calls is the frames to advance in the J games, where every call has no answer.
    const long long count = static_cast<long long>(way.calls.size());
    std::string words = "To frame " + std::to_string(target.frame) + " of seed " + hex8Text(target.seed) + " (" +
                        gameWords(target.game, target.roamers) + "): ";
    if (target.game == GameKind::methodJ) {
        words += count == 0 ? "advance no frame."
                            : "advance " + countWords(count, "frame", "frames") + "; the game shows no check of " +
                                  (count == 1 ? "it." : "them.");
    } else if (count == 0) {
        words += "make no call to the professor.";
    } else {
        words += count == 1 ? "call the professor once. The answer: " : "call the professor " + std::to_string(count) +
                                                                            " times. The answers: ";
        for (const TargetCall& call : way.calls) {
            // Calls are numbered from 1, so a blank comes before every answer but the first: "P P
            // E".
            if (call.call != 1) {
                words += ' ';
            }
            // The answers are set only in the K games, and this branch is reached only then; a
            // missing answer would print as a blank.
            words += call.answer.value_or(' ');
        }
        words += '.';
    }
    return words + " Then start the encounter: its draw begins at frame " + std::to_string(target.frame) + ".";
}

std::string_view otherFramesWords(GameKind game)
{
    // Only the K games can be confirmed by the answers; the J games show no check of their frames.
    return game == GameKind::methodK ? "Other things take frames too, a person walking on the screen or the loading of"
                                       " some places: stand where nothing moves, and confirm by the answers."
                                     : "Other things take frames too, a person walking on the screen or the loading of"
                                       " some places: stand where nothing moves.";
}

std::string missSpreadsWords(const FrameSpan& frames)
{
    return "The spreads at frames " + std::to_string(frames.first) + " to " + std::to_string(frames.last) +
           " by the J draw, to judge a miss afterwards:";
}

std::string heardWords(const FrameTarget& target, const HeardFits& fits, int heardCount)
{
    const std::string heard = countWords(heardCount, "answer", "answers") + " heard";
    // The range of start frames searched, from the first frame a call can take after Continue to
    // lastHeardStartFrame; it is named only when the answers are not as counted.
    const std::string starts = " from " + std::to_string(firstTargetFrame(target.game, target.roamers)) + " to " +
                               std::to_string(lastHeardStartFrame);
    // As counted, fits holds exactly the one position, so front() is that fit, and the sentence is
    // whole.
    if (fits.asCounted) {
        return heard + ", " + heardFitWords(target, fits.fits.front()) + ".";
    }
    if (fits.fits.empty()) {
        return "No start frame" + starts + " gives the " + heard + ": check the letters and the roamers.";
    }
    // This form ends with a colon because each fit follows in heardFitWords.
    return "The " + heard + " are not the first as counted; " + (heardCount == 1 ? "it fits " : "they fit ") +
           countWords(static_cast<long long>(fits.fits.size()), "start frame", "start frames") + starts +
           (fits.fits.size() == 1 ? ":" : ", nearest the count first:");
}

std::string heardFitWords(const FrameTarget& target, const HeardFit& fit)
{
    // The frames lost before the first heard call: in the K games with 0 roamers the count starts
    // at frame 1, so a fit from frame 3 gives 2 frames more than counted.
    const int more = fit.firstFrame - firstTargetFrame(target.game, target.roamers);
    if (more == 0) {
        return "as counted: " + positionWords(target, fit);
    }
    return "from frame " + std::to_string(fit.firstFrame) + ": " +
           countWords(more, "frame more than counted was taken", "frames more than counted were taken") + "; " +
           positionWords(target, fit);
}

std::string heardApartWords(const HeardFits& fits)
{
    // With no fit or one fit, nothing needs telling apart, so the sentence is empty.
    if (fits.fits.size() < 2) {
        return {};
    }
    if (!fits.moreAnswers) {
        // No optional count means even maxCheckCount answers in all leave two fits alike.
        return "Even " + std::to_string(maxCheckCount) + " answers in all do not tell them all apart.";
    }
    return countWords(*fits.moreAnswers, "more answer tells", "more answers tell") + " them apart.";
}

std::string targetCallsCsv(const FramesToTarget& way)
{
    std::string text(targetCallsCsvHeader);
    // About 12 bytes are reserved per line: three short numbers, two commas and a line feed.
    text.reserve(text.size() + way.calls.size() * 12);
    for (const TargetCall& call : way.calls) {
        text += std::to_string(call.call);
        text += ',';
        text += std::to_string(call.frame);
        text += ',';
        // In the J games no call has an answer, so the third column stays empty.
        if (call.answer) {
            text += *call.answer;
        }
        text += '\n';
    }
    return text;
}

std::string heardFitsCsv(const HeardFits& fits)
{
    std::string text(heardFitsCsvHeader);
    for (const HeardFit& fit : fits.fits) {
        text += std::to_string(fit.firstFrame) + ',' + std::to_string(fit.lastFrame) + ',' +
                std::to_string(fit.nextFrame) + ',' + std::to_string(fit.callsToGo) + '\n';
    }
    return text;
}
