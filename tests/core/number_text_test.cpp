// The number writers every file, listing and reply uses: what std::to_string and a right-aligned
// column give, at the ends of their ranges, and the hexadecimal of seeds and PIDs.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "core/number_text.h"

TEST(NumberText, DecimalAloneOrRightAlignedAsToStringGivesIt)
{
    struct Case {
        long long value;
        std::size_t width;
        std::string padded;
    };
    const Case cases[] = {
        {0, 0, "0"},
        {7, 2, " 7"},
        {-2, 4, "  -2"},          // a nearby seed's offset, the sign inside the column
        {65535, 5, "65535"},      // exactly the width
        {123456, 4, "123456"},    // wider than the column: all its digits
        {LLONG_MIN, 0, std::to_string(LLONG_MIN)},
        {LLONG_MAX, 20, " " + std::to_string(LLONG_MAX)},
    };
    // Onto the end of a text, leaving what is there.
    for (const Case& c : cases) {
        std::string alone(1, 'x');
        appendNumber(alone, c.value);
        EXPECT_EQ(alone.substr(1), std::to_string(c.value));
        std::string padded(1, 'x');
        appendPadded(padded, c.value, c.width);
        EXPECT_EQ(padded.front(), 'x');
        EXPECT_EQ(padded.substr(1), c.padded) << c.value << " in " << c.width;
    }
}

TEST(NumberText, TwoDigitsAndEightHexadecimalDigits)
{
    std::string out;
    for (const int value : {0, 7, 10, 99}) {
        appendTwoDigits(out, value);
    }
    EXPECT_EQ(out, "00071099");
    EXPECT_EQ(hex8Text(0), "00000000");
    EXPECT_EQ(hex8Text(0x8705028b), "8705028b");
    EXPECT_EQ(hex8Text(UINT32_MAX), "ffffffff");
    out = "seed ";
    appendHex8(out, 0x3f6a3d8a);
    EXPECT_EQ(out, "seed 3f6a3d8a");
}
