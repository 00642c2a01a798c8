/*
 * Checks which records the analytics groups leave and in what order. The recorder outlives each
 * test, so each one clears it first and then reads it by position.
 */
#include <gtest/gtest.h>

#include "Glimmet/GlimmetDataGroup.h"
#include "Glimmet/Testing/GlimmetRecords.h"

using namespace Glimmet;
using Glimmet::Testing::GlimmetRecord;

TEST(Glimmet, GroupsRecordTheirValuesAndOneEndInOrder) {
    Testing::ClearRecords();
    {
        // The inner block destroys the group before the records are read, so the release record is
        // among them.
        GlimmetWorkflowDataGroup group("CoachMarks", 1, true);
        group.SetDataValue("Theme Name", "SloMo");
        group.SetAttempted(true);
        group.SetDataValue("Exit Step", qelcore::utility::PlatformString(u"Step\u00e9"));
        group.EndWorkflow(true);
        group.EndWorkflow(false);
        EXPECT_TRUE(group.IsEnded());
    }
    const auto records = Testing::GetRecords();
    // Group, value, attempted, value, end, release: the second EndWorkflow adds nothing.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].kind, GlimmetRecord::Kind::kGroup);
    EXPECT_EQ(records[2].kind, GlimmetRecord::Kind::kAttempted);
    EXPECT_EQ(records[4].kind, GlimmetRecord::Kind::kEndWorkflow);
    EXPECT_EQ(records[4].value, "true");
    EXPECT_EQ(records[5].kind, GlimmetRecord::Kind::kReleased);
    EXPECT_EQ(Testing::GetValues("CoachMarks"),
              (std::vector<std::string>{"Theme Name=SloMo", "Exit Step=Step\u00e9"}));
}

TEST(Glimmet, AGroupMadeWithAFlagCarriesIt) {
    Testing::ClearRecords();
    { GlimmetDataGroup plain("Plain"); }
    { GlimmetDataGroup flagged("HelpHooks", true); }
    { GlimmetDataGroup unflagged("HelpHooks", false); }
    const auto records = Testing::GetRecords();
    // Each of the three groups leaves a creation and a release record, so the creations sit at 0,
    // 2 and 4.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].value, "");
    EXPECT_EQ(records[2].value, "true");
    EXPECT_EQ(records[4].value, "false");
}
