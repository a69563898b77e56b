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
