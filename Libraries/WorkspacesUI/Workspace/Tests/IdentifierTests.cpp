// The shared vocabulary: ids and their class ids, layout keys, pixel sizes at
// the display scale, messages and the module.
#include <gtest/gtest.h>

#include "Tuvex/Scale.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/SerializeKeys.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "Workspace/WorkspaceMetrics.h"
#include "Workspace/WorkspaceModule.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace WSP {
namespace {

using qelcore::utility::Guid;
using qelcore::utility::PlatformString;

// Ids and class ids are written out a second time here, so a changed constant fails the test. They
// matter beyond the program's run: the text of a layout file carries class ids, and a file with an
// unexpected one is refused as incomplete.
TEST(Identifiers, ViewIdsPairWithTheirClassIds) {
    struct Row {
        // References, so the comparison uses the shared constants themselves and not copies of
        // them.
        const PlatformString& viewID;
        const char16_t* text;
        const Guid& classID;
        const char* guid;
    };
    // The name of a constant does not always give its text or its partner. kEmbeddedSortavelViewID
    // is "Sortavel", kTransitionViewID is "Transitions", and "Share" goes with
    // kSharingCenterViewClassID. Look a pair up here instead of deriving it from the name.
    const Row rows[] = {
        {kAddMediaViewID, u"AddMedia", kAddMediaViewClassID, "DDE1348A-3C78-492c-A171-5EB5894DC3BF"},
        {kAdjustPropertiesViewID, u"AdjustProperties", kAdjustPropertiesClassID, "CB04F6DF-17D0-45ec-A4DB-7F66A4D0A152"},
        {kAppliedEffectsViewID, u"AppliedEffects", kAppliedEffectsClassID, "9D5B1624-6EF7-46a9-A326-86C383DA0D92"},
        {kGlowmendViewID, u"Glowmend", kGlowmendViewClassID, "4EEC0167-37F3-41BF-892D-AD467B306B28"},
        {kAudioMeterViewID, u"AudioMeter", kAudioMetersViewClassID, "C8B2F866-750D-47e4-98CA-964BE1DFFAD9"},
        {kAudioMixerViewID, u"AudioMixer", kAudioMixerViewClassID, "DA5D7A48-90E7-4301-97B2-E38727BDBCE8"},
        {kAudioNarrationViewID, u"AudioNarration", kAudioNarrationViewClassID, "B20C801C-54CF-4a62-9BE0-6137BB1F527D"},
        {kSnapfindViewID, u"Snapfind", kSnapfindViewClassID, "364B1021-D7F2-47F5-9A90-3357754B9700"},
        {kCaptureViewID, u"Capture", kCaptureViewClassID, "49F77814-43B8-4174-9407-1F60904214B8"},
        {kClipArtsViewID, u"ClipArts", kClipArtsClassID, "E34F7464-B742-4148-8C61-A4C862CE0805"},
        {kClipOptionsViewID, u"ClipOptions", kClipOptionsClassID, "BC78854E-A767-42da-A1D8-B32A19E008F9"},
        {kCreationsViewID, u"Creations", kCreationsViewClassID, "DC272B2F-768D-4F58-8668-F9F9CB14D2EC"},
        {kDVDLayoutViewID, u"DVDLayout", kDVDLayoutClassID, "94796179-E8F2-4f83-A518-216B7FBBFAD5"},
        {kDVDTemplatesViewID, u"DVDTemplates", kDVDTemplatesViewClassID, "70D33F26-89E4-4b41-BA26-28D67EB5FFF2"},
        {kEffectsViewID, u"Effects", kEffectsClassID, "9CEB0FF0-6E07-4F58-A084-016948B4CCC5"},
        {kGlimsaViewID, u"Glimsa", kGlimsaClassID, "E582EBA2-E5AC-452C-85BC-445E6B083F6E"},
        {kEmbeddedSortavelViewID, u"Sortavel", kEmbeddedSortavelClassID, "70B37D9A-D3EE-4c26-93A2-5EB419DE381D"},
        {kEventsViewID, u"Events", kEventsClassID, "F05FCF52-1F16-4a1e-98AA-EAF95595E481"},
        {kFilterViewID, u"Filter", kFilterViewClassID, "BEB1BB3A-DF93-451f-A05E-924C885B4A8B"},
        {kHistoryViewID, u"History", kHistoryClassID, "91DB8CB2-2907-4b28-BEE8-EFDDDB86F4EB"},
        {kInfoViewID, u"Info", kInfoClassID, "1D706161-0781-4075-BD2B-44606B33AE3E"},
        {kReadyreelsViewID, u"Readyreels", kReadyreelsViewClassID, "55ABBA9C-0F98-4fd6-B692-443FC00E1861"},
        {kKBViewID, u"KenBurns", kKBViewClassID, "7A588367-F387-4B28-850A-9B4E925BD173"},
        {kMonitorViewID, u"Monitor", kMonitorClassID, "CB586647-9405-4ec8-B152-0630A40B246A"},
        {kMTViewID, u"MomentTrimming", kMTViewClassID, "31F8F909-0DE9-448C-896F-E0E5BE4D1EC7"},
        {kMusicViewID, u"Music", kMusicClassID, "12D210A7-0EC7-42EA-A840-20FA49957BBF"},
        {kNoviceViewID, u"Novice", kNoviceViewClassID, "5F0CFDC9-3961-4799-A4A5-E0A44413BB55"},
        {kProjectViewID, u"Project", kProjectViewClassID, "90F7121C-F30F-4c1c-8C40-5C01F00DE8BF"},
        {kPropertiesViewID, u"Properties", kPropertiesClassID, "EEF0E23F-14FC-4a9a-801F-1078E77192A0"},
        {kRichTitleMainViewID, u"RichTitleMainView", kRichTitleMainViewClassID, "14866767-9EA1-43D5-B592-5829EB1A2FEE"},
        {kStoryrailViewID, u"Storyrail", kStoryrailClassID, "C43B3DDF-62BB-4a7f-93C1-2933D34101D1"},
        {kShareViewID, u"Share", kSharingCenterViewClassID, "9522F419-881D-4ff7-A9E4-CEFAF21A1421"},
        {kSourceMonitorViewID, u"SourceMonitor", kSourceMonitorClassID, "2BDFAB6F-7B97-4d31-84A5-AC34359A2F1A"},
        {kTimelineViewID, u"Timeline", kTimelineClassID, "0450DA1C-79FF-4b6c-83F2-EBF1CC16A1D7"},
        {kTitlesViewID, u"Titles", kTitlesClassID, "B4DB0171-BB83-46D3-8F38-339A42E1895B"},
        {kTRViewID, u"TimeRemapping", kTRViewClassID, "42881447-77D0-4C58-A8CE-C54FE353365C"},
        {kTransitionViewID, u"Transitions", kTransitionClassID, "3E1FF5DE-4CEE-43D5-8409-3088768CB9D0"},
        {kTilecastViewID, u"Tilecast", kTilecastViewClassID, "0E79AA12-606B-4A94-A8A0-8C556FE254D0"},
        {kTalecutViewID, u"Talecut", kTalecutViewClassID, "4A66EE7A-2E99-4CFE-9A2F-FBC48F1BC999"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.viewID, r.text);
        const auto expected = Guid::TryParse(r.guid);
        // A mistyped literal parses to nothing. Stopping here keeps the next line from
        // dereferencing an empty result, and the message names the row.
        ASSERT_TRUE(expected) << r.guid;
        // Compares parsed values and not text, so the mix of upper and lower case digits in the
        // table makes no difference.
        EXPECT_EQ(r.classID, *expected) << r.guid;
        EXPECT_FALSE(r.classID.IsNull());
    }
    // The view ids without a class here, and the layout record classes.
    EXPECT_EQ(kAreaInfoViewID, u"AreaInfo");
    EXPECT_EQ(kSplitterViewID, u"Splitter");
    // Easily confused: "ViewInfo" is the id of the view container record, whereas kViewInfoClassID
    // below is a class of its own, different from kViewContainerInfoClassID.
    EXPECT_EQ(kViewContainerInfoViewID, u"ViewInfo");
    EXPECT_EQ(kAreaInfoClassID, Guid("1C911BF5-DD5E-478b-853A-BCDAF69BBCAF"));
    EXPECT_EQ(kViewContainerInfoClassID, Guid("C2FDC906-AA54-4996-B816-C3A31E1DB18E"));
    EXPECT_EQ(kSplitterInfoClassID, Guid("0D3D2F16-74BA-458d-BDD2-15727D95D156"));
    EXPECT_EQ(kViewInfoClassID, Guid("A9ABFCA9-F629-4406-826C-F0F47D493D39"));
    EXPECT_EQ(kFloatingContainerInfoClassID, Guid("16303EFD-7292-4638-B531-C6C43D502F65"));

    // The texts differ from the constants' names: kBriskRoomID is "Quick", kMasterRoomID "Expert"
    // and kStarterRoomID "Novice". Some equal a view id as well, such as "Creations" and
    // "Tilecast", so the text alone does not tell whether a workspace or a view is meant.
    const std::pair<const PlatformString&, const char16_t*> workspaces[] = {
        {kBriskRoomID, u"Quick"},       {kMasterRoomID, u"Expert"},     {kCraftRoomID, u"Creations"},
        {kTilecastRoomID, u"Tilecast"}, {kSnapfindRoomID, u"Snapfind"}, {kGlimsaRoomID, u"Glimsa"},
        {kStarterRoomID, u"Novice"}};
    for (const auto& [id, text] : workspaces) EXPECT_EQ(id, text);
}

// These names stand in the layout files, so renaming one makes existing files unreadable. A file
// whose "LayoutVersion" entry bears another name, for instance, is treated as having no version
// and is set aside.
TEST(Identifiers, LayoutKeysAreTheirNames) {
    const std::pair<const qelcore::utility::ImmutableString&, const char*> keys[] = {
        {kSerializeKey_Area, "Area"},
        {kSerializeKey_AreaInfo, "AreaInfo"},
        {kSerializeKey_DefaultWorkspaceID, "DefaultWorkspaceID"},
        {kSerializeKey_FloatingContainer, "FloatingContainer"},
        {kSerializeKey_FloatingContainerInfo, "FloatingContainerInfo"},
        {kSerializeKey_FloatingContainerRect, "FloatingContainerRect"},
        {kSerializeKey_HasSplitter, "HasSplitter"},
        {kSerializeKey_IsSplitterFixed, "IsSplitterFixed"},
        {kSerializeKey_IsViewContainerFixedSize, "IsViewContainerFixedSize"},
        {kSerializeKey_IsViewContainerUndocked, "IsViewContainerUndocked"},
        {kSerializeKey_LayoutVersion, "LayoutVersion"},
        {kSerializeKey_MainFrameRect, "MainFrameRect"},
        {kSerializeKey_MinResizableLength, "MinResizableLength"},
        {kSerializeKey_Splitter, "Splitter"},
        {kSerializeKey_SplitterRect, "SplitterRect"},
        {kSerializeKey_SplitterType, "SplitterType"},
        {kSerializeKey_View, "View"},
        {kSerializeKey_ViewContainer, "ViewContainer"},
        {kSerializeKey_ViewContainerRect, "ViewContainerRect"},
        {kSerializeKey_ViewType, "ViewType"},
        {kSerializeKey_WorkspaceID, "WorkspaceID"},
        {kSerializeKey_WorkspaceLayoutName, "WorkspaceLayoutName"},
    };
    for (const auto& [key, text] : keys) EXPECT_EQ(key.str(), text);
}

// Only the scale this run has is checked, so covering all four rows takes runs at four display
// scales.
TEST(Identifiers, PixelSizesFollowTheDisplayScale) {
    struct Row {
        float scale;
        WorkspaceMetrics expected;
    };
    // Each size is its value at scale 1 times the scale, with the fraction dropped and not
    // rounded: 7 at 1.25 is 8.75 and becomes 8, 25 at 1.5 is 37.5 and becomes 37. A size of 1
    // therefore stays 1 until the scale reaches 2, and 0 stays 0.
    const Row rows[] = {
        {1.0f, {38, 25, 7, 6, 1, 0}},
        {1.25f, {47, 31, 8, 7, 1, 0}},
        {1.5f, {57, 37, 10, 9, 1, 0}},
        {2.0f, {76, 50, 14, 12, 2, 0}},
    };
    const float scale = Tuvex::GetViewScaleFactor();
    const Row* row = nullptr;
    // An exact comparison is enough, as 1, 1.25, 1.5 and 2 all have exact binary values.
    for (const Row& r : rows)
        if (r.scale == scale) row = &r;
    // A scale without a row fails the test instead of passing unchecked, and stopping here
    // protects the uses of row below. To support another scale, add its row to the table.
    ASSERT_NE(row, nullptr) << "no expectations for scale " << scale;
    const WorkspaceMetrics& m = GetWorkspaceMetrics();
    // Compared field by field, so a failure names the size that is wrong.
    EXPECT_EQ(m.actionBarHeight, row->expected.actionBarHeight);
    EXPECT_EQ(m.panelTitleBarHeight, row->expected.panelTitleBarHeight);
    EXPECT_EQ(m.panelInset, row->expected.panelInset);
    EXPECT_EQ(m.splitterThickness, row->expected.splitterThickness);
    EXPECT_EQ(m.splitterEdgeLine, row->expected.splitterEdgeLine);
    EXPECT_EQ(m.fixedSplitterThickness, row->expected.fixedSplitterThickness);
}

// A posted message waits in the main thread's queue until it is pumped, so it has to own what it
// carries. The test changes and destroys the sender's string in between.
TEST(Identifiers, PostedMessagesKeepTheirPayload) {
    // Messages left in the queue by an earlier test would be delivered by the pump below and could
    // raise the count above two.
    qelcore::threads::ClearMainThreadQueue();
    // Has to exist before the queue is pumped, or nothing would be there to receive the messages.
    qelcore::testing::MessageCatcher catcher(kStation_Workspace);
    {
        PlatformString id = u"Timeline";
        qelcore::messaging::PostMessageToUIThread(kStation_Workspace, OpenViewMessage(id));
        qelcore::messaging::PostMessageToUIThread(kStation_Workspace, ResizeViewMessage(id, {1, 2, 3, 4}));
        // Changed while both messages are still queued, and destroyed at the end of this block. A
        // message that merely referred to the string could not report "Timeline" afterwards.
        id.assign(u"Changed");
    }
    // Delivery happens here, on the calling thread, so the checks below need no waiting.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    ASSERT_EQ(catcher.Count(), 2u);
    ASSERT_NE(catcher.Last<OpenViewMessage>(), nullptr);
    EXPECT_EQ(catcher.Last<OpenViewMessage>()->GetViewID(), u"Timeline");
    // The outer parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(catcher.Last<ResizeViewMessage>()->GetRect(), (qelcore::geom::RectT<int>{1, 2, 3, 4}));
    // Every message class has an id of its own.
    EXPECT_NE(OpenViewMessage::StaticMessageID(), HideViewMessage::StaticMessageID());
    EXPECT_NE(SetWorkspaceTilecastMode::StaticMessageID(), SetWorkspaceSnapfindMode::StaticMessageID());
}

// The pictures come from the module's own resource collection, so the module is checked first and
// the collection after it, before any picture is asked for by name.
TEST(Identifiers, TheModuleHoldsTheSplitterPictures) {
    ASSERT_TRUE(GetModule());
    Tuvex::ResourceCollection* pictures = GetResourceCollection();
    // Stops the test before the loop would call through a null pointer.
    ASSERT_NE(pictures, nullptr);
    // Each name is looked up by itself and printed on failure, so one absent picture does not hide
    // the state of the others.
    for (const char* name : {kSplitterBackgroundPicture, kSplitterGripperVerticalPicture,
                             kSplitterGripperHorizontalPicture})
        EXPECT_TRUE(pictures->GetPicture(name).IsValid()) << name;
    // Null is the normal answer here, unlike for GetResourceCollection above, so code that asks
    // for the localized collection must be ready for it.
    EXPECT_EQ(GetLocalizedResourceCollection(), nullptr);  // never filled by the library
}

}  // namespace
}  // namespace WSP
