// The one reply buffer of the module, and the parts of replies that several exports write.
#include "web/export_reply.h"

#include "clock/hit_text.h"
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
    appendReachOrNull(out, "wider", wider);
}
