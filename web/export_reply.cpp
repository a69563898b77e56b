// The one reply buffer of the module, and the parts of replies that several exports write.
#include "web/export_reply.h"

#include "clock/clock_text.h"
#include "clock/hit_text.h"
#include "core/names.h"
#include "core/spread.h"
#include "web/json_writer.h"

std::string& replyBuffer()
{
    static std::string reply;
    return reply;
}

const char* failureReply(std::string_view message)
{
    std::string& reply = replyBuffer();
    reply = "{\"ok\":false";
    appendJsonField(reply, "error", message);
    reply += '}';
    return reply.c_str();
}

const char* fieldFailureReply(std::string_view message, std::string_view field)
{
    std::string& reply = replyBuffer();
    reply = "{\"ok\":false";
    appendJsonField(reply, "error", message);
    appendJsonField(reply, "field", field);
    reply += '}';
    return reply.c_str();
}

std::string& okReply()
{
    std::string& reply = replyBuffer();
    reply.clear();
    reply += '{';
    appendJsonFlag(reply, "ok", true);
    return reply;
}

void appendReach(std::string& out, std::string_view key, NearbyReach reach)
{
    appendJsonKey(out, key);
    out += '{';
    appendJsonField(out, "delays", reach.delays);
    appendJsonField(out, "seconds", reach.seconds);
    out += '}';
}

void appendReachOrNull(std::string& out, std::string_view key, const std::optional<NearbyReach>& reach)
{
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
    if (hit && nextCalibration) {
        appendJsonField(out, "hit", hitWords(*hit, plannedDate));
        appendJsonKey(out, "calibration");
        out += '{';
        appendJsonField(out, "frames", nextCalibration->frames);
        appendJsonField(out, "milliseconds", nextCalibration->milliseconds);
        out += '}';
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
    const std::uint32_t pid = row.pid();
    const IvSet ivs = row.ivs();
    appendJsonComma(out);
    out += '{';
    appendJsonField(out, "frame", row.drawFrame);
    appendJsonField(out, "pidFrame", row.pidFrame);
    appendJsonField(out, "pid", formatSeed(pid));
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
    if (ids) {
        appendJsonFlag(out, "shiny", isShiny(pid, ids->trainerId, ids->secretId));
    } else {
        appendJsonNull(out, "shiny");
    }
    out += '}';
}
