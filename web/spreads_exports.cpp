// A seed's own spreads for the page: the first frames of the seed hit, by the method of the game,
// with the search's criteria as an optional filter, the same functions as tarvex-time --spreads.
// Values go in as typed and are read by the one argument check of each; a refused one gives
// {"ok":false,"error":...} with tarvex-time's reason. The reply is the one reply buffer, as JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/clock_arguments.h"
#include "clock/clock_text.h"
#include "clock/spread_arguments.h"
#include "core/number_text.h"
#include "core/spread.h"
#include "results/seed_spreads.h"
#include "web/export_reply.h"
#include "web/json_writer.h"
#include "web/web_search.h"

namespace {

// "" or "1": Method 1; "j" or "k", either case: that game's draw.
std::optional<SpreadMethod> methodOf(std::string_view text)
{
    if (text.empty() || text == "1") {
        return SpreadMethod::methodOne;
    }
    const Checked<GameKind> game = checkGame(text);
    if (!game.value) {
        return std::nullopt;
    }
    return *game.value == GameKind::methodJ ? SpreadMethod::methodJ : SpreadMethod::methodK;
}

} // namespace

// The spreads of the seed (8 hexadecimal digits) at its frames 1..frames (1..10000): by Method 1
// for the game "" or "1", by the Method J or K draw for "j" or "k", with a lead's synch for a
// nature's name in `synchText` ("" for none; J and K only). With `answers` (the form's answers,
// one a line, as the search reads them) only the spreads that pass the search's own tests of those
// criteria, and a shiny flag for their IDs when they ask for shiny spreads (null otherwise):
// {"ok":true,"seed":...,"method":"1"|"j"|"k","filtered":...,"rows":[{"frame","pidFrame","pid",
// "nature","ability","hp","atk","def","spa","spd","spe","hpType","hpPower","shiny"}]}.
TARVEX_EXPORT const char* tarvex_seed_spreads(const char* seedText, const char* gameText, const char* synchText,
                                              const char* framesText, const char* answers)
{
    const Checked<std::uint32_t> seed = checkSeed(seedText);
    if (!seed.value) {
        return failureReply(seed.reason);
    }
    const std::optional<SpreadMethod> method = methodOf(gameText);
    if (!method) {
        return failureReply(checkGame(gameText).reason);
    }
    const Checked<std::uint32_t> frames = checkSpreadFrames(framesText);
    if (!frames.value) {
        return failureReply(frames.reason);
    }
    SeedSpreadsRequest request{*seed.value, *method, withoutSynch, *frames.value, std::nullopt};
    if (std::string_view(synchText).empty() == false) {
        if (*method == SpreadMethod::methodOne) {
            return failureReply("a synch goes with the Method J or K draw: Method 1 has no synch");
        }
        const Checked<int> synch = checkNatureName(synchText);
        if (!synch.value) {
            return failureReply(synch.reason);
        }
        request.synchNature = *synch.value;
    }
    std::optional<TrainerIds> ids;
    if (std::string_view(answers).empty() == false) {
        WebSearch read;
        if (!readWebAnswers(read, answers)) {
            return failureReply("the answers do not make one pass of the dialogue");
        }
        const SearchCriteria& criteria = read.compiled.criteria;
        request.filter = criteria;
        if (criteria.shiny) {
            ids = TrainerIds{criteria.trainerId, criteria.secretId};
        }
    }
    const std::vector<FrameSpread> rows = seedSpreads(request);
    return okReply([&](std::string& reply) {
        appendJsonField(reply, "seed", hex8Text(request.seed));
        appendJsonField(reply, "method", *method == SpreadMethod::methodOne ? "1" : *method == SpreadMethod::methodJ ? "j" : "k");
        appendJsonFlag(reply, "filtered", request.filter.has_value());
        const JsonArray rowArray(reply, "rows");
        for (const FrameSpread& row : rows) {
            appendSpreadJson(reply, row, ids);
        }
    });
}
