// The one reply buffer of the module, and the parts of replies that several exports write.
#include "web/export_reply.h"

#include "clock/hit_text.h"
#include "web/json_writer.h"

std::string& replyBuffer()
{
    static std::string reply;
    return reply;
}

const char* okReply()
{
    return okReply([](std::string&) {});
}

const char* failureReply(std::string_view message)
{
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
        const JsonObject calibration(out, "calibration");
        appendJsonField(out, "frames", nextCalibration->frames);
        appendJsonField(out, "milliseconds", nextCalibration->milliseconds);
    } else {
        appendJsonNull(out, "hit");
        appendJsonNull(out, "calibration");
    }
    appendReachOrNull(out, "wider", wider);
}
