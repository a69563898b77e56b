// The JSON string writer that the module's replies and the workload table use: what JSON.parse
// must read back as the same text.
#include <gtest/gtest.h>

#include <string>

#include "web/json_string.h"

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsEveryOtherByte)
{
    struct Case {
        std::string text, json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"Search for: TIMID 31/0/31/31/31/31", R"("Search for: TIMID 31/0/31/31/31/31")"},
        {"a \"quoted\" C:\\path", R"("a \"quoted\" C:\\path")"},
        // Every control byte, line ends and tabs among them; the space and DEL are not ones.
        {"2027-01-17\n59:59\r\n\t", R"("2027-01-17\u000a59:59\u000d\u000a\u0009")"},
        {std::string("\x01\x1f \x7f", 4), "\"\\u0001\\u001f \x7f\""},
        {std::string(1, '\0'), R"("\u0000")"},
        // UTF-8 goes as it is.
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const Case& c : cases) {
        std::string out = "[";
        appendJsonString(out, c.text);
        EXPECT_EQ(out, "[" + c.json) << c.text;
    }
}
