// A user's text as every message shows it: the console's lines about answers set aside,
// tarvex-time's refusals, the overrides' and the page's. One line whatever was typed, short
// enough to read, and the player's own letters kept as they typed them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How much of a text a message shows at the most, in bytes of the text.
inline constexpr std::size_t quotedBytes = 40;

// The text between single quotes: valid UTF-8 as it is, and each control byte (below 0x20, and
// 0x7f) and each byte of no valid UTF-8 sequence as \xHH (lower-case digits). Cut on a character
// boundary before the first character that would pass quotedBytes bytes of the text, with "..."
// before the closing quote; likewise when `goesOn` says the text is the start of a longer one,
// then with a character cut short at its end left out.
std::string quoted(std::string_view text, bool goesOn = false);

// The bytes of the character at text[at] (at < text.size()): a whole valid UTF-8 sequence's, or
// 1 for any other byte.
std::size_t characterLength(std::string_view text, std::size_t at);
