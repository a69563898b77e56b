// The one reading of an ID search's request, which tarvex-time and the page share: every fault
// named by the part it is in, with the reason of that value's own check, and the request read
// whole when none is at fault.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "clock/id_arguments.h"

namespace {

// Builds the texts in the order year, delays, trainer ID, secret ID, PIDs. An absent optional is a
// field left out, while a given empty text is still read and can fail, as the trainer ID case
// below shows. The views refer to the caller's characters, and string literals last for the whole
// program.
IdSearchTexts textsOf(std::string_view year, std::string_view delays, std::optional<std::string_view> tid,
                      std::optional<std::string_view> sid, std::vector<std::string_view> pids)
{
    return IdSearchTexts{year, delays, tid, sid, std::move(pids)};
}

} // namespace

TEST(IdArguments, ASearchIsReadWholeWithEveryWish)
{
    // The delays "5000-6000" are read as the first and the last delay. The two PIDs show that
    // hexadecimal is read in either case and with or without 0x, so "0x3F6A3D8B" becomes
    // 0x3f6a3d8b.
    const IdSearchCheck read = checkIdSearch(textsOf("2027", "5000-6000", "25134", "24779", {"3f6a3d8a", "0x3F6A3D8B"}));
    // Asserted so that the dereferences below do not run on an empty value; on failure the
    // streamed reason tells which check refused.
    ASSERT_TRUE(read.request.value) << read.request.reason;
    EXPECT_EQ(read.request.value->range, (IdSearchRange{2027, 5000, 6000}));
    EXPECT_EQ(read.request.value->wishes, (IdWishes{25134, 24779, {0x3f6a3d8a, 0x3f6a3d8b}}));
    // A wish alone is enough.
    EXPECT_TRUE(checkIdSearch(textsOf("2027", "0-0", std::nullopt, "0", {})).request.value);
}

TEST(IdArguments, EachFaultIsNamedByItsPartWithItsCheck)
{
    // The common tail of each delays fault. 65508 = 65535 - 27, the largest delay whose low 16
    // bits (delay + 2027 - 2000) still fit.
    const std::string range2027 = " is not a range of delays in 2027: give MIN-MAX, from 0 to 65508, MIN at most MAX";
    struct Case {
        IdSearchTexts texts;
        IdSearchField field;
        std::string reason;
    };
    // The cases fix the order of the checks. The year is blamed first even when every other field
    // is also bad, and the trainer ID before a bad secret ID. "5000" and "5000-" blame the last
    // delay, "x-6000" and "-6000" blame the first, and MIN above MAX blames the last. A missing
    // wish is named only when every field reads.
    const std::vector<Case> cases = {
        {textsOf("1999", "x", "x", {}, {"x"}), IdSearchField::year, "'1999' is not a year from 2000 to 2099"},
        {textsOf("2027", "x-6000", "1", {}, {}), IdSearchField::firstDelay, "'x-6000'" + range2027},
        {textsOf("2027", "-6000", "1", {}, {}), IdSearchField::firstDelay, "'-6000'" + range2027},
        {textsOf("2027", "65509-65509", "1", {}, {}), IdSearchField::firstDelay, "'65509-65509'" + range2027},
        {textsOf("2027", "5000", "1", {}, {}), IdSearchField::lastDelay, "'5000'" + range2027},
        {textsOf("2027", "5000-", "1", {}, {}), IdSearchField::lastDelay, "'5000-'" + range2027},
        {textsOf("2027", "5000-4999", "1", {}, {}), IdSearchField::lastDelay, "'5000-4999'" + range2027},
        {textsOf("2027", "5000-6000", "65536", "x", {}), IdSearchField::trainerId, "'65536' is not a trainer ID: give 0 to 65535"},
        {textsOf("2027", "5000-6000", "", {}, {}), IdSearchField::trainerId, "'' is not a trainer ID: give 0 to 65535"},
        {textsOf("2027", "5000-6000", {}, "-1", {}), IdSearchField::secretId, "'-1' is not a secret ID: give 0 to 65535"},
        {textsOf("2027", "5000-6000", {}, {}, {"3f6a3d8a", "3f6a3d8"}), IdSearchField::shinyPid,
         "'3f6a3d8' is not a PID: give 8 hexadecimal digits, with or without 0x"},
        {textsOf("2027", "5000-6000", {}, {}, {}), IdSearchField::wishes,
         "give a wish: a PID to make shiny, a trainer ID or a secret ID"},
    };
    // Each case must give no value, exactly the expected reason and the expected field; the reason
    // is streamed so a failure names its case.
    for (const Case& c : cases) {
        const IdSearchCheck read = checkIdSearch(c.texts);
        EXPECT_FALSE(read.request.value) << c.reason;
        EXPECT_EQ(read.request.reason, c.reason);
        EXPECT_EQ(read.field, c.field) << c.reason;
    }
}

TEST(IdArguments, APageFieldOfPidsSplitsAtBlanksCommasAndLineEnds)
{
    // The splitting only cuts at blanks, tabs, commas and CR/LF and drops the empty pieces; it
    // does not judge the pieces, so "zz" is kept for the PID check to refuse.
    EXPECT_EQ(pidTexts(" 3f6a3d8a,\t0x00000001\r\n,zz "), (std::vector<std::string_view>{"3f6a3d8a", "0x00000001", "zz"}));
    EXPECT_TRUE(pidTexts(" ,\n").empty());
    // A field holding only separators is refused as a whole, and the reason quotes its raw text,
    // blanks and all.
    EXPECT_EQ(checkPidList(" , ").reason, "' , ' holds no PID: give the PIDs of the shinies, 8 hexadecimal digits each");
}
