// The frames after the seed, for the page's "To the frame": the calls to a target frame with their
// answers (or the J games' frames to advance, with the spreads that tell a miss), and where the
// answers heard on the way put the player; the same library functions and words as tarvex-time's.
// Every value goes in as typed and is read by the clock's one argument check; a refused one gives
// {"ok":false,"error":...,"field":...}, the field one of "seed", "game", "roamers", "frame",
// "synch" and "heard". Each reply is the one reply buffer (export_reply.h), as JSON.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clock/clock_arguments.h"
#include "clock/frames_text.h"
#include "clock/frames_to_target.h"
#include "clock/spread_arguments.h"
#include "core/method_draws.h"
#include "core/number_text.h"
#include "results/seed_spreads.h"
#include "web/export_reply.h"
#include "web/json_writer.h"

namespace {

struct ReadTarget {
    FrameTarget target;
    std::string error, field;  // empty when every value holds
};

// The target's values as typed: the seed, the game ("" for k), the roamers ("" for none) and the
// frame; the first refused named by its field.
ReadTarget readTarget(std::string_view seedText, std::string_view gameText, std::string_view roamersText,
                      std::string_view frameText)
{
    ReadTarget read;
    const auto refuse = [&](const std::string& reason, const char* field) {
        read.error = reason;
        read.field = field;
        return read;
    };
    const Checked<std::uint32_t> seed = checkSeed(seedText);
    if (!seed.value) {
        return refuse(seed.reason, "seed");
    }
    read.target.seed = *seed.value;
    if (!gameText.empty()) {
        const Checked<GameKind> game = checkGame(gameText);
        if (!game.value) {
            return refuse(game.reason, "game");
        }
        read.target.game = *game.value;
    }
    if (!roamersText.empty()) {
        const Checked<int> roamers = checkRoamers(roamersText);
        if (!roamers.value) {
            return refuse(roamers.reason, "roamers");
        }
        read.target.roamers = *roamers.value;
    }
    const Checked<int> frame = checkTargetFrame(frameText, read.target.game, read.target.roamers);
    if (!frame.value) {
        return refuse(frame.reason, "frame");
    }
    read.target.frame = *frame.value;
    return read;
}

// "seed", "game", "roamers" and "frame" of the target, as read.
void appendTargetFields(std::string& out, const FrameTarget& target)
{
    appendJsonField(out, "seed", hex8Text(target.seed));
    appendJsonField(out, "game", gameCode(target.game));
    appendJsonField(out, "roamers", target.roamers);
    appendJsonField(out, "frame", target.frame);
}

} // namespace

// The way to the target frame of the seed (frame from the roamers' frames + 1 to 10000), with the
// synch nature of a lead ("" for none) for the J games' spreads around it: {"ok":true,"seed",
// "game","roamers","frame","words","otherFrames","calls":[{"call","frame","answer"}],"miss"},
// "answer" "E", "K" or "P" (null in the J games), "miss" null in the K games and in the J games
// {"first","last","words","rows":[spreads of those frames by the J draw, as tarvex_seed_spreads
// gives them, "shiny" null]}.
TARVEX_EXPORT const char* tarvex_frames_to_target(const char* seedText, const char* gameText, const char* roamersText,
                                                  const char* frameText, const char* synchText)
{
    const ReadTarget read = readTarget(seedText, gameText, roamersText, frameText);
    if (!read.error.empty()) {
        return failureReply(read.error, read.field);
    }
    int synchNature = withoutSynch;
    if (!std::string_view(synchText).empty()) {
        const Checked<int> synch = checkNatureName(synchText);
        if (!synch.value) {
            return failureReply(synch.reason, "synch");
        }
        synchNature = *synch.value;
    }
    const FramesToTarget way = framesToTarget(read.target);
    return okReply([&](std::string& reply) {
        appendTargetFields(reply, read.target);
        appendJsonField(reply, "words", framesToTargetWords(way));
        appendJsonField(reply, "otherFrames", otherFramesWords(read.target.game));
        {
            const JsonArray calls(reply, "calls");
            for (const TargetCall& call : way.calls) {
                const JsonObject item(reply);
                appendJsonField(reply, "call", call.call);
                appendJsonField(reply, "frame", call.frame);
                if (call.answer) {
                    appendJsonField(reply, "answer", std::string_view(&*call.answer, 1));
                } else {
                    appendJsonNull(reply, "answer");
                }
            }
        }
        if (!way.missSpreads) {
            appendJsonNull(reply, "miss");
            return;
        }
        const FrameSpan& frames = *way.missSpreads;
        const JsonObject miss(reply, "miss");
        appendJsonField(reply, "first", frames.first);
        appendJsonField(reply, "last", frames.last);
        appendJsonField(reply, "words", missSpreadsWords(frames));
        const JsonArray rows(reply, "rows");
        SeedSpreadsRequest request{read.target.seed, SpreadMethod::methodJ, synchNature,
                                   static_cast<std::uint32_t>(frames.last), std::nullopt};
        request.firstFrame = static_cast<std::uint32_t>(frames.first);
        for (const FrameSpread& row : seedSpreads(request)) {
            appendSpreadJson(reply, row, std::nullopt);
        }
    });
}

// Where the answers heard since Continue (E, K and P, spaces and commas ignored) put the player on
// the way to the target, as tarvex_frames_to_target reads it (the K games only): {"ok":true,
// "seed","game","roamers","frame","heard","asCounted","words","fits":[{"firstFrame","lastFrame",
// "nextFrame","callsToGo","answersToGo","words"}],"moreAnswers","apartWords"}: the one fit of the
// first calls when "asCounted", else every start frame up to 1000 that fits, nearest the count
// first (none: "fits" empty and "words" says so); "callsToGo" negative past the target,
// "answersToGo" the answers of those calls ("" for none); "moreAnswers" the answers that tell two
// fits or more apart (null otherwise, or when even 100 in all do not), "apartWords" its words
// ("" for fewer than two fits).
TARVEX_EXPORT const char* tarvex_frames_heard(const char* seedText, const char* gameText, const char* roamersText,
                                              const char* frameText, const char* heardText)
{
    const ReadTarget read = readTarget(seedText, gameText, roamersText, frameText);
    if (!read.error.empty()) {
        return failureReply(read.error, read.field);
    }
    const Checked<SawChecks> heard = checkHeard(heardText, read.target.game);
    if (!heard.value) {
        return failureReply(heard.reason, "heard");
    }
    const std::string& letters = heard.value->letters;
    const HeardFits fits = heardFits(read.target, letters);
    return okReply([&](std::string& reply) {
        appendTargetFields(reply, read.target);
        appendJsonField(reply, "heard", letters);
        appendJsonFlag(reply, "asCounted", fits.asCounted);
        appendJsonField(reply, "words", heardWords(read.target, fits, static_cast<int>(letters.size())));
        {
            const JsonArray fitArray(reply, "fits");
            std::string answers;
            for (const HeardFit& fit : fits.fits) {
                const JsonObject item(reply);
                appendJsonField(reply, "firstFrame", fit.firstFrame);
                appendJsonField(reply, "lastFrame", fit.lastFrame);
                appendJsonField(reply, "nextFrame", fit.nextFrame);
                appendJsonField(reply, "callsToGo", fit.callsToGo);
                answers.clear();
                appendAnswersFrom(answers, read.target.seed, fit.nextFrame, std::max(fit.callsToGo, 0));
                appendJsonField(reply, "answersToGo", answers);
                appendJsonField(reply, "words", heardFitWords(read.target, fit));
            }
        }
        if (fits.moreAnswers) {
            appendJsonField(reply, "moreAnswers", *fits.moreAnswers);
        } else {
            appendJsonNull(reply, "moreAnswers");
        }
        appendJsonField(reply, "apartWords", heardApartWords(fits));
    });
}
