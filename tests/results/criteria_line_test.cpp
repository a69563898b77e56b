// The criteria line: the examples, and the display order of the IVs.
#include <gtest/gtest.h>

#include "results/criteria_line.h"

TEST(CriteriaLine, Examples)
{
    SearchCriteria c;
    c.targetIvs = IvSet{31, 0, 31, 31, 31, 31};
    EXPECT_EQ(formatCriteriaLine(c), "Search for: 31/0/31/31/31/31");
    c.shiny = true;
    c.trainerId = 1;
    c.secretId = 2;
    c.nature = 10;
    c.minHiddenPower = 70;
    c.hiddenPowerTypeIndex = 13;
    EXPECT_EQ(formatCriteriaLine(c), "Search for: Shiny (TID: 1 SID: 2) TIMID 31/0/31/31/31/31 HP ICE 70");
    c.hiddenPowerTypeIndex = -1;
    c.shiny = false;
    EXPECT_EQ(formatCriteriaLine(c), "Search for: TIMID 31/0/31/31/31/31 HP ANY 70");
    // Display order puts Speed (fourth in the record) last.
    c = SearchCriteria{};
    c.targetIvs = IvSet{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(formatCriteriaLine(c), "Search for: 1/2/3/5/6/4");
}
