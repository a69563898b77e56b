// The one reply buffer of the module.
#include "web/export_reply.h"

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
