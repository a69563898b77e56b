// A seed's frames walked once, each decoded as the search decodes a window.
#include "results/seed_spreads.h"

#include <algorithm>

#include "core/filters.h"
#include "core/generator.h"
#include "core/names.h"
#include "core/number_text.h"
#include "core/spread.h"

namespace {

// Steps the generator once per frame from the seed and decodes only frames firstFrame..frames, so
// frame f is always decoded from the seed advanced f times; with firstFrame 3, frames 1 and 2 are
// stepped silently and frame 3 decodes the third state.
template <typename SpreadAt>
std::vector<FrameSpread> walkFrames(const SeedSpreadsRequest& request, SpreadAt spreadAt)
{
    std::vector<FrameSpread> rows;
    // A firstFrame of 0 counts as 1.
    const std::uint32_t first = std::max<std::uint32_t>(request.firstFrame, 1);
    // With a filter the row count is unknown, and with first past frames the subtraction would
    // wrap, so both reserve only 64; frames 10 from first 3 reserves 8.
    rows.reserve(request.filter || first > request.frames ? 64 : request.frames - first + 1);
    std::uint32_t state = request.seed;
    for (std::uint32_t frame = 1; frame < first; ++frame) {
        state = lcgNext(state);
    }
    for (std::uint32_t frame = first; frame <= request.frames; ++frame) {
        state = lcgNext(state);
        const FrameSpread spread = spreadAt(state, frame);
        // A frame that fails the filter is dropped, but the state has already advanced, so later
        // frames keep their numbers.
        if (!request.filter || passesLiteralTests(*request.filter, spread.window)) {
            rows.push_back(spread);
        }
    }
    return rows;
}

} // namespace

std::vector<FrameSpread> seedSpreads(const SeedSpreadsRequest& request)
{
    if (request.method == SpreadMethod::methodOne) {
        return walkFrames(request, methodOneSpread);
    }
    // Every method but Method 1 is a draw, and anything not Method J draws as Method K.
    const DrawMethod draw = request.method == SpreadMethod::methodJ ? DrawMethod::methodJ : DrawMethod::methodK;
    return walkFrames(request, [&](std::uint32_t state, std::uint32_t frame) {
        return drawSpread(draw, state, frame, request.synchNature);
    });
}

std::string_view seedSpreadsCsvHeader(SpreadMethod method)
{
    return method == SpreadMethod::methodOne ? methodOneSpreadsCsvHeader : drawnSpreadsCsvHeader;
}

void appendSeedSpreadCsv(std::string& out, std::uint32_t seed, SpreadMethod method, const FrameSpread& spread,
                         const std::optional<TrainerIds>& ids)
{
    const std::uint32_t pid = spread.pid();
    const IvSet ivs = spread.ivs();
    appendHex8(out, seed);
    out += ',';
    appendNumber(out, spread.drawFrame);
    // Only drawn rows carry pid_frame, matching drawnSpreadsCsvHeader's extra column.
    if (method != SpreadMethod::methodOne) {
        out += ',';
        appendNumber(out, spread.pidFrame);
    }
    out += ',';
    appendHex8(out, pid);
    out += ',';
    out += natureNames[natureIndex(pid)];
    out += ',';
    appendNumber(out, abilityBit(pid));
    for (const std::uint16_t iv : {ivs.hp, ivs.attack, ivs.defense, ivs.specialAttack, ivs.specialDefense, ivs.speed}) {
        out += ',';
        appendNumber(out, iv);
    }
    out += ',';
    out += hiddenPowerTypeNames[hiddenPowerType(ivs)];
    out += ',';
    appendNumber(out, hiddenPowerPower(ivs));
    out += ',';
    // Without IDs the shiny field is left empty after its comma, so the row keeps every column.
    if (ids) {
        out += isShiny(pid, ids->trainerId, ids->secretId) ? '1' : '0';
    }
    out += '\n';
}
