// The answer readers, the dialogue's rules and its echo of the criteria line.
#include <gtest/gtest.h>

#include <sstream>

#include "dialogue/answer_reader.h"
#include "results/criteria_line.h"
#include "dialogue/dialogue.h"

namespace {

// Wraps an answer text in a string buffer for an AnswerSource. The buffer is declared before the
// source, so it already exists when the source is given its address.
struct Input {
    explicit Input(const std::string& text) : buffer(text) {}
    std::stringbuf buffer;
    AnswerSource source{&buffer};
};

} // namespace

TEST(Readers, Numbers)
{
    // Each answer is paired with the number both readers must give. It starts with whitespace,
    // stops at the first non-digit, and gives 0 for values above 65535 or for a sign with no
    // digit. A minus wraps modulo 65536, so -1 gives 65535 and -65535 gives 1.
    struct Case { const char* answer; std::uint16_t number; };
    const Case cases[] = {
        {"12", 12},        {"  12", 12},       {"\t\v\f\r12", 12}, {"12abc", 12},     {"+7", 7},
        {"007", 7},        {"65535", 65535},   {"65536", 0},       {"99999999999999999999", 0},
        {"-1", 65535},     {"-0", 0},          {"-65535", 1},      {"0x10", 0},       {"1,000", 1},
        {"abc", 0},        {"", 0},            {"+", 0},           {"-", 0},          {"+-1", 0},
        {" - 1", 0},       {"1 2", 1},         {"00000000000000000000000000042", 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseNumber(c.answer), c.number) << '"' << c.answer << '"';
        // The same answer, now ended by a line feed, goes through the line reader, which must
        // agree with parseNumber.
        Input input(std::string(c.answer) + "\n");
        EXPECT_EQ(readNumber(input.source).value, c.number) << '"' << c.answer << '"';
    }
}

TEST(Readers, NamesAndYesNo)
{
    // Names match whole lines in any letter case: a leading or trailing space, a prefix or an
    // overlong line gives -1. Natures and Hidden Power types are numbered separately, so
    // "fighting" is no nature and "adamant" is no type.
    struct NameCase { const char* answer; std::int32_t nature; std::int32_t type; };
    for (const NameCase c : {NameCase{"adamant", 3, -1}, NameCase{"Adamant", 3, -1}, NameCase{"ADAMANT", 3, -1},
                             NameCase{" adamant", -1, -1}, NameCase{"adamant ", -1, -1}, NameCase{"adam", -1, -1},
                             NameCase{"quirky", 24, -1}, NameCase{"fighting", -1, 0}, NameCase{"dark", -1, 15},
                             NameCase{"", -1, -1}, NameCase{"fightingfightingfighting", -1, -1}}) {
        Input nature(std::string(c.answer) + "\n");
        EXPECT_EQ(readNatureName(nature.source).value, c.nature) << c.answer;
        Input type(std::string(c.answer) + "\n");
        EXPECT_EQ(readHiddenPowerTypeName(type.source).value, c.type) << c.answer;
    }
    struct YesCase { const char* answer; bool yes; };
    // Only the exact answers "y", "Y" and "1" are yes; "yes" and padded answers are no.
    for (const YesCase c : {YesCase{"y", true}, YesCase{"Y", true}, YesCase{"1", true}, YesCase{"yes", false},
                            YesCase{"n", false}, YesCase{"", false}, YesCase{" Y", false}, YesCase{"Y ", false}}) {
        Input input(std::string(c.answer) + "\n");
        EXPECT_EQ(readYesNo(input.source).value, c.yes) << c.answer;
    }
    // Only a to z change; punctuation next to the letter ranges and a byte above 0x7F stay as they
    // are.
    std::string mixed = "abz{`@AZ\xE9";
    upperCaseInPlace(mixed);
    EXPECT_EQ(mixed, "ABZ{`@AZ\xE9");
}

TEST(Readers, LineEndsAndEndOfInput)
{
    // LF and CR LF end a line; a lone CR is part of the answer; the last line needs no line end.
    Input input("y\r\nY\r\r\nadamant\rx\n1");
    EXPECT_TRUE(readYesNo(input.source).value);
    EXPECT_FALSE(readYesNo(input.source).value);  // "Y\r"
    EXPECT_EQ(readNatureName(input.source).value, -1);  // "adamant\rx"
    EXPECT_TRUE(readYesNo(input.source).value);
    // The last line, "1", was read without a line end, but end of input is not yet set. Only the
    // next read, which finds nothing, sets it and returns 0.
    EXPECT_FALSE(input.source.endOfInput);
    EXPECT_EQ(readNumber(input.source).value, 0);
    EXPECT_TRUE(input.source.endOfInput);

    // An empty line is an answer, not the end of the input.
    Input empty("\n");
    EXPECT_EQ(readNumber(empty.source).value, 0);
    EXPECT_FALSE(empty.source.endOfInput);
}

TEST(Readers, LongLinesKeepBoundedState)
{
    // A million leading zeros still parse to 42, and " tail" is dropped. The next line of a
    // million y's is no, and "adamant" is then read whole, so each read used exactly one line.
    const std::string zeros(1u << 20, '0');
    Input input(" " + zeros + "42 tail\n" + std::string(1u << 20, 'y') + "\nadamant\n");
    EXPECT_EQ(readNumber(input.source).value, 42);
    EXPECT_FALSE(readYesNo(input.source).value);
    EXPECT_EQ(readNatureName(input.source).value, 3);
}

namespace {

// complete is askCriteria's result, prompts is what it wrote to its output stream, and notes is
// what it wrote to its second stream.
struct Pass {
    bool complete = false;
    SearchCriteria criteria;
    std::string prompts;
    std::string notes;
};

// start seeds the criteria so that a skipped question shows the value kept from before.
Pass askOnce(const std::string& answers, SearchCriteria start = {})
{
    Input input(answers);
    std::ostringstream out;
    std::ostringstream notes;
    Pass pass;
    pass.criteria = start;
    pass.complete = askCriteria(input.source, out, notes, pass.criteria);
    pass.prompts = out.str();
    pass.notes = notes.str();
    return pass;
}

} // namespace

TEST(Dialogue, EchoesTheCriteriaLineWithALineFeed)
{
    SearchCriteria c;
    c.targetIvs = IvSet{1, 2, 3, 4, 5, 6};
    std::ostringstream out;
    writeCriteriaLine(out, c);
    // IvSet holds speed in its fourth field, but the line prints speed last, so 4 ends the line.
    EXPECT_EQ(out.str(), "Search for: 1/2/3/5/6/4\n");
}

TEST(Dialogue, EmptyAnswersGiveOpenCriteriaAndDefaultDelays)
{
    // Twelve questions are asked: nature, shiny, Hidden Power minimum, exact IVs, six IVs and two
    // delays. A no to shiny skips the IDs, and a minimum of 0 skips the type.
    const Pass pass = askOnce(std::string(12, '\n'));
    ASSERT_TRUE(pass.complete);
    EXPECT_EQ(pass.criteria.nature, -1);
    EXPECT_FALSE(pass.criteria.shiny);
    EXPECT_EQ(pass.criteria.minHiddenPower, 0);
    EXPECT_FALSE(pass.criteria.exactIvs);
    EXPECT_EQ(pass.criteria.targetIvs, IvSet{});
    EXPECT_EQ(pass.criteria.minDelay, 595);
    EXPECT_EQ(pass.criteria.maxDelay, 735);
    EXPECT_EQ(formatCriteriaLine(pass.criteria), "Search for: 0/0/0/0/0/0");
    EXPECT_EQ(pass.prompts,
              "Input the desired nature.\n"
              "Search for shiny spreads? (Y/N)\n"
              "Input the minimum Hidden Power base damage. (between 30 and 70;\n"
              " values outside this range will be ignored)\n"
              "Search for exact IVs? (Y/N)\n"
              "Input HP IV.\nInput Attack IV.\nInput Defense IV.\nInput Special Attack IV.\n"
              "Input Special Defense IV.\nInput Speed IV.\n"
              "Input the minimum delay.\nInput the maximum delay.\n");
}

TEST(Dialogue, EveryQuestionAndItsRule)
{
    // shiny with IDs, HP 70 ICE, exact; IVs in display order go to their own slots; -1 and 32
    // as IVs become 0; delays as read.
    const Pass pass = askOnce("timid\ny\n-1\n2\n70\nice\n1\n31\n32\n30\n-1\n29\n28\n1\n65535\n");
    ASSERT_TRUE(pass.complete);
    const SearchCriteria& c = pass.criteria;
    EXPECT_EQ(c.nature, 10);
    EXPECT_TRUE(c.shiny);
    // -1 is read as 65535, and an ID keeps that value. An IV of 65535 is out of range and becomes
    // 0.
    EXPECT_EQ(c.trainerId, 65535);
    EXPECT_EQ(c.secretId, 2);
    EXPECT_EQ(c.minHiddenPower, 70);
    EXPECT_EQ(c.hiddenPowerTypeIndex, 13);
    EXPECT_TRUE(c.exactIvs);
    EXPECT_EQ(c.targetIvs, (IvSet{31, 0, 30, 28, 0, 29}));
    EXPECT_EQ(c.minDelay, 1);
    EXPECT_EQ(c.maxDelay, 65535);
    EXPECT_NE(pass.prompts.find("Input your trainer ID number.\nInput your secret ID number.\n"), std::string::npos);
    EXPECT_NE(pass.prompts.find("Input the Hidden Power type.\n"), std::string::npos);
}

TEST(Dialogue, HiddenPowerMinimumDecidesTheTypeQuestion)
{
    struct Case { const char* minimum; std::uint16_t kept; bool typeAsked; };
    for (const Case c : {Case{"29", 0, false}, Case{"30", 30, true}, Case{"70", 70, true}, Case{"71", 0, false},
                         Case{"x", 0, false}}) {
        SearchCriteria start;
        start.hiddenPowerTypeIndex = 5;  // kept from an earlier pass when the question is skipped
        // Two empty answers, then the minimum and "fighting", then nine empty answers. When the
        // type is asked, the nine cover exact IVs, six IVs and two delays. When it is skipped, one
        // empty answer is left over, so the pass completes either way.
        const Pass pass = askOnce(std::string("\n\n") + c.minimum + "\nfighting\n" + std::string(9, '\n'), start);
        ASSERT_TRUE(pass.complete) << c.minimum;
        EXPECT_EQ(pass.criteria.minHiddenPower, c.kept) << c.minimum;
        EXPECT_EQ(pass.prompts.find("Input the Hidden Power type.") != std::string::npos, c.typeAsked) << c.minimum;
        // Skipped, the type keeps its old value and the "fighting" line is read as the exact-IVs
        // answer instead; asked, it reads fighting (index 0).
        EXPECT_EQ(pass.criteria.hiddenPowerTypeIndex, c.typeAsked ? 0 : 5) << c.minimum;
    }
}

TEST(Dialogue, EndOfInputStopsAtOnce)
{
    // Any prefix of a pass, the last line with or without its line feed.
    const std::string answers = "adamant\ny\n1\n2\n40\nfire\nn\n1\n2\n3\n4\n5\n6\n7\n8\n";
    EXPECT_TRUE(askOnce(answers).complete);
    EXPECT_TRUE(askOnce(answers.substr(0, answers.size() - 1)).complete);
    // Without its line feed, the last answer is still read as the maximum delay.
    EXPECT_EQ(askOnce(answers.substr(0, answers.size() - 1)).criteria.maxDelay, 8);
    for (std::size_t cut = 0; cut + 2 < answers.size(); ++cut) {
        // Only cuts just after a line feed, plus the empty input at 0, are tried. The bound cut +
        // 2 < size leaves out the final line feed, so every prefix misses at least the last
        // answer.
        if (answers[cut] != '\n' && cut != 0) {
            continue;
        }
        const Pass pass = askOnce(answers.substr(0, cut == 0 ? 0 : cut + 1));
        EXPECT_FALSE(pass.complete) << cut;
    }
}
