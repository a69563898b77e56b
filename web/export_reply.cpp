// The one reply buffer of the module, and the parts of replies that several exports write.
#include "web/export_reply.h"

#include "clock/hit_text.h"
#include "core/names.h"
#include "core/number_text.h"
#include "core/spread.h"
#include "web/json_writer.h"

// A function-local static: one string made on first use and kept for the whole run, cleared and
// refilled by every reply, so each returned pointer stays good only until the next reply.
std::string& replyBuffer()
{
    static std::string reply;
    return reply;
}

const char* okReply()
{
    // An empty set of fields leaves okReply writing only the ok flag.
    return okReply([](std::string&) {});
}

const char* failureReply(std::string_view message)
{
    // The lambda captures `message` by reference and runs inside objectReply before that returns,
    // so the view only has to outlive this call.
    return objectReply([&](std::string& reply) {
        appendJsonFlag(reply, "ok", false);
        appendJsonField(reply, "error", message);
    });
}

const char* failureReply(std::string_view message, std::string_view field)
{
    return objectReply([&](std::string& reply) {
        appendJsonFlag(reply, "ok", false);
        appendJsonField(reply, "error", message);
        appendJsonField(reply, "field", field);
    });
}

void appendReach(std::string& out, std::string_view key, NearbyReach reach)
{
    const JsonObject object(out, key);
    appendJsonField(out, "delays", reach.delays);
    appendJsonField(out, "seconds", reach.seconds);
}

void appendReachOrNull(std::string& out, std::string_view key, const std::optional<NearbyReach>& reach)
{
    // The key is written either way, so the reply always carries it: an object when a reach is
    // given, null when not.
    if (reach) {
        appendReach(out, key, *reach);
    } else {
        appendJsonNull(out, key);
    }
}

void appendHitAndWider(std::string& out, const std::optional<NearbySeed>& hit,
                       const std::optional<Calibration>& nextCalibration, const std::optional<NearbyReach>& wider,
                       const ClockDate& plannedDate)
{
    // Hit and calibration come as a pair: if either is missing, both are written null. The
    // calibration object is scoped to this branch, so it closes before "planned" is written.
    if (hit && nextCalibration) {
        appendJsonField(out, "hit", hitWords(*hit, plannedDate));
        const JsonObject calibration(out, "calibration");
        appendJsonField(out, "frames", nextCalibration->frames);
        appendJsonField(out, "milliseconds", nextCalibration->milliseconds);
    } else {
        appendJsonNull(out, "hit");
        appendJsonNull(out, "calibration");
    }
    if (const std::optional<std::string> planned = plannedHitWords(hit)) {
        appendJsonField(out, "planned", *planned);
    } else {
        appendJsonNull(out, "planned");
    }
    appendReachOrNull(out, "wider", wider);
}

void appendSpreadJson(std::string& out, const FrameSpread& row, const std::optional<TrainerIds>& ids)
{
    // The PID and IVs are derived once and reused for nature, ability, hidden power and the shiny
    // check.
    const std::uint32_t pid = row.pid();
    const IvSet ivs = row.ivs();
    const JsonObject object(out);
    appendJsonField(out, "frame", row.drawFrame);
    appendJsonField(out, "pidFrame", row.pidFrame);
    appendJsonField(out, "pid", hex8Text(pid));
    appendJsonField(out, "nature", natureNames[natureIndex(pid)]);
    appendJsonField(out, "ability", abilityBit(pid));
    appendJsonField(out, "hp", ivs.hp);
    appendJsonField(out, "atk", ivs.attack);
    appendJsonField(out, "def", ivs.defense);
    appendJsonField(out, "spa", ivs.specialAttack);
    appendJsonField(out, "spd", ivs.specialDefense);
    appendJsonField(out, "spe", ivs.speed);
    appendJsonField(out, "hpType", hiddenPowerTypeNames[hiddenPowerType(ivs)]);
    appendJsonField(out, "hpPower", hiddenPowerPower(ivs));
    // Without the IDs shininess cannot be judged, so null is written rather than false.
    if (ids) {
        appendJsonFlag(out, "shiny", isShiny(pid, ids->trainerId, ids->secretId));
    } else {
        appendJsonNull(out, "shiny");
    }
}
