// JSON written onto the end of a string, as the module writes every reply: keys and items with
// the comma rule kept in one place, values of each kind, and objects and arrays as scopes that
// close what they open. Strings go through the one escaper (json_string.h).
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

// An object or an array open on `out` for as long as the scope lives: the constructor writes the
// comma rule, the key when there is one ("key":{ as a field, { as an item or the whole text) and
// the opening bracket; the destructor the closing one. Scopes nest as the JSON does, the inner one
// ending first, so every bracket opened is closed once, in order. Nothing else may write to `out`
// after the scope ends and before its enclosing one does but the enclosing scope's own fields.
class JsonScope {
public:
    JsonScope(const JsonScope&) = delete;
    JsonScope& operator=(const JsonScope&) = delete;
    ~JsonScope() { out_ += close_; }

protected:
    JsonScope(std::string& out, char open, char close);
    JsonScope(std::string& out, std::string_view key, char open, char close);

private:
    std::string& out_;
    char close_;
};

struct JsonObject : JsonScope {
    explicit JsonObject(std::string& out) : JsonScope(out, '{', '}') {}
    JsonObject(std::string& out, std::string_view key) : JsonScope(out, key, '{', '}') {}
};

struct JsonArray : JsonScope {
    explicit JsonArray(std::string& out) : JsonScope(out, '[', ']') {}
    JsonArray(std::string& out, std::string_view key) : JsonScope(out, key, '[', ']') {}
};

// "key":["a","b"]: an array of strings.
template <typename Texts>
void appendJsonStrings(std::string& out, std::string_view key, const Texts& texts)
{
    const JsonArray array(out, key);
    for (const auto& text : texts) {
        appendJsonComma(out);
        appendJsonString(out, text);
    }
}
