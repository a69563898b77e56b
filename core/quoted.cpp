// The one quoting of a user's text.
#include "core/quoted.h"

namespace {

// The bytes a UTF-8 sequence may have after its first, by its first byte (the well-formed
// sequences of the Unicode standard): the range of the second byte, and how many follow in all.
struct SequenceForm {
    unsigned char secondLeast;
    unsigned char secondMost;
    std::size_t following;
};

constexpr SequenceForm formOf(unsigned char first)
{
    if (first >= 0xC2 && first <= 0xDF) {
        return {0x80, 0xBF, 1};
    }
    if (first == 0xE0) {
        return {0xA0, 0xBF, 2};
    }
    if (first == 0xED) {
        return {0x80, 0x9F, 2};  // not the surrogates
    }
    if (first >= 0xE1 && first <= 0xEF) {
        return {0x80, 0xBF, 2};
    }
    if (first == 0xF0) {
        return {0x90, 0xBF, 3};
    }
    if (first >= 0xF1 && first <= 0xF3) {
        return {0x80, 0xBF, 3};
    }
    if (first == 0xF4) {
        return {0x80, 0x8F, 3};  // up to U+10FFFF
    }
    return {0, 0, 0};  // ASCII, or a byte that starts no sequence
}

// The length of the character at `at`: a valid multi-byte sequence, or 1 for any other byte. With
// `cutShort`, set when the text ends inside a sequence that was valid so far.
std::size_t characterAt(std::string_view text, std::size_t at, bool& cutShort)
{
    cutShort = false;
    const SequenceForm form = formOf(static_cast<unsigned char>(text[at]));
    for (std::size_t i = 1; i <= form.following; ++i) {
        if (at + i == text.size()) {
            cutShort = true;
            return 1;
        }
        const auto byte = static_cast<unsigned char>(text[at + i]);
        const unsigned char least = i == 1 ? form.secondLeast : 0x80;
        const unsigned char most = i == 1 ? form.secondMost : 0xBF;
        if (byte < least || byte > most) {
            return 1;
        }
    }
    return 1 + form.following;
}

void appendEscaped(std::string& out, unsigned char byte)
{
    constexpr const char* hex = "0123456789abcdef";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

} // namespace

std::size_t characterLength(std::string_view text, std::size_t at)
{
    bool cutShort = false;
    return characterAt(text, at, cutShort);
}

std::string quoted(std::string_view text, bool goesOn)
{
    std::string shown = "'";
    bool cut = goesOn;
    for (std::size_t at = 0; at < text.size();) {
        bool cutShort = false;
        const std::size_t length = characterAt(text, at, cutShort);
        if (cutShort && goesOn) {
            break;  // the rest of the character is in the part of the text not given
        }
        if (at + length > quotedBytes) {
            cut = true;
            break;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (length > 1) {
            shown.append(text, at, length);
        } else if (byte < 0x20 || byte >= 0x7F) {
            appendEscaped(shown, byte);
        } else {
            shown += text[at];
        }
        at += length;
    }
    shown += cut ? "...'" : "'";
    return shown;
}
