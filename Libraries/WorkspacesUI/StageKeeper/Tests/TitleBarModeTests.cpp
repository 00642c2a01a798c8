// The title bar's modes, its own commands, the story steps and what it paints,
// at the view scale the test runs at.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CoachMarks/GEStepIDs.h"
#include "CraftRoom/CraftRoomMessages.h"
#include "Dravo/BarMessages.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/Trimwise.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Patchwell/Patchwell.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tesk/HighlightButtonMessage.h"
#include "Tuvex/Color.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace WM {
namespace {

using Tuvex::Rect;
using qelcore::messaging::BroadcastMessage;

// With skipIntroduction left false, entering the story mode broadcasts the introduction that
// StorySteps counts.
class ModeApplication : public Tuvex::Testing::StubApplication {
public:
    ModeApplication() : StubApplication(u"TitleBarModeTest") {}
    bool SkipsTalecutIntroduction() const override { return skipIntroduction; }
    bool skipIntroduction = false;
};

// Takes every command posted at the bar's commander or at the application.
class RecordingCommander : public Tuvex::Commander {
public:
    // Returning true ends the chain here. The fixture installs one recorder both as the bar's
    // parent and as the root commander, so posted holds the commands of both routes in one order.
    bool ObeyCommand(const Tuvex::Command& command) override {
        posted.push_back(command.GetID());
        return true;
    }
    std::vector<std::uint32_t> posted;
};

// Records what arrives on a station.
template <class M>
class Catcher : public qelcore::messaging::Listener {
public:
    // The listener is registered for exactly the object's lifetime, so a Catcher must exist before
    // the action whose messages it should see. The destructor removes it, or the station would
    // keep a dangling pointer.
    explicit Catcher(const qelcore::utility::ImmutableString& station) : mStation(station) {
        qelcore::messaging::AddListener(mStation, this);
    }
    ~Catcher() override { qelcore::messaging::RemoveListener(mStation, this); }
    void ListenToMessage(const qelcore::messaging::Message& message) override {
        // Several message types share a station. As gives null for the others, so two Catchers on
        // the same station each keep only their own type.
        if (const auto* m = message.As<M>()) caught.push_back(*m);
    }
    std::vector<M> caught;

private:
    qelcore::utility::ImmutableString mStation;
};

// The parameter is an array of five chars, four letters and the terminator, so a code of any other
// length does not compile.
constexpr std::uint32_t C(const char (&code)[5]) { return Tuvex::MakeCommandID(code); }

class TitleBarModeTest : public ::testing::Test {
protected:
    // The fakes and records are process-wide, so they are cleared before the bar exists and
    // nothing left by an earlier test can count. The window is created and shown before the bar,
    // which becomes its child.
    void SetUp() override {
        Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
        PATCHWELL::Testing::ResetPatchwell();
        Dravo::Testing::ResetTalecut();
        Dravo::Trimwise::Testing::ResetTrimwise();
        Dravo::Testing::ResetHelpCenter();
        Glimmet::Testing::SetRecording(true);
        Glimmet::Testing::ClearRecords();
        Tuvex::Testing::MessageBoxScript::Clear();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        main.CreateTopLevel("Main", Rect(100, 50, 1000, 700));
        main.Show(true);
        app.SetMainWindow(&main);
        Tuvex::Commander::SetRootCommander(&commander);
        bar = std::make_unique<WorkspaceTitleBar>(&commander);
        bar->Create(&main, {0, 0, 1000, WorkspaceTitleBar::GetTitleBarHeight()});
        bar->Show(true);
        // The starting point of all tests here: the normal mode with the Glimsa button not hidden
        // and Expert toggled. The rows in EachModeShowsItsControls hold only for this state.
        bar->SetGlimsaButtonHidden(false);
        bar->ToggleWSButtons(false);  // Expert
    }
    void TearDown() override {
        // The bar goes while its parent window and commander still exist. The root commander is
        // cleared here because it points at a member of this fixture, which dies right after.
        bar.reset();
        main.Destroy();
        Tuvex::Commander::SetRootCommander(nullptr);
        Tuvex::Testing::MessageBoxScript::Clear();
        Glimmet::Testing::SetRecording(false);
        Dravo::Testing::ResetTalecut();
        Dravo::Trimwise::Testing::ResetTrimwise();
        PATCHWELL::Testing::ResetPatchwell();
        Tuvex::Testing::EnableFixedFontMetrics(false);
    }
    // GetButton is dereferenced unchecked, so the command must belong to one of the bar's buttons.
    bool Shown(std::uint32_t command) const { return bar->GetButton(command)->IsShown(); }
    // Sends through the station instead of calling the bar, so the tests also cover that the bar
    // listens there.
    void Workspace(const qelcore::messaging::Message& message) { BroadcastMessage(WSP::kStation_Workspace, message); }

    ModeApplication app;
    RecordingCommander commander;
    Tuvex::WindowImpl main;
    std::unique_ptr<WorkspaceTitleBar> bar;
};

TEST_F(TitleBarModeTest, EachModeShowsItsControls) {
    const std::vector<std::uint32_t> controls = {WSP::kCmdProjectAssets, WSP::kCmdAddMedia, WSP::kCmdOnlineContent,  WSP::kCmdQuickWorkspace,  WSP::kCmdGuidedEdits,
                                                 WSP::kCmdExpertWorkspace,        WSP::kCmdExportAndShare,   WSP::kCmdSettings, WSP::kCmdCloseToolMode, WSP::kCmdToolModeHelp,
                                                 WSP::kCmdCreate,        WSP::kCmdStoryAssets, WSP::kCmdStoryDetailView, WSP::kCmdStoryOverview, WSP::kCmdCollageMediaBin,
                                                 WSP::kCmdCollageExportToTimeline};
    // One row per mode, in the order above (Expert toggled, Glimsa not hidden).
    const std::map<int, std::string> shown = {
        {0, "1111111100100000"}, {1, "0000000011000000"}, {2, "0000000011000000"}, {3, "1000000011000000"},
        {4, "0100001100001100"}, {5, "0000001100000011"}, {6, "0000000011000000"},
    };
    for (const auto& [mode, row] : shown) {
        // Each row is measured from the normal mode, because a mode may leave buttons as the one
        // before it had them, as Snapfind does with the collage buttons below.
        bar->SetTitleBarMode(WorkspaceTitleBarMode(kWorkspaceTitleBarMode_Normal));
        bar->SetTitleBarMode(WorkspaceTitleBarMode(mode));
        EXPECT_EQ(bar->GetTitleBarMode(), mode);
        std::string got;
        for (auto command : controls) got += Shown(command) ? '1' : '0';
        EXPECT_EQ(got, row) << "mode " << mode;
    }

    // Export & Share comes back enabled in the story and collage modes.
    BroadcastMessage(Dravo::kStation_SequenceActivation, Dravo::SequenceClosedMessage({}));
    // Closing the sequence disabled the button, so the enabled state checked next can only come
    // from the mode change.
    EXPECT_FALSE(bar->GetButton(WSP::kCmdExportAndShare)->IsEnabled());
    bar->SetTitleBarMode(kWorkspaceTitleBarMode_Tilecast);
    EXPECT_TRUE(bar->GetButton(WSP::kCmdExportAndShare)->IsEnabled());
    // Snapfind keeps the collage buttons as they were; the normal mode hides them.
    bar->SetTitleBarMode(kWorkspaceTitleBarMode_Snapfind);
    // The mode before was Tilecast, which showed this button; Snapfind itself did not bring it up.
    EXPECT_TRUE(Shown(WSP::kCmdCollageMediaBin));
    bar->SetTitleBarMode(kWorkspaceTitleBarMode_Normal);
    EXPECT_FALSE(Shown(WSP::kCmdCollageMediaBin));

    // Quick toggled: the normal bar comes back without Project Assets.
    bar->ToggleWSButtons(true);
    // The detour through another mode makes the bar set up its normal mode anew, now with Quick
    // toggled. Add Media stays, so only Project Assets depends on the toggle.
    bar->SetTitleBarMode(kWorkspaceTitleBarMode_MovieMenus);
    bar->SetTitleBarMode(kWorkspaceTitleBarMode_Normal);
    EXPECT_FALSE(Shown(WSP::kCmdProjectAssets));
    EXPECT_TRUE(Shown(WSP::kCmdAddMedia));
}

TEST_F(TitleBarModeTest, ModeMessagesSetTheirModeAndFalseTheNormalOne) {
    struct Case {
        std::function<void(bool)> send;
        WorkspaceTitleBarMode mode;
    };
    // The messages differ in station and type, but each carries an on flag, so one function per
    // row lets the loop treat them alike. The object tracking message takes a second flag, which
    // stays false here.
    const std::vector<Case> cases = {
        {[&](bool on) { Workspace(WSP::SetWorkspaceInDVDMode(on)); }, kWorkspaceTitleBarMode_MovieMenus},
        {[&](bool on) { BroadcastMessage(Dravo::Trimwise::kStation_Trimwise, Dravo::Trimwise::TrimwiseModeChanged(on)); },
         kWorkspaceTitleBarMode_Trimwise},
        {[&](bool on) {
             BroadcastMessage(Dravo::kStation_ObjectTrackingActivation, Dravo::ObjectTrackingModeChangedMessage(on, false));
         },
         kWorkspaceTitleBarMode_MotionTracking},
        {[&](bool on) { Workspace(WSP::SetWorkspaceTilecastMode(on)); }, kWorkspaceTitleBarMode_Tilecast},
        {[&](bool on) { Workspace(WSP::SetWorkspaceSnapfindMode(on)); }, kWorkspaceTitleBarMode_Snapfind},
    };
    for (const auto& c : cases) {
        c.send(true);
        EXPECT_EQ(bar->GetTitleBarMode(), c.mode);
        // Movie Menus is set by hand so that the false message meets a mode it did not set itself.
        // Trimwise's false, for example, arrives while Movie Menus is on and must still end in the
        // normal mode. The first row is the one case where both are the same.
        bar->SetTitleBarMode(kWorkspaceTitleBarMode_MovieMenus);
        c.send(false);  // false leaves whatever mode was set
        EXPECT_EQ(bar->GetTitleBarMode(), kWorkspaceTitleBarMode_Normal);
    }
}

// Answers each text with its key, so that two texts with the same English
// words can be told apart.
class KeyLocalizer : public qelcore::config::Localizer {
public:
    // Installs itself for its own lifetime. The destructor sets null and does not bring back an
    // earlier localizer, so these objects must not be nested.
    KeyLocalizer() { Set(this); }
    ~KeyLocalizer() override { Set(nullptr); }
    qelcore::utility::PlatformString Localize(const char* text) override {
        const std::string whole(text ? text : "");
        // Keeps what stands before the first equals sign: "$$$/A/B=Text" becomes "$$$/A/B".
        // Without such a sign find returns npos and the whole text is kept; a null text gives an
        // empty string.
        return qelcore::utility::UTF8to16(whole.substr(0, whole.find('=')));
    }
};

TEST_F(TitleBarModeTest, TrimwiseHeadingFollowsTheSettingsRecord) {
    // The automatic preset is told apart by the record's third integer.
    const auto heading = [&] {
        // The recorder must be alive before the snapshot, since it is the snapshot's painting that
        // it records.
        Tuvex::Testing::DrawRecorder recorder;
        Tuvex::Testing::Desktop::Get().SnapshotWindow(main);
        // Both keys contain this substring, the automatic one with "Automatic" in front, so one
        // search finds either. The full key is returned for the caller to compare, or an empty
        // string if no heading was drawn.
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString))
            if (op.text.find(u"TrimwiseHeadingTitle") != std::u16string::npos) return op.text;
        return std::u16string();
    };
    {
        // The scope ends the key localizer before the last check, so the other texts are no longer
        // replaced by their keys.
        KeyLocalizer keys;
        for (const bool automatic : {true, false}) {
            SCOPED_TRACE(automatic ? "automatic" : "manual");
            // The answer is set before the mode is entered, and the bar goes back to normal in
            // between, so each pass enters Trimwise afresh and takes up the new preset.
            Dravo::Trimwise::Testing::Answers().automaticPreset = automatic;
            bar->SetTitleBarMode(kWorkspaceTitleBarMode_Normal);
            bar->SetTitleBarMode(kWorkspaceTitleBarMode_Trimwise);
            EXPECT_EQ(bar->GetTitleBarMode(), kWorkspaceTitleBarMode_Trimwise);
            EXPECT_EQ(heading(), automatic ? u"$$$/Handlers/MonitorHandler/AutomaticTrimwiseHeadingTitle"
                                           : u"$$$/Handlers/MonitorHandler/TrimwiseHeadingTitle");
        }
    }
    // The bar is already in Trimwise here, and setting the mode again still needs the manager, so
    // the missing one throws. TearDown's reset ends the absence for later tests.
    Dravo::Trimwise::Testing::SetTrimwiseManagerAbsent(true);
    EXPECT_THROW(bar->SetTitleBarMode(kWorkspaceTitleBarMode_Trimwise), qelcore::classref::NullInterfaceException);
}

TEST_F(TitleBarModeTest, CloseAndHelpObeyTheToolOfTheMode) {
    Catcher<WSP::HideViewMessage> hides(WSP::kStation_Workspace);
    Catcher<WSP::ExitSnapfindMessage> exits(WSP::kStation_Workspace);

    // Modes without a tool: handled, nothing done.
    for (auto mode : {kWorkspaceTitleBarMode_Normal, kWorkspaceTitleBarMode_Talecut, kWorkspaceTitleBarMode_Tilecast}) {
        bar->SetTitleBarMode(mode);
        // Cleared after the mode change, so that only commands caused by Close and Help are
        // counted.
        commander.posted.clear();
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdCloseToolMode)));
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdToolModeHelp)));
        EXPECT_TRUE(commander.posted.empty());
    }
    EXPECT_TRUE(Dravo::Testing::GetOpenedHelpPages().empty());
    EXPECT_TRUE(hides.caught.empty());

    bar->SetTitleBarMode(kWorkspaceTitleBarMode_MovieMenus);
    // Movie Menus is closed by a broadcast that hides the DVD layout view, whereas Trimwise below
    // is closed by a command posted to the commander.
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdCloseToolMode)));
    // Asserted, not expected, because the next line indexes into the list.
    ASSERT_EQ(hides.caught.size(), 1u);
    EXPECT_EQ(hides.caught[0].GetViewID(), WSP::kDVDLayoutViewID);

    bar->SetTitleBarMode(kWorkspaceTitleBarMode_Trimwise);
    commander.posted.clear();
    bar->ObeyCommand(Tuvex::Command(WSP::kCmdCloseToolMode));
    EXPECT_EQ(commander.posted, std::vector<std::uint32_t>{C("TSTr")});

    // Snapfind asks first; only Yes leaves the tool.
    bar->SetTitleBarMode(kWorkspaceTitleBarMode_Snapfind);
    // The answer must be in the script before the command runs, because the box is asked inside
    // ObeyCommand. With 64 no exit message is sent, so the bar is still in Snapfind and the second
    // Close asks again; with 32 exactly one is sent.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::Type(64));
    bar->ObeyCommand(Tuvex::Command(WSP::kCmdCloseToolMode));
    EXPECT_TRUE(exits.caught.empty());
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::Type(32));
    bar->ObeyCommand(Tuvex::Command(WSP::kCmdCloseToolMode));
    EXPECT_EQ(exits.caught.size(), 1u);
    // Both questions are in the records, the declined one too, which is why two boxes go with a
    // single exit message.
    const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, u"Are you sure you want to exit the tool?");
    EXPECT_EQ(boxes[0].title, u"Snapfind");

    // Help: the page of the tool, recorded first.
    const std::vector<std::pair<WorkspaceTitleBarMode, const char16_t*>> pages = {
        {kWorkspaceTitleBarMode_MovieMenus, Dravo::kHelpVantrelleMirovel130_DVDMenuPageID},
        {kWorkspaceTitleBarMode_Trimwise, Dravo::kHelpVantrelleMirovel130_TrimwisePageID},
        {kWorkspaceTitleBarMode_MotionTracking, Dravo::kHelpVantrelleMirovel130_ObjectTrackingPageID},
        {kWorkspaceTitleBarMode_Snapfind, Dravo::kHelpVantrelleMirovel130_SnapfindPageID}};
    // Grows with each mode and is compared as a whole at the end, so a page opened twice, left out
    // or out of order fails. Nothing was opened before the loop, as checked above.
    std::vector<qelcore::utility::PlatformString> expected;
    for (const auto& [mode, page] : pages) {
        bar->SetTitleBarMode(mode);
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdToolModeHelp)));
        expected.emplace_back(page);
    }
    EXPECT_EQ(Dravo::Testing::GetOpenedHelpPages(), expected);
    // One value for each of the four modes in the table; the front one belongs to Movie Menus, the
    // first mode asked.
    EXPECT_EQ(Glimmet::Testing::GetValues("HelpHooks").size(), 4u);
    EXPECT_EQ(Glimmet::Testing::GetValues("HelpHooks").front(), "Help Launched=mirovel130_dvd_menu");
    for (const auto& r : Glimmet::Testing::GetRecords())
        if (r.kind == Glimmet::Testing::GlimmetRecord::Kind::kGroup && r.groupName == "HelpHooks") {
            EXPECT_EQ(r.value, "true");  // made with the flag

    // Story Assets goes on along the chain; other commands are not the bar's.
    EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdStoryAssets)));
        }
    EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdExportAndShare)));
}

TEST_F(TitleBarModeTest, OffDutyHidesThePanelsAndCollageStateFollowsTheMode) {
    Catcher<WSP::HideViewMessage> hides(WSP::kStation_Workspace);
    bar->NowOffDuty();
    // The order is part of the check: Add Media, Project, Creations. The count is asserted first
    // because the entries are then read by index.
    ASSERT_EQ(hides.caught.size(), 3u);
    EXPECT_EQ(hides.caught[0].GetViewID(), WSP::kAddMediaViewID);
    EXPECT_EQ(hides.caught[1].GetViewID(), WSP::kProjectViewID);
    EXPECT_EQ(hides.caught[2].GetViewID(), WSP::kCreationsViewID);

    // Starts as true so that the false found below proves the call wrote it.
    bool enabled = true;
    EXPECT_TRUE(bar->GetCollageCommandState(std::int32_t(WSP::kCmdCollageMediaBin), enabled));
    EXPECT_FALSE(enabled);
    bar->SetTitleBarMode(kWorkspaceTitleBarMode_Tilecast);
    EXPECT_TRUE(bar->GetCollageCommandState(std::int32_t(C("NeVC")), enabled));
    EXPECT_TRUE(enabled);
    // For a command outside the collage set the call returns false and leaves enabled alone: it
    // still holds the true of the call before.
    EXPECT_FALSE(bar->GetCollageCommandState(std::int32_t(WSP::kCmdExportAndShare), enabled));
    EXPECT_TRUE(enabled);
}

TEST_F(TitleBarModeTest, StorySteps) {
    Catcher<CraftRoom::TalecutShowIntroductionView> introductions(WSP::kStation_Workspace);
    Catcher<CraftRoom::UpdateCreationsWorkflowState> steps(WSP::kStation_Workspace);
    // No section: straight to the template choice, with the introduction once.
    Workspace(WSP::SetWorkspaceTalecutMode(true));
    EXPECT_EQ(bar->GetTitleBarMode(), kWorkspaceTitleBarMode_Talecut);
    // The fake starts with no running stories and no sections, so entering the mode broadcasts the
    // introduction but no workflow state, and posts no command.
    EXPECT_EQ(introductions.caught.size(), 1u);
    EXPECT_TRUE(steps.caught.empty());
    EXPECT_TRUE(commander.posted.empty());
    EXPECT_FALSE(Shown(WSP::kCmdExportAndShare));
    // A second choice, no story running: no new-story command, no introduction.
    Workspace(CraftRoom::UpdateCreationsWorkflowState(100));
    EXPECT_EQ(introductions.caught.size(), 1u);
    EXPECT_TRUE(commander.posted.empty());

    // Running stories are offered first.
    Dravo::Testing::GetTalecutAnswers().runningStories = {u"one"};
    // Sent again while the story mode is already on: the bar looks at the stories anew with each
    // message and does not skip a repeated one.
    Workspace(WSP::SetWorkspaceTalecutMode(true));
    EXPECT_EQ(commander.posted, std::vector<std::uint32_t>{C("RuCr")});

    // Sections holding media (an empty clip among them) go to the overview.
    commander.posted.clear();
    // The Catcher also heard the state 100 that the test itself broadcast above. Without this the
    // count of one below would be wrong.
    steps.caught.clear();
    // An empty section comes first, then one whose clips are an empty entry and two real ones, so
    // the search for media must step over empty entries at both levels. The running story set
    // above is still there, yet only the overview command is expected: sections with media come
    // before running stories.
    Dravo::Testing::GetTalecutAnswers().sections = {
        {}, Dravo::TalecutSection::Create({{}, Dravo::TalecutSectionClip::Create(true),
                                           Dravo::TalecutSectionClip::Create(false)})};
    Workspace(WSP::SetWorkspaceTalecutMode(true));
    ASSERT_EQ(steps.caught.size(), 1u);
    // This state was broadcast by the bar itself, in answer to the mode message.
    EXPECT_EQ(steps.caught[0].GetState(), 104u);
    EXPECT_EQ(commander.posted, std::vector<std::uint32_t>{WSP::kCmdStoryOverview});
    EXPECT_TRUE(Shown(WSP::kCmdStoryAssets) && Shown(WSP::kCmdExportAndShare) && Shown(WSP::kCmdStoryOverview));
    EXPECT_TRUE(bar->GetButton(WSP::kCmdStoryOverview)->IsSelected());

    // The thumbnail request: only a change posts Story Assets.
    commander.posted.clear();
    // The thumbnail view is not on at this point, so asking for false changes nothing and posts
    // nothing; asking for true is a change.
    Workspace(CraftRoom::TalecutShowAssetThumbnailView(false));
    EXPECT_TRUE(commander.posted.empty());
    Workspace(CraftRoom::TalecutShowAssetThumbnailView(true));
    EXPECT_EQ(commander.posted, std::vector<std::uint32_t>{WSP::kCmdStoryAssets});

    // A step outside the story mode restores the normal right end.
    Workspace(WSP::SetWorkspaceTalecutMode(false));
    // The same kind of message that moves the story on is sent with the story mode off, and must
    // not bring the story buttons back.
    Workspace(CraftRoom::UpdateCreationsWorkflowState(103));
    EXPECT_TRUE(Shown(WSP::kCmdAddMedia) && Shown(WSP::kCmdExportAndShare) && Shown(WSP::kCmdSettings));
    EXPECT_FALSE(Shown(WSP::kCmdStoryAssets));
}

// Leaving a guided step posts the command of the button the step pointed at.
TEST_F(TitleBarModeTest, LeavingAGuidedStepPostsItsButtonsCommand) {
    constexpr std::int32_t kNext = 0, kBack = 1;
    struct Case {
        std::vector<std::uint32_t> steps;
        std::int32_t move;
        std::vector<std::uint32_t> posted;
    };
    // The rows come in pairs. A step that points at a button posts its command on Next and nothing
    // on Back. The step that follows the click does the reverse: AddMedia's kDragProjectAsset
    // posts Add Media on Back and nothing on Next. The last two rows are steps tied to none of
    // these buttons, which post nothing either way.
    const Case cases[] = {
        {{GE::Steps::GettingStarted::kHighlightPublishPanel, GE::Steps::SocialPostable::kEnablePublishPanel,
          GE::Steps::BounceBack::kExportToAnimated},
         kNext,
         {WSP::kCmdExportAndShare}},
        {{GE::Steps::GettingStarted::kHighlightPublishPanel, GE::Steps::SocialPostable::kEnablePublishPanel,
          GE::Steps::BounceBack::kExportToAnimated},
         kBack,
         {}},
        {{GE::Steps::GettingStarted::kDone, GE::Steps::SocialPostable::kDone, GE::Steps::BounceBack::kDone},
         kBack,
         {WSP::kCmdExportAndShare}},
        // Back from the page's first step closes the page, and no page shows
        // here: a command sent now would open one.
        {{GE::Steps::GettingStarted::kOpenPublishPanel, GE::Steps::SocialPostable::kOpenPublishPanel}, kBack, {}},
        {{GE::Steps::GettingStarted::kOpenPublishPanel, GE::Steps::GettingStarted::kDone,
          GE::Steps::SocialPostable::kOpenPublishPanel, GE::Steps::SocialPostable::kDone, GE::Steps::BounceBack::kDone},
         kNext,
         {}},
        {{GE::Steps::VideoTitle::kHighlightAssetsButton, GE::Steps::AddSortedMedia::kHighlightProjectAssetsButton,
          GE::Steps::AdjustmentLayer::kHighlightProjectAssetsButton},
         kNext,
         {WSP::kCmdProjectAssets}},
        {{GE::Steps::VideoTitle::kHighlightAssetsButton, GE::Steps::AddSortedMedia::kHighlightProjectAssetsButton,
          GE::Steps::AdjustmentLayer::kHighlightProjectAssetsButton},
         kBack,
         {}},
        {{GE::Steps::AdjustmentLayer::kDragProjectAsset, GE::Steps::GlassPan::kDragProjectAsset,
          GE::Steps::BackgroundFade::kDragProjectAsset, GE::Steps::AddSortedMedia::kDragProjectAsset},
         kBack,
         {WSP::kCmdProjectAssets}},
        {{GE::Steps::AdjustmentLayer::kDragProjectAsset, GE::Steps::GlassPan::kDragProjectAsset,
          GE::Steps::BackgroundFade::kDragProjectAsset, GE::Steps::AddSortedMedia::kDragProjectAsset},
         kNext,
         {}},
        {{GE::Steps::AddSortedMedia::kHighlightAddMediaButton, GE::Steps::AddMedia::kHighlightAddMediaButton},
         kNext,
         {WSP::kCmdAddMedia}},
        {{GE::Steps::AddSortedMedia::kHighlightAddMediaButton, GE::Steps::AddMedia::kHighlightAddMediaButton},
         kBack,
         {}},
        {{GE::Steps::AddMedia::kDragProjectAsset}, kBack, {WSP::kCmdAddMedia}},
        {{GE::Steps::AddMedia::kDragProjectAsset}, kNext, {}},
        {{GE::Steps::SloMo::kIntroduction, GE::Steps::AddPip::kHighlightMonitor}, kNext, {}},
        {{GE::Steps::SloMo::kIntroduction, GE::Steps::AddPip::kHighlightMonitor}, kBack, {}},
    };
    for (const auto& c : cases) {
        for (const auto step : c.steps) {
            SCOPED_TRACE(std::to_string(step) + (c.move == kNext ? " next" : " back"));
            // All steps run against the same bar, so the list is emptied for each one and a
            // leftover command cannot pass for the next step's.
            commander.posted.clear();
            bar->ProcessCoachMarksState(step, c.move);
            // Some commands are handed over through the main thread queue. It is drained before
            // comparing, or a row that expects nothing would pass while a command was still
            // waiting.
            qelcore::threads::PumpMainThreadQueueUntilIdle();
            EXPECT_EQ(commander.posted, c.posted);
        }
    }
    // Leaving the pointed-at step takes the highlight off its button either way.
    for (const auto& [step, button] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {GE::Steps::BounceBack::kExportToAnimated, WSP::kCmdExportAndShare},
             {GE::Steps::AddSortedMedia::kHighlightProjectAssetsButton, WSP::kCmdProjectAssets},
             {GE::Steps::AddMedia::kHighlightAddMediaButton, WSP::kCmdAddMedia}}) {
        // Lit by hand, so the check rests only on leaving the step and not on how the step lights
        // its button.
        bar->GetButton(button)->SetPaintHighlight(true);
        bar->ProcessCoachMarksState(step, kNext);
        // Read without pumping the queue: the light must be off by the time the call returns.
        EXPECT_FALSE(bar->GetButton(button)->IsPaintHighlight()) << step;
    }
}

// Back at the social post's and the tour's share steps hands Export & Share
// over only once the edit has landed on the step before (which takes the
// reopened panel as its click), and then only to close a page still shown:
// with none shown here, nothing is sent. Every other hand-over runs at once.
TEST_F(TitleBarModeTest, BackAtTheSharePageHandsItsCommandOverAfterTheEditHasLanded) {
    constexpr std::int32_t kNext = 0, kBack = 1;
    struct Case {
        std::uint32_t step;
        std::int32_t move;
        std::uint32_t command;
        // True when the command must be in the list as soon as the call returns. False marks the
        // steps whose hand-over waits for the edit to land; as no page shows here, these send
        // nothing even then.
        bool atOnce;
    };
    // The step and the move decide together: Back at SocialPostable's kDone hands over at once,
    // while Back at its kOpenPublishPanel waits, though both concern Export & Share.
    const Case cases[] = {
        {GE::Steps::SocialPostable::kOpenPublishPanel, kBack, WSP::kCmdExportAndShare, false},
        {GE::Steps::SocialPostable::kDone, kBack, WSP::kCmdExportAndShare, true},
        {GE::Steps::GettingStarted::kOpenPublishPanel, kBack, WSP::kCmdExportAndShare, false},
        {GE::Steps::AddMedia::kDragProjectAsset, kBack, WSP::kCmdAddMedia, true},
        {GE::Steps::AdjustmentLayer::kDragProjectAsset, kBack, WSP::kCmdProjectAssets, true},
        {GE::Steps::SocialPostable::kEnablePublishPanel, kNext, WSP::kCmdExportAndShare, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        commander.posted.clear();
        bar->ProcessCoachMarksState(c.step, c.move);
        // Compared before the queue is pumped, to tell a direct hand-over from a queued one.
        EXPECT_EQ(commander.posted, c.atOnce ? std::vector<std::uint32_t>{c.command} : std::vector<std::uint32_t>{});
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        // The second look shows that the pumped queue neither repeats a command already sent nor
        // brings one for the waiting steps.
        EXPECT_EQ(commander.posted, c.atOnce ? std::vector<std::uint32_t>{c.command} : std::vector<std::uint32_t>{});
    }
}

// The end of guided edits unlights every button a step lit, also when the
// user clicked the button instead of Next (no Leave reached the bar).
TEST_F(TitleBarModeTest, EndOfGuidedEditsUnlightsTheButtonsStepsLit) {
    // Project Assets and Add Media each appear under two steps, so both ways of lighting the same
    // button are covered.
    const std::pair<std::uint32_t, std::uint32_t> lit[] = {
        {GE::Steps::GettingStarted::kHighlightPublishPanel, WSP::kCmdExportAndShare},
        {GE::Steps::VideoTitle::kHighlightAssetsButton, WSP::kCmdProjectAssets},
        {GE::Steps::AdjustmentLayer::kHighlightProjectAssetsButton, WSP::kCmdProjectAssets},
        {GE::Steps::AddMedia::kHighlightAddMediaButton, WSP::kCmdAddMedia},
        {GE::Steps::AddSortedMedia::kHighlightAddMediaButton, WSP::kCmdAddMedia},
    };
    for (const auto& [step, command] : lit) {
        SCOPED_TRACE(step);
        // The mode is switched on before the step is given, and the queue is pumped before
        // looking, so the light is on even if it is set through the queue.
        bar->SetCoachMarksMode(true);
        bar->SetCoachMarksState(step);
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        // Asserted so that the checks after the mode ends cannot pass merely because nothing was
        // ever lit.
        ASSERT_TRUE(bar->GetButton(command)->IsPaintHighlight());
        bar->SetCoachMarksMode(false);
        // All three buttons are checked, not just the one this step lit, and without pumping: the
        // light goes off within SetCoachMarksMode.
        for (const auto button : {WSP::kCmdExportAndShare, WSP::kCmdProjectAssets, WSP::kCmdAddMedia})
            EXPECT_FALSE(bar->GetButton(button)->IsPaintHighlight()) << button;
    }
}

// A click on the button a step lit moves the edit on as Next does, and takes
// the light off as Next does; a step that keeps its button lit keeps it.
TEST_F(TitleBarModeTest, AClickOnTheLitButtonUnlightsItAsNextWould) {
    struct Case {
        std::uint32_t step, command;
        // Whether the button is still lit after its own click.
        bool lit;
    };
    // The step decides, not the button: Project Assets goes dark after a click under
    // AddSortedMedia's step but stays lit under AdjustmentLayer's.
    const Case cases[] = {
        {GE::Steps::AddMedia::kHighlightAddMediaButton, WSP::kCmdAddMedia, false},
        {GE::Steps::AddSortedMedia::kHighlightProjectAssetsButton, WSP::kCmdProjectAssets, false},
        {GE::Steps::GettingStarted::kHighlightPublishPanel, WSP::kCmdExportAndShare, false},
        {GE::Steps::AdjustmentLayer::kHighlightProjectAssetsButton, WSP::kCmdProjectAssets, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        bar->SetCoachMarksMode(true);
        bar->SetCoachMarksState(c.step);
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        ASSERT_TRUE(bar->GetButton(c.command)->IsPaintHighlight());
        // A command of a button the step does not point at must leave the light alone; only then
        // is the lit button's own command sent.
        bar->ObeyCommand(Tuvex::Command(WSP::kCmdCreate));
        EXPECT_TRUE(bar->GetButton(c.command)->IsPaintHighlight()) << "another button's click unlit it";
        bar->ObeyCommand(Tuvex::Command(c.command));
        EXPECT_EQ(bar->GetButton(c.command)->IsPaintHighlight(), c.lit);
        // Ends the guided mode so that the next case starts with no button lit.
        bar->SetCoachMarksMode(false);
    }
}

TEST_F(TitleBarModeTest, HighlightButtonOnlyForQuickAndGuided) {
    using Tesk::HighlightButton;
    // The station is made from its name, so this text must match the one the bar listens on.
    const auto station = qelcore::utility::ImmutableString::CreateStatic("tesk.highlightButton");
    auto* quick = bar->GetButton(WSP::kCmdQuickWorkspace);
    auto* guided = bar->GetButton(WSP::kCmdGuidedEdits);
    // Export & Share is a button of the bar, but this message must not light Quick or Guided in
    // its place.
    BroadcastMessage(station, HighlightButton(true, std::int32_t(WSP::kCmdExportAndShare)));
    EXPECT_FALSE(quick->IsPaintHighlight() || guided->IsPaintHighlight());
    BroadcastMessage(station, HighlightButton(true, std::int32_t(WSP::kCmdGuidedEdits)));
    EXPECT_TRUE(guided->IsPaintHighlight());
    EXPECT_EQ(guided->GetPaintHighlightColor(), Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight));
    BroadcastMessage(station, HighlightButton(true, std::int32_t(WSP::kCmdQuickWorkspace)));
    EXPECT_TRUE(quick->IsPaintHighlight());
    // An off message clears both buttons whatever id it carries: 12345 names neither of them. The
    // colour goes back to the coach marks one, so a later guided step does not light up in the
    // message's colour.
    BroadcastMessage(station, HighlightButton(false, 12345));
    for (auto* button : {quick, guided}) {
        EXPECT_FALSE(button->IsPaintHighlight());
        EXPECT_EQ(button->GetPaintHighlightColor(), Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks));
    }
}

// --- Painting ---------------------------------------------------------------

class TitleBarPaintTest : public TitleBarModeTest {
protected:
    // The colour at a view pixel of the bar (sampled in its middle).
    Tuvex::Color At(const Tuvex::PixelBuffer& pixels, int x, int y) const {
        // Positions are given in view pixels but the buffer is in device pixels. Adding 0.5 aims
        // at the middle: at a factor of 1.5, x = 300 gives 300.5 * 1.5 = 450.75, so column 450.
        const double device = Tuvex::GetScaleFactor();
        return pixels.At(int((x + 0.5) * device), int((y + 0.5) * device));
    }
    void Repaint() {
        // Without the invalidation the snapshot might reuse what was already painted, and an
        // active recorder would see no drawing. The picture itself is dropped here.
        bar->Invalidate();
        Tuvex::Testing::Desktop::Get().SnapshotWindow(main);
    }
    Tuvex::PixelBuffer Snap(const std::string& name) {
        bar->Invalidate();
        // One file per scale: the scale runs go side by side.
        const std::string png = ::testing::TempDir() + "s" + std::to_string(int(Tuvex::GetViewScaleFactor() * 10)) +
                                "-" + name;
        // The file is for a person to look at; the checks use the buffer returned below. At a
        // scale of 1.5 the name starts with "s15-".
        EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, &main));
        std::cout << "snapshot: " << png << "\n";
        return Tuvex::Testing::Desktop::Get().SnapshotWindow(main);
    }
};

TEST_F(TitleBarPaintTest, BarBordersAndStrip) {
    const double scale = Tuvex::GetViewScaleFactor();
    // Truncated to whole pixels: a scale of 1.5 gives a border of 1 and a bar height of 63.
    const int s1 = int(scale), bar42 = int(42 * scale), width = 1000;
    const Tuvex::Color fill(197, 198, 200), border(33, 33, 33);
    const auto pixels = Snap("title-bar-normal.png");
    EXPECT_EQ(At(pixels, 300, 20), fill);
    // Created after Snap, so it holds the drawing of the single Repaint below; otherwise each
    // border would be listed twice.
    Tuvex::Testing::DrawRecorder recorder;
    Repaint();

    using Tuvex::Testing::DrawOpKind;
    std::vector<Rect> borders;
    // Keeps lines in the border colour that start at the left edge and have no height, which
    // leaves out vertical lines such as dividers.
    for (const auto& op : recorder.Ops(DrawOpKind::kLine))
        if (op.color == border && op.rect.x == 0 && op.rect.height == 0) borders.push_back(op.rect);
    // The bottom line sits one pixel lower at exactly twice the size.
    const int bottom = bar42 - s1 + (scale == 2.0 ? 1 : 0);
    EXPECT_EQ(borders, (std::vector<Rect>{{0, 0, width, 0}, {0, bottom, width - s1, 0}}));

    // The strip: the picture, the dark band, the light band one pixel taller at 1.5.
    std::vector<Rect> bands;
    // An opacity below 1 picks out the translucent bands among the full-width fills from the bar's
    // lower edge down.
    for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
        if (op.rect.y >= bar42 && op.rect.width == width && op.opacity < 1.0f) bands.push_back(op.rect);
    // At 1.5 the dark band is int(1.5) = 1 high and the light one int(2.5) = 2, starting at int(63
    // + 1.5) = 64. At 2 both are 2 high, at 84 and 86.
    const int lightHeight = int(scale + (scale == 1.5 ? 1 : 0));
    EXPECT_EQ(bands, (std::vector<Rect>{{0, bar42, width, int(scale)}, {0, int(bar42 + scale), width, lightHeight}}));
    // The normal bar draws the divider in its middle and no heading.
    const auto strings = recorder.Ops(DrawOpKind::kString);
    EXPECT_TRUE(std::none_of(strings.begin(), strings.end(), [](const auto& op) { return op.text == u"Movie Menus"; }));
}

TEST_F(TitleBarPaintTest, HeadingsByMode) {
    using Tuvex::Testing::DrawOpKind;
    const auto headings = [&](WorkspaceTitleBarMode mode) {
        bar->SetTitleBarMode(mode);
        // The snapshot paints the bar too, so it is taken before the recorder exists. Each heading
        // is then recorded from one paint, and a heading drawn twice would fail the comparison.
        Snap("title-bar-mode" + std::to_string(int(mode)) + ".png");
        Tuvex::Testing::DrawRecorder recorder;
        Repaint();
        std::vector<std::u16string> texts;
        // Only these three texts count, so button labels do not disturb the result.
        for (const auto& op : recorder.Ops(DrawOpKind::kString))
            if (op.text == u"Movie Menus" || op.text == u"Trimwise" || op.text == u"Motion Tracking")
                texts.push_back(op.text);
        return texts;
    };
    EXPECT_EQ(headings(kWorkspaceTitleBarMode_MovieMenus), std::vector<std::u16string>{u"Movie Menus"});
    EXPECT_EQ(headings(kWorkspaceTitleBarMode_Trimwise), std::vector<std::u16string>{u"Trimwise"});
    EXPECT_EQ(headings(kWorkspaceTitleBarMode_MotionTracking), std::vector<std::u16string>{u"Motion Tracking"});
    // An empty result means none of the three tool headings, not a bar without text: the "Talecut"
    // heading checked in the next test is not among the texts searched for.
    for (auto mode : {kWorkspaceTitleBarMode_Talecut, kWorkspaceTitleBarMode_Tilecast, kWorkspaceTitleBarMode_Snapfind})
        EXPECT_TRUE(headings(mode).empty()) << int(mode);
}

// The story bar while the story starts: the bar's fill with one heading,
// "Talecut", centred and inked; no workspace tab or button text.
TEST_F(TitleBarPaintTest, SnapshotOfTheStoryBar) {
    Workspace(WSP::SetWorkspaceTalecutMode(true));
    const auto pixels = Snap("title-bar-story.png");
    const Tuvex::Color fill(197, 198, 200);
    // Two points well to either side of the centred heading, where the bar must show nothing but
    // its fill.
    EXPECT_EQ(At(pixels, 300, 20), fill);
    EXPECT_EQ(At(pixels, 700, 20), fill);
    Tuvex::Testing::DrawRecorder recorder;
    Repaint();
    std::vector<std::u16string> texts;
    Rect heading;
    for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString)) {
        texts.push_back(op.text);
        // Each string overwrites the rectangle. The assertion that "Talecut" is the only text
        // makes it the heading's.
        heading = op.rect;
    }
    ASSERT_EQ(texts, std::vector<std::u16string>{u"Talecut"});
    // The bar is 1000 wide, so the heading's middle must lie within one pixel of 500.
    EXPECT_NEAR(heading.x + heading.width / 2.0, 500.0, 1.0);
    bool inked = false;
    // A recorded string does not prove that anything is visible, so the heading's rectangle is
    // searched for a pixel that differs from the fill, stopping at the first. The pixels come from
    // the earlier snapshot, taken in the same state as the recorded paint.
    for (int y = heading.y; y < heading.y + heading.height && !inked; ++y)
        for (int x = heading.x; x < heading.x + heading.width && !inked; ++x) inked = At(pixels, x, y) != fill;
    EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace WM
