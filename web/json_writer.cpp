// The comma rule, the fields and the scopes of the module's JSON.
#include "web/json_writer.h"

void appendJsonComma(std::string& out)
{
    // The last character decides: after {"a":1, or after an inner scope's closing } or ], a comma
    // follows; after an opening { or [, or on empty text, none does.
    if (!out.empty() && out.back() != '{' && out.back() != '[') {
        out += ',';
    }
}

void appendJsonKey(std::string& out, std::string_view key)
{
    appendJsonComma(out);
    appendJsonString(out, key);
    out += ':';
}

void appendJsonField(std::string& out, std::string_view key, long long value)
{
    appendJsonKey(out, key);
    out += std::to_string(value);
}

void appendJsonField(std::string& out, std::string_view key, std::string_view text)
{
    appendJsonKey(out, key);
    appendJsonString(out, text);
}

void appendJsonFlag(std::string& out, std::string_view key, bool value)
{
    appendJsonKey(out, key);
    out += value ? "true" : "false";
}

void appendJsonNull(std::string& out, std::string_view key)
{
    appendJsonKey(out, key);
    out += "null";
}

JsonScope::JsonScope(std::string& out, char open, char close) : out_(out), close_(close)
{
    // Without a key, this scope is an array item or the whole text, so it applies the comma rule
    // itself.
    appendJsonComma(out);
    out += open;
}

JsonScope::JsonScope(std::string& out, std::string_view key, char open, char close) : out_(out), close_(close)
{
    // appendJsonKey has already applied the comma rule before the key, so none goes before the
    // bracket.
    appendJsonKey(out, key);
    out += open;
}
