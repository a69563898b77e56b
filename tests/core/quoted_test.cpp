// The one quoting of a user's text in messages: what a player typed comes back on one line, cut
// short, with their own letters intact, whichever program or reader refuses it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "clock/clock_arguments.h"
#include "core/quoted.h"
#include "engines/engine_overrides.h"

TEST(Quoted, KeepsUtf8EscapesTheRestAndCutsOnACharacterBoundary)
{
    struct Case {
        std::string text;
        bool goesOn;
        std::string shown;
    };
    const std::string e = "\xc3\x89";  // U+00C9, two bytes
    const std::string euro = "\xe2\x82\xac";  // U+20AC, three bytes
    // The pieces joined, as the cases below build their texts.
    const auto join = [](std::initializer_list<std::string_view> pieces) {
        std::string text;
        for (const std::string_view piece : pieces) {
            text.append(piece);
        }
        return text;
    };
    const std::string x37(37, 'x'), x38(38, 'x'), x39(39, 'x'), x40(40, 'x');
    const Case cases[] = {
        {"", false, "''"},
        {"Jolley", false, "'Jolley'"},
        {"P" + e + "K", false, "'P" + e + "K'"},
        {"a\tb\x7f\n", false, "'a\\x09b\\x7f\\x0a'"},
        // A lone lead byte, a stray continuation byte, an overlong form, a surrogate, past U+10FFFF.
        {"P\xc3K", false, "'P\\xc3K'"},
        {"\x80x", false, "'\\x80x'"},
        {"\xc0\xaf", false, "'\\xc0\\xaf'"},
        {"\xed\xa0\x80", false, "'\\xed\\xa0\\x80'"},
        {"\xf4\x90\x80\x80", false, "'\\xf4\\x90\\x80\\x80'"},
        {"\xf0\x9f\x98\x80", false, "'\xf0\x9f\x98\x80'"},
        // 40 bytes are shown whole; a 41st is cut with "...".
        {x40, false, join({"'", x40, "'"})},
        {join({x40, "x"}), false, join({"'", x40, "...'"})},
        // A character that would pass the 40th byte goes whole or not at all.
        {join({x38, euro, "y"}), false, join({"'", x38, "...'"})},
        {join({x37, euro, "y"}), false, join({"'", x37, euro, "...'"})},
        // The start of a longer text, as the answer reader keeps it: a character cut short at its
        // end is left out, not shown as bytes.
        {join({x39, "\xe2"}), true, join({"'", x39, "...'"})},
        {"abc", true, "'abc...'"},
        {std::string(1000, '\x01'), false, [] {
             std::string shown = "'";
             for (int i = 0; i < 40; ++i) {
                 shown += "\\x01";
             }
             return shown + "...'";
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quoted(c.text, c.goesOn), c.shown) << c.text;
    }
}

// The refusals of the clock's values and of the overrides quote the same way.
TEST(Quoted, IsHowTheClockAndTheOverridesQuote)
{
    const std::string pek = "P\xc3\x89K";
    const std::string saw = checkSaw(pek, std::nullopt).reason;
    EXPECT_TRUE(saw.starts_with("'" + pek + "' holds '\xc3\x89', which no check shows")) << saw;
    EXPECT_EQ(checkSeed(std::string(50, 'z')).reason, "'" + std::string(40, 'z') +
                                                           "...' is not a seed: give 8 hexadecimal digits, with or without 0x");
    const EngineOverrides overrides = readEngineOverrides(pek.c_str(), "fast\x1b[2J");
    ASSERT_EQ(overrides.refusals.size(), 2u);
    EXPECT_TRUE(overrides.refusals[0].starts_with("TARVEX_KERNEL='" + pek + "' is not a kernel (")) << overrides.refusals[0];
    EXPECT_TRUE(overrides.refusals[1].starts_with("TARVEX_ENGINE='fast\\x1b[2J' is not an engine (")) << overrides.refusals[1];
}
