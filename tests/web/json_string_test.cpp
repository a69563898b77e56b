// The JSON string writer that the module's replies and the workload table use: what JSON.parse
// must read back as the same text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/json_string.h"
#include "web/json_writer.h"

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

// The module's replies are written through these: the comma goes between keys and items, never
// before the first of an object or array, however deep; every scope closes what it opened, in
// order, keyed as a field or bare as an item.
TEST(JsonWriter, PutsTheCommaBetweenKeysAndItemsAndClosesEveryScope)
{
    std::string out;
    {
        const JsonObject reply(out);
        appendJsonField(out, "ok", 1);
        {
            const JsonArray rows(out, "rows");
            for (int row = 0; row < 2; ++row) {
                const JsonObject item(out);
                appendJsonField(out, "seed", "8705028b");
                appendJsonFlag(out, "planned", row == 0);
                const JsonObject reach(out, "reach");
                appendJsonNull(out, "hit");
            }
        }
        appendJsonStrings(out, "names", std::vector<std::string>{"a\"b", "c"});
        appendJsonStrings(out, "none", std::vector<std::string>{});
        const JsonArray nested(out, "nested");
        const JsonArray inner(out);
        const JsonObject empty(out);
    }
    EXPECT_EQ(out, R"({"ok":1,"rows":[{"seed":"8705028b","planned":true,"reach":{"hit":null}},)"
                   R"({"seed":"8705028b","planned":false,"reach":{"hit":null}}],"names":["a\"b","c"],"none":[],)"
                   R"("nested":[[{}]]})");
}
