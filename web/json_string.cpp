// Text as a JSON string.
#include "web/json_string.h"

#include <cstdio>

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        // Unsigned so UTF-8 bytes of 0x80 and up stay above 0x20 and go through as they are,
        // rather than comparing as negative.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}
