// JSON written onto the end of a string, as the module writes every reply: keys and items with
// the comma rule kept in one place, and values of each kind. Objects and arrays are opened and
// closed with their brackets; strings go through the one escaper (json_string.h).
#pragma once

#include <string>
#include <string_view>

#include "web/json_string.h"

// Before an object's key or an array's item: a comma, unless it is the first one (the text so far
// ends in the '{' or '[' that opens its object or array, or is empty).
void appendJsonComma(std::string& out);

// "key": after the comma rule, for the value that follows.
void appendJsonKey(std::string& out, std::string_view key);

// "key":value, each after the comma rule.
void appendJsonField(std::string& out, std::string_view key, long long value);
void appendJsonField(std::string& out, std::string_view key, std::string_view text);
void appendJsonFlag(std::string& out, std::string_view key, bool value);
void appendJsonNull(std::string& out, std::string_view key);

// An array of strings: ["a","b"].
template <typename Texts>
void appendJsonStrings(std::string& out, const Texts& texts)
{
    out += '[';
    for (const auto& text : texts) {
        appendJsonComma(out);
        appendJsonString(out, text);
    }
    out += ']';
}
