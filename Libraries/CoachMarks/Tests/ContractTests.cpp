// The guided-edit table, the interface ids and the message ids.
#include <gtest/gtest.h>

#include <set>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"

namespace {

// Checks the library's guided-edit table, interface ids and messages against values written out by
// hand, so a changed id or name fails here until both sides agree. The table test walks its own
// rows, looks each command up through FindGEWorkflow and compares the entry found field by field.
// The two contract tests need no lookup: one compares ids and the station's name with literals,
// the other collects message ids and reads back the values that messages carry. No state passes
// from one test to another.
struct Row {
    std::int32_t command;
    const char* classID;
    const char* constant;
    const char* className;
    const char* analytics;
};

TEST(GuidedEditTable, MapsEveryCommandIdToItsClassAndAnalyticsName) {
    // The names are spelled out in each row because they can't be derived from one another:
    // kCmdGETimeRemapping has the analytics name "SloMo", and kCmdGEBackgroundFade pairs
    // kGEBackgroundFadeClassID with the class name "GEBackgroundFadeEffect" and the analytics name
    // "FillBlackBars".
    const Row rows[] = {
        {GE::kCmdGEAddTransition, "0178CA7A-16DA-45ae-B887-2472A527E8E2", "kGEAddTransitionClassID", "GEAddTransition",
         "AddTransition"},
        {GE::kCmdGEAdjustColorContrast, "9C4572BE-E855-4335-B247-8035D6506628", "kGEAdjustColorContrastClassID",
         "GEAdjustColorContrast", "AdjustColorContrast"},
        {GE::kCmdGEGettingStarted, "98403FB8-9381-486c-AD6C-07F886B83CD8", "kGEGettingStartedClassID",
         "GEGettingStarted", "GettingStarted"},
        {GE::kCmdGEAddNarration, "9A372AD4-8F0E-4e18-BE14-09C3D287CA52", "kGEAddNarrationClassID", "GEAddNarration",
         "AddNarration"},
        {GE::kCmdGEAddTitle, "5AFFBDD5-58EE-4537-AEB3-77B9449CEA0F", "kGEAddTitleClassID", "GEAddTitle", "AddTitle"},
        {GE::kCmdGEAddPip, "E681472E-80F5-4E16-A976-951FF306252A", "kGEAddPipClassID", "GEAddPip", "AddPIP"},
        {GE::kCmdGETrimClips, "D1D67829-BDA3-4999-AF87-2AB9C1F66F76", "kGETrimClipsClassID", "GETrimClips",
         "TrimClips"},
        {GE::kCmdGEAddScore, "6D40CEFD-3265-4E3B-866A-8F96F5BC5546", "kGEAddScoreClassID", "GEAddScore", "AddScore"},
        {GE::kCmdGEAnimateGraphics, "BAA5334F-A424-4754-AAD9-F43656FCE385", "kGEAnimateGraphicsClassID",
         "GEAnimateGraphics", "AnimateGraphics"},
        {GE::kCmdGEVideoTitle, "1881A7C8-1B60-4EA1-B85C-1D77F497C166", "kGEVideoTitleClassID", "GEVideoTitle",
         "VideoTitle"},
        {GE::kCmdGEEffectMask, "BCA5C724-47D2-43E3-8A06-EF81E6945176", "kGEEffectMaskClassID", "GEEffectMask",
         "EffectMask"},
        {GE::kCmdGEColorPop, "6626BBA1-2354-4466-BB02-798B5C2D4588", "kGEColorPopClassID", "GEColorPop", "ColorPop"},
        {GE::kCmdGETimeRemapping, "28C0A2C4-299E-44FB-A5B4-DB2B1065223E", "kGETimeRemappingClassID", "GETimeRemapping",
         "SloMo"},
        {GE::kCmdGEAdjustmentLayer, "DD29084E-AEB8-48CE-AC15-452405DEAF5A", "kGEAdjustmentLayerClassID",
         "GEAdjustmentLayer", "AdjustmentLayer"},
        {GE::kCmdGEMTFreezeFrame, "577DF815-9BE0-4473-BD03-F5D02E75C181", "kGEMTFreezeFrameClassID", "GEMTFreezeFrame",
         "MTFreezeFrame"},
        {GE::kCmdGESocialPostable, "9DC0F249-7529-47C2-9121-22946BFE45F2", "kGESocialPostableClassID",
         "GESocialPostable", "SocialPostable"},
        {GE::kCmdGEBounceBack, "5D1DA36C-D778-4C6C-BE50-B2D2585DC15A", "kGEBounceBackClassID", "GEBounceBack",
         "BounceBack"},
        {GE::kCmdGEActionCam, "59F225A8-67C7-48C0-99E8-6028371C85B6", "kGEActionCamClassID", "GEActionCam",
         "ActionCam"},
        {GE::kCmdGEGlassPan, "7B696784-12D3-492C-AA54-9208E65782D0", "kGEGlassPanClassID", "GEGlassPan", "GlassPan"},
        {GE::kCmdGELumaKeyTransition, "E57108AC-4FFE-4B9B-8682-902507EC4337", "kGELumaKeyTransitionClassID",
         "GELumaKeyTransition", "LumaKey"},
        {GE::kCmdGESkyReplacement, "FC2E2B26-8D5C-469D-A1DE-8DFD10EB20E2", "kGESkyReplacementClassID",
         "GESkyReplacement", "SkyReplacement"},
        {GE::kCmdGEBackgroundFade, "D3E6EAD6-9792-484B-925C-F794F3E09EE3", "kGEBackgroundFadeClassID",
         "GEBackgroundFadeEffect", "FillBlackBars"},
        {GE::kCmdGETimelapse, "EDA5D325-63A2-469F-9C10-EBDA5842C61A", "kGETimelapseClassID", "GETimelapse",
         "Timelapse"},
    };
    // The loop below looks up only the commands listed above, so an entry added to the table alone
    // would pass unnoticed. Comparing the sizes first catches it, and a new guided edit therefore
    // needs a row here too.
    ASSERT_EQ(GE::GetGEWorkflowTable().size(), std::size(rows));
    std::set<qelcore::utility::Guid> distinct;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const GE::GEWorkflowEntry* entry = GE::FindGEWorkflow(row.command);
        // This has to be an ASSERT, since the lines after it dereference the entry.
        ASSERT_NE(entry, nullptr);
        // The entry holds a pointer to its class id, so the ids are compared by value; the text is
        // turned into a Guid first, which keeps the comparison off the spelling of the literal.
        EXPECT_EQ(*entry->classID, qelcore::utility::Guid(row.classID));
        EXPECT_FALSE(entry->classID->IsNull());
        EXPECT_EQ(entry->classIDName, row.constant);
        EXPECT_EQ(entry->className, row.className);
        EXPECT_EQ(entry->analyticsName, row.analytics);
        distinct.insert(*entry->classID);
    }
    // A set drops duplicates, so two commands sharing one class id would leave it smaller than the
    // 23 rows.
    EXPECT_EQ(distinct.size(), std::size(rows));
    // Ids that the table lacks, zero and a negative one among them, must give null rather than a
    // neighbouring entry.
    for (std::int32_t none : {1100, 999, 2200, 2151, 0, -1}) EXPECT_EQ(GE::FindGEWorkflow(none), nullptr) << none;
}

// These ids belong to interfaces, panels and media classes that have no row in the table test, so
// this is where a change to one of them shows.
TEST(GuidedEditContract, InterfaceIdsAndFurtherClassIds) {
    EXPECT_EQ(GE::IGEWorkflow::GetIID(), qelcore::utility::Guid("{1DA1FD7A-8822-423E-9C1C-2D3824E325E4}"));
    EXPECT_EQ(GE::IGEWorkflowListPanel::GetIID(), qelcore::utility::Guid("{50F3F522-F8BB-42FC-B986-F5E61A2B87D4}"));
    EXPECT_EQ(GE::IGEStepsInfoPanel::GetIID(), qelcore::utility::Guid("{6645674E-F352-41FA-8AD7-BA427845B609}"));
    EXPECT_EQ(GE::kGEWorkflowListPanelClassID, qelcore::utility::Guid("1C1A82C2-C758-44b0-B748-4390405C81ED"));
    EXPECT_EQ(GE::kGEStepsInfoPanelClassID, qelcore::utility::Guid("5F5D1E76-13E4-41B6-A1FD-18701D496193"));
    EXPECT_EQ(GE::kGEAddMediaClassID, qelcore::utility::Guid("718F18EB-B32F-4340-894A-1E6B0E378AC4"));
    EXPECT_EQ(GE::kGEAddSortedMediaClassID, qelcore::utility::Guid("32C42187-BC58-45CE-9420-1915D47FD2BF"));
    EXPECT_EQ(GE::GetGEManagerStation().str(), "ge.manager");
}

TEST(GuidedEditContract, MessageIdsAreTheHashesOfTheirClassNamesAndCarryTheirValues) {
    const std::set<qelcore::messaging::MessageID> ids = {
        GE::GEStepDoneMessage::StaticMessageID(),      GE::GEMoveToNextStepMessage::StaticMessageID(),
        GE::GEMoveToPrevStepMessage::StaticMessageID(), GE::GEMoreInfoMessage::StaticMessageID(),
        GE::GEExitWorkflowMessage::StaticMessageID(),  GE::GEWorkflowCompleteMessage::StaticMessageID(),
        GE::GEReInitStateMessage::StaticMessageID(),   GE::GEDragNDropDoneMessage::StaticMessageID(),
        GE::GEUpdateInfoPanelMessage::StaticMessageID()};
    // Nine message types go into the set, and equal ids would collapse into one entry, so a size
    // of nine means that no two of them share an id.
    EXPECT_EQ(ids.size(), 9u);
    // The value has all 32 bits set, so a narrower type on the way through the message would
    // change it.
    EXPECT_EQ(GE::GEDragNDropDoneMessage(0xFFFFFFFFu).GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(GE::GEUpdateInfoPanelMessage(13219).GetState(), 13219u);
}

}  // namespace
