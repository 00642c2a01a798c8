// The transport bar: its layouts as it narrows, tool tips, commands, the
// player it follows, the time text, mute and the guided-edit frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "BE/Backend.h"
#include "BE/IComponent.h"
#include "BE/Preferences/IProperties.h"
#include "BE/ISequence.h"
#include "BE/SequenceChangedMessage.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/RenderTipPrefs.h"
#include "Dravo/RichTitles.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Kasp/Timecode.h"
#include "SharedPanes/BlinkTable.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Player.h"
#include "TransportBarFixture.h"
#include "Tuvex/Color.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Scale.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Static.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Varn/IPlayer.h"
#include "Varn/PlayerMessages.h"
#include "Widgetry/HotTimecodeControl.h"
#include "Widgetry/HotTimecodeMessages.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"

namespace WCV {
namespace {

using qelmediatypes::TickTime;
using Tuvex::MakeCommandID;

using BE::Testing::Seconds;

// Adds to the shared bar fixture what these tests repeat: opening a bar over a small sequence,
// resizing it, and reading the volume straight from the sequence model. Tests that loop over
// layouts reset the bar before they replace the builder, so a bar never outlives the project it
// shows.
class TransportViewTest : public testing::TransportBarTest {
protected:
    // Posted commands and the main-thread queue are global, so what an earlier test left there
    // would otherwise show up in Posted() or run in the middle of this one.
    void SetUp() override {
        Tuvex::Testing::ClearPostedCommands();
        qelcore::threads::ClearMainThreadQueue();
    }
    // The quick flag is set before the bar is made, because the bar takes its layout from it. The
    // default text gives one video and one audio clip of four seconds, which is where the 4 in
    // later expectations comes from. An empty text adds no clip and leaves a sequence that ends at
    // 0.
    void Open(bool quick, int width = 1000, const std::string& text = "V1: A[0,4)\nA1: a[0,4)") {
        scene.app.quick = quick;
        if (!text.empty()) builder.Add(text);
        ActivateSequence();
        ShowBar(width);
    }
    // The bar stays at the origin with a fixed height of 42, so only the width drives the layout
    // and the bar's own coordinates match the window's.
    void Width(int width) { bar->SetBounds(Tuvex::Rect(0, 0, width, 42)); }
    // Gives the ids in posting order and clears nothing. A test that checks more than one command
    // has to clear the list itself between checks.
    std::vector<Tuvex::CommandID> Posted() const {
        std::vector<Tuvex::CommandID> ids;
        for (const auto& record : Tuvex::Testing::GetPostedCommands()) ids.push_back(record.id);
        return ids;
    }
    // The volume is the first component in the chain of the master audio track. Level() and
    // SetLevel() go through it rather than through the bar, so a test sees what really reached the
    // sequence, not what the bar's controls claim.
    BE::Ref<BE::IComponentParam> Volume() {
        BE::Ref<BE::IAudioTrackGroup> group{builder.Sequence()->GetTrackGroup(BE::kMediaType_Audio)};
        return BE::Ref<BE::IComponentParam>{group->GetMasterTrack()->GetComponentChain()->GetComponents().front()};
    }
    float Level() {
        Pell::ParamValue<float> value;
        Volume()->GetValue(value);
        return value.GetValue();
    }
    void SetLevel(float level) { Volume()->SetValue(Pell::ParamValue<float>(level)); }
};

// Which groups of controls a layout pass shows.
struct Shown {
    // The order matters: Visible() and the stage tables fill these fields by position.
    bool render, time, edits, settings, shuttle, steps;
    bool operator==(const Shown&) const = default;
};

// A pair of buttons counts as shown only when both are. The test on quick comes first in each
// expression, so the shuttle and step buttons, which the quick layout never creates, are not asked
// there. As a result time stays false in the expert layout, shuttle stays false in the quick one,
// and steps means just the play button in the quick one.
Shown Visible(TransportView& bar) {
    const bool quick = bar.IsQuickLayout();
    return {bar.GetRenderButton().IsShown(),
            quick && bar.GetTimeLabel().IsShown(),
            bar.GetPreviousEditButton().IsShown() && bar.GetNextEditButton().IsShown(),
            bar.GetSettingsMenu().IsShown() && bar.GetFullScreenButton().IsShown(),
            !quick && bar.GetRewindButton().IsShown() && bar.GetFastForwardButton().IsShown(),
            bar.GetPlayButton().IsShown() &&
                (quick || (bar.GetStepBackButton().IsShown() && bar.GetStepForwardButton().IsShown()))};
}

TEST_F(TransportViewTest, NarrowingHidesTheControlsInTheirOrder) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick" : "expert");
        Open(quick, 1200);
        // From the widest bar down each stage loses the next group. The
        // settings, full screen and volume, right of everything, have a
        // test of their own as well and never outlive the edit buttons.
        const std::vector<Shown> stages = quick ? std::vector<Shown>{{true, true, true, false, false, true},
                                                                     {false, true, true, false, false, true},
                                                                     {false, false, true, false, false, true},
                                                                     {false, false, false, false, false, true},
                                                                     {false, false, false, false, false, false}}
                                                : std::vector<Shown>{{true, false, true, false, true, true},
                                                                     {false, false, true, false, true, true},
                                                                     {false, false, false, false, true, true},
                                                                     {false, false, false, false, false, true},
                                                                     {false, false, false, false, false, false}};
        // Holds each run of equal states once. Going one pixel at a time, a group that came back
        // at a smaller width, or two groups that vanished at the same width, would change the list
        // and fail the comparison with the stages.
        std::vector<Shown> seen;
        for (int width = 1200; width >= 0; --width) {
            Width(width);
            Shown now = Visible(*bar);
            if (now.settings) {
                EXPECT_TRUE(now.edits) << width;
            }
            if (bar->GetMuteButton().IsShown() || bar->GetVolumeSlider().IsShown()) {
                EXPECT_TRUE(now.edits) << width;
            }
            // Without this the two checks above could pass on a bar that never shows its settings
            // at all.
            if (width == 1200) {
                EXPECT_TRUE(now.settings);
            }
            // The settings vanish at a width of their own. Left in, they would add a stage that
            // the tables do not list.
            now.settings = false;
            if (seen.empty() || !(seen.back() == now)) seen.push_back(now);
            if (bar->IsQuickLayout()) {
                EXPECT_FALSE(bar->GetRewindButton().IsCreated());
                EXPECT_FALSE(bar->GetStepBackButton().IsCreated());
            }
        }
        EXPECT_EQ(seen, stages);
        // The bar goes first, then the project it follows. The fresh builder keeps the second pass
        // from adding its clips to the sequence of the first.
        bar.reset();
        builder = BE::Testing::ProjectBuilder();
    }
}

TEST_F(TransportViewTest, QuickLayoutMeasuresFromTheExpertChain) {
    Open(true, 1000);
    // Every distance below is a multiple of the scaled pad, so the test holds at any display
    // scale. Where the pad comes to 5, the gap between the next-edit and mute buttons is 50.
    const int pad = ScaledLength(5);
    const Tuvex::Rect next = bar->GetNextEditButton().GetBounds();
    const Tuvex::Rect mute = bar->GetMuteButton().GetBounds();
    ASSERT_TRUE(bar->GetMuteButton().IsShown());
    EXPECT_EQ(mute.x - (next.x + next.width), 10 * pad);
    // The full-screen button takes the menu's height, not the row's.
    EXPECT_EQ(bar->GetFullScreenButton().GetBounds().height, bar->GetSettingsMenu().GetBounds().height);
    EXPECT_NE(bar->GetPlayButton().GetBounds().height, bar->GetSettingsMenu().GetBounds().height);

    // The widest bar without the render button: the time starts at 2 pad.
    int width = 1000;
    while (Width(width), bar->GetRenderButton().IsShown()) --width;
    EXPECT_TRUE(bar->GetTimeLabel().IsShown());
    EXPECT_EQ(bar->GetTimeLabel().GetBounds().x, 2 * pad);
    const Tuvex::Rect prev = bar->GetPreviousEditButton().GetBounds();
    // Works out where the time would start if it were placed leftwards from the previous-edit
    // button: three pads of gap and twice the scaled 75 for the text. Taking three more pads and
    // the render button's width from that gives a negative number, which is why the button has no
    // room at this width.
    const int timeLeft = prev.x - 3 * pad - 2 * ScaledLength(75);
    EXPECT_LT(timeLeft - 3 * pad - bar->GetRenderButton().GetBounds().width, 0);
    // One pixel more brings the button back, and the time then starts two pads after the button's
    // right edge instead of two pads from the bar's left.
    Width(width + 1);
    EXPECT_TRUE(bar->GetRenderButton().IsShown());
    EXPECT_EQ(bar->GetTimeLabel().GetBounds().x, bar->GetRenderButton().GetBounds().x +
                                                     bar->GetRenderButton().GetBounds().width + 2 * pad);
}

TEST_F(TransportViewTest, ToolTipsOfTheShuttleAndTheShortcutService) {
    Open(false);
    // The manager has to exist before the table below is built, since the last row asks it for the
    // expected text. Reading the text from there keeps the test independent of the shortcut that
    // is assigned to play.
    Tuvex::ShortcutManagerImpl::GetOrCreate();
    struct Case {
        std::int64_t id;
        Tuvex::PlatformString expected;
    };
    const Case cases[] = {
        {101, u"Fast Forward"},
        {102, u"Rewind"},
        {-1, u"unchanged"},
        {Tuvex::kCmdPlay, Tuvex::ShortcutManagerImpl::Get()->GetToolTipTextWithShortcut(Tuvex::kCmdPlay)},
    };
    for (const Case& c : cases) {
        // Starts with a marker, so the row for -1 can tell a text left alone from one that was
        // emptied.
        Tuvex::PlatformString text = u"unchanged";
        bar->GetToolTipText(static_cast<std::uint64_t>(c.id), text);
        EXPECT_EQ(text, c.expected) << c.id;
    }
}

TEST_F(TransportViewTest, TheHeldButtonsAreStickyAndTheSettingsMenuFramesItsFocus) {
    Open(false);
    for (Tuvex::ThemeButton* held : {&bar->GetStepBackButton(), &bar->GetStepForwardButton(), &bar->GetRewindButton(),
                                     &bar->GetFastForwardButton()})
        EXPECT_TRUE(held->IsStickyPress()) << held->GetCommandID();
    for (Tuvex::ThemeButton* clicked : {&bar->GetPlayButton(), &bar->GetPreviousEditButton(), &bar->GetNextEditButton(),
                                        &bar->GetFullScreenButton()})
        EXPECT_FALSE(clicked->IsStickyPress()) << clicked->GetCommandID();
    auto& settings = bar->GetSettingsMenu();
    EXPECT_TRUE(settings.GetHighlightOnFocus());
    EXPECT_EQ(settings.GetFocusColorID(), Tuvex::kColor_ReversibleBlack);
}

TEST_F(TransportViewTest, MotionTitleGuidedEditsHoldEveryCommandButEndingTheTitle) {
    Open(false);
    for (std::uint32_t step :
         {GE::Steps::MTFreezeFrame::kDragDropTitle, GE::Steps::MTFreezeFrame::kSelectFreezeFrame,
          GE::Steps::MTFreezeFrame::kCustomizeText, GE::Steps::SocialPostable::kDragDropTitle,
          GE::Steps::SocialPostable::kSelectTransparentBackground, GE::Steps::SocialPostable::kCustomizeText}) {
        // The step numbers of the two workflows do not mix: those below kCmdGESocialPostable
        // belong to the freeze-frame workflow, the rest to the social one.
        scene.Start(step, step < GE::kCmdGESocialPostable ? GE::kCmdGEMTFreezeFrame : GE::kCmdGESocialPostable);
        // True means the bar keeps the command for itself. Full screen shows the difference best:
        // outside these steps the bar returns false for it and lets it go up the chain.
        for (Tuvex::CommandID id :
             {Tuvex::kCmdPlay, Tuvex::kCmdPreviousEdit, Tuvex::kCmdNextEdit, WCV::kCmdTransportStepBack,
              WCV::kCmdTransportStepForward, WCV::kCmdMute, WCV::kCmdFullScreen})
            EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(id))) << step << " " << id;
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WCV::kCmdFastForward))) << step;
        // The one command that must pass, or the user could not finish the title the step is
        // about.
        EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle))) << step;
        scene.manager->EndWorkflow();
    }
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_FALSE(bar->IsMuted());
}

TEST_F(TransportViewTest, CommandsDriveThePlayerAndRecordUsage) {
    Open(false);
    // Recording is switched on and emptied before the data group is handed to the bar, so the list
    // compared at the end holds nothing from an earlier test.
    Glimmet::Testing::SetRecording(true);
    Glimmet::Testing::ClearRecords();
    Glimmet::GlimmetWorkflowDataGroup usage("QuickViewOverhaul", Glimmet::GlimmetTimeCategory(1), true);
    bar->SetUsageDataGroup(&usage);
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay)));
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_TRUE(bar->GetPlayButton().IsSelected());
    // The same command starts and stops, so a second one brings player and button back to where
    // they were.
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay)));
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_FALSE(bar->GetPlayButton().IsSelected());
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WCV::kCmdTransportStepForward)));
    EXPECT_GT(Player().GetCurrentPosition(), TickTime());
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WCV::kCmdFastForward)));
    EXPECT_GT(Player().GetPlaySpeed(), 0);
    // 102 is the rewind id, as the tool tip test shows, so the speed turns negative straight from
    // fast forward without a stop between.
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(102)));
    EXPECT_LT(Player().GetPlaySpeed(), 0);
    Player().StopPlayback();

    // Full screen and the settings menu go further up the chain.
    EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(WCV::kCmdFullScreen)));
    for (int id : {WCV::kCmdPlaybackSettingsFirst, WCV::kCmdPlaybackSettingsLast, WCV::kCmdPlaybackSettingsExtra[0],
                   WCV::kCmdPlaybackSettingsExtra[3]})
        EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(id))) << id;
    // Neither this command nor the ids from 6160 to 6170 may leave a usage record. The exact list
    // below proves it: one pair for full screen and four for the settings ids, ten strings in all.
    // Play, step and shuttle add nothing either.
    EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdRender)));
    for (int id = 6160; id <= 6170; ++id) EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(id))) << id;
    EXPECT_EQ(Glimmet::Testing::GetValues("QuickViewOverhaul"),
              (std::vector<std::string>{"Target=PlayBar", "FullScreenButtonClicked=true", "Target=PlayBar",
                                        "PlayBackSettingsClicked=true", "Target=PlayBar",
                                        "PlayBackSettingsClicked=true", "Target=PlayBar",
                                        "PlayBackSettingsClicked=true", "Target=PlayBar",
                                        "PlayBackSettingsClicked=true"}));
    Glimmet::Testing::SetRecording(false);
    // The data group lives on this test's stack, so the bar has to let go of it before the
    // function returns.
    bar->SetUsageDataGroup(nullptr);
}

TEST_F(TransportViewTest, AnEditedMotionTitleEndsBeforeTheTransportMoves) {
    Open(false);
    auto sequence = builder.Project()->CreateSequence(u"Title");
    // From here a title counts as being edited. The finish command is only posted and not carried
    // out in this test, so the title is still open on each pass below and each shuttle command
    // posts it again.
    ASSERT_TRUE(Dravo::RichTitles::RichTitleEditManager::Instance()->StartEditing(sequence, {}));
    // Play only ends the edit; the shuttle ends it and still runs.
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay)));
    EXPECT_EQ(Posted(), std::vector<Tuvex::CommandID>{WSP::kCmdFinishMotionTitle});
    EXPECT_FALSE(Player().IsPlaying());
    for (int id : {101, 102}) {
        // Posted commands pile up, so the list is emptied to show that each shuttle command posts
        // exactly one finish of its own.
        Tuvex::Testing::ClearPostedCommands();
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(id)));
        EXPECT_EQ(Posted(), std::vector<Tuvex::CommandID>{WSP::kCmdFinishMotionTitle}) << id;
        EXPECT_NE(Player().GetPlaySpeed(), 0) << id;
    }
    // The edit manager is a single shared instance. A title left open would make the transport
    // commands of later tests post a finish as well.
    Dravo::RichTitles::Testing::ResetRichTitles();
}

TEST_F(TransportViewTest, ANotReadyMediaPlayerIsReadiedAndPlaysAQuarterSecondLater) {
    Open(false);
    const Varn::IPlayerRef& media = Player().GetIPlayer();
    if (!media) GTEST_SKIP() << "the player has no media-layer player";
    Varn::Testing::SetReadyForPlayback(media, false);
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay)));
    // The first command only asks the media player to get ready, once, and leaves playback to a
    // timer.
    EXPECT_EQ(Varn::Testing::GetPrepareCount(media), 1);
    EXPECT_FALSE(Player().IsPlaying());
    // The fake clock stops one millisecond short of 250 and then takes the last one, so a delay
    // that is shorter or longer fails on one side or the other.
    Tuvex::Testing::Loop::AdvanceBy(clock, 249);
    EXPECT_FALSE(Player().IsPlaying());
    Tuvex::Testing::Loop::AdvanceBy(clock, 1);
    EXPECT_TRUE(Player().IsPlaying());
}

TEST_F(TransportViewTest, TimeLimitsFollowTheSequenceEnd) {
    struct Case {
        double endSeconds;
        double limitSeconds;
    };
    // The limit is the end plus 600 seconds, held to 24 hours, but never below the end itself. An
    // end of 4 gives 604. An end of 23:55 is 86100 seconds, and 86700 is cut to 86400. An end of
    // 25 hours is already past the cap, so the limit is the end, 90000.
    const Case cases[] = {{0, 600}, {23 * 3600 + 55 * 60, 24 * 3600}, {25 * 3600, 25 * 3600}, {4, 604}};
    for (const Case& c : cases) {
        builder = BE::Testing::ProjectBuilder();
        Open(false, 1000, c.endSeconds > 0 ? "V1: A[0," + std::to_string(int(c.endSeconds)) + ")" : "");
        EXPECT_EQ(bar->GetTimeLimit(), Seconds(c.limitSeconds)) << c.endSeconds;
        // Bar and players are released before the next pass replaces the project they refer to.
        bar.reset();
        Tesk::SequencePlayer::ReleaseAll();
    }
    builder = BE::Testing::ProjectBuilder();
    Open(false);
    // Without a player there is no sequence end to go by, and the limit is zero rather than 600.
    bar->SetPlayer(nullptr);
    EXPECT_EQ(bar->GetTimeLimit(), TickTime());
}

TEST_F(TransportViewTest, TimeTextRoundsToTheSecondAndDropsTheFrames) {
    Open(true);
    const auto rate = builder.Sequence()->GetVideoFrameRate();
    // Builds the expected text from a full timecode: the last separator and the frames after it
    // are cut off, and the semicolons of drop-frame notation become colons.
    auto formatted = [&](TickTime t, int showHours) {
        Kasp::Timecode timecode(qelmediatypes::kTimeDisplay_2997DropTimecode, rate);
        Kasp::Timecode::Style style;
        style.showHours = showHours;
        timecode.SetStyle(style);
        timecode.SetTime(t);
        Tuvex::PlatformString text = timecode.GetString();
        const auto cut = text.find_last_of(u";:");
        text.resize(cut);
        std::replace(text.begin(), text.end(), u';', u':');
        return text;
    };
    EXPECT_EQ(TransportView::FormatTimeText(Seconds(0.4)), u"00:00");
    EXPECT_EQ(TransportView::FormatTimeText(Seconds(0.5)), formatted(Seconds(1.0), 0));
    EXPECT_EQ(TransportView::FormatTimeText(Seconds(3599.6)), formatted(Seconds(3600.1), 1));
    EXPECT_EQ(TransportView::FormatTimeText(Seconds(62)).find(u';'), Tuvex::PlatformString::npos);
    // Five characters are minutes and seconds only, as in 01:02, so below an hour no hours are
    // written.
    EXPECT_EQ(TransportView::FormatTimeText(Seconds(62)).size(), 5u);

    // The label shows position and end.
    Player().SetPosition(Seconds(2));
    EXPECT_EQ(bar->GetTimeLabel().GetString(),
              TransportView::FormatTimeText(Seconds(2)) + u" / " + TransportView::FormatTimeText(Seconds(4)));
}

TEST_F(TransportViewTest, PlayerMessagesOfAnotherPlayerOrSequenceChangeNothing) {
    Open(true);
    const Tuvex::PlatformString before = bar->GetTimeLabel().GetString();
    const auto station = Player().GetStationID();
    const qelcore::utility::Guid stranger("{00000000-0000-0000-0000-000000000042}");
    // The message goes out on the station the bar listens to, so only the player id inside it can
    // make the bar ignore it.
    qelcore::messaging::BroadcastMessage(station, Varn::PlayerIsPlayingMessage(stranger));
    EXPECT_FALSE(bar->GetPlayButton().IsSelected());
    qelcore::messaging::BroadcastMessage(station, Varn::PlayerPositionChangedMessage(Seconds(3), stranger, 0));
    EXPECT_EQ(bar->GetTimeLabel().GetString(), before);
    // The bar takes a playing message with the right id at its word: the button is selected
    // although the player has not been started yet.
    qelcore::messaging::BroadcastMessage(station, Varn::PlayerIsPlayingMessage(Player().GetPlayerID()));
    EXPECT_TRUE(bar->GetPlayButton().IsSelected());
    // Stopped only counts once the player really stopped.
    Player().Play();
    qelcore::messaging::BroadcastMessage(station, Varn::PlayerIsStoppedMessage(Player().GetPlayerID(), TickTime()));
    EXPECT_TRUE(bar->GetPlayButton().IsSelected());
    Player().StopPlayback();
    EXPECT_FALSE(bar->GetPlayButton().IsSelected());
}

TEST_F(TransportViewTest, TypedOrScrubbedTimesMoveThePlayerWithinTheLimit) {
    Open(false);
    auto& timecode = bar->GetTimecodeControl();
    ASSERT_TRUE(timecode.IsCreated());
    const auto station = timecode.GetStationID();
    struct Case {
        TickTime time;
        std::int32_t id;
        TickTime expected;
    };
    const TickTime limit = bar->GetTimeLimit();
    // The order of the rows matters. The first moves the player to 2, and each refused row after
    // it must leave it there: a negative time, one past the limit of 604, an invalid one, and one
    // from a control with another id. The last row shows that 3 seconds is accepted once the id is
    // right.
    const Case cases[] = {
        {Seconds(2), 1000, Seconds(2)},
        {Seconds(-1), 1000, Seconds(2)},
        {limit + Seconds(1), 1000, Seconds(2)},
        {qelmediatypes::kTime_Invalid, 1000, Seconds(2)},
        {Seconds(3), 1001, Seconds(2)},
        {Seconds(3), 1000, Seconds(3)},
    };
    for (const Case& c : cases) {
        qelcore::messaging::BroadcastMessage(station, Tuvex::HotTimecodeValueChangingMessage(c.time, c.id));
        EXPECT_EQ(Player().GetCurrentPosition(), c.expected) << c.time.GetSeconds() << " " << c.id;
    }
    qelcore::messaging::BroadcastMessage(station, Tuvex::HotTimecodeValueChangedMessage(Seconds(1), 1000));
    EXPECT_EQ(Player().GetCurrentPosition(), Seconds(1));
    // The control follows the player, within its limits.
    EXPECT_EQ(timecode.GetTime(), Seconds(1));
}

// Runs at every display scale the suite runs at.
TEST_F(TransportViewTest, TheExpertTimecodeDrawsItsWholeTextInsideItsBox) {
    Open(false, ScaledLength(1300));
    auto& timecode = bar->GetTimecodeControl();
    ASSERT_TRUE(timecode.IsShown());
    Player().SetPosition(Seconds(3));
    ASSERT_EQ(timecode.GetTimecode().GetString().size(), 11u);  // hours, minutes, seconds and frames
    // Taking the picture makes the control paint itself, so the rectangle read below belongs to
    // the text at 3 seconds.
    Tuvex::Testing::Desktop::Get().SnapshotWindow(scene.main);
    const Tuvex::Rect box = timecode.GetBounds();
    // This rectangle is in the control's own coordinates, so it is compared with 0 and the box's
    // size, not with the box's position.
    const Tuvex::Rect text = timecode.GetLastTextRect();
    EXPECT_GT(text.width, 0);
    EXPECT_GE(text.x, 0);
    EXPECT_LE(text.x + text.width, box.width) << "text " << text.width << " from " << text.x;
    EXPECT_GE(text.y, 0);
    EXPECT_LE(text.y + text.height, box.height);
}

TEST_F(TransportViewTest, MuteKeepsTheLevelAndAClosedBarGivesItBack) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick" : "expert");
        Open(quick);
        SetLevel(0.7f);
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WCV::kCmdMute)));
        EXPECT_TRUE(bar->IsMuted());
        EXPECT_FLOAT_EQ(Level(), 0.0f);
        if (quick) { EXPECT_TRUE(bar->GetMuteButton().IsSelected()); }
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WCV::kCmdMute)));
        EXPECT_FALSE(bar->IsMuted());
        // In the quick layout the level that comes back is the slider's value. SetLevel() wrote
        // only to the sequence, so the slider need not stand at 0.7 here. The expert layout has no
        // slider and returns the level it found.
        EXPECT_FLOAT_EQ(Level(), quick ? bar->GetVolumeSlider().GetValue() : 0.7f);
        // Puts slider and sequence on the same level, so that closing the bar below has one clear
        // value to give back in both layouts.
        if (quick) {
            bar->GetVolumeSlider().SetValue(0.7f);
            SetLevel(0.7f);
        }
        // Closed while muted.
        bar->ToggleMute();
        EXPECT_FLOAT_EQ(Level(), 0.0f);
        // Destroying the bar is the step under test: a mute must not stay behind in the sequence
        // once there is no button left to undo it.
        bar.reset();
        EXPECT_FLOAT_EQ(Level(), 0.7f);
        Tesk::SequencePlayer::ReleaseAll();
        builder = BE::Testing::ProjectBuilder();
    }
}

TEST_F(TransportViewTest, TheQuickSliderHoldsTheLevelThroughMute) {
    Open(true);
    auto& slider = bar->GetVolumeSlider();
    ASSERT_TRUE(slider.IsCreated());
    const auto station = slider.GetStationID();
    struct Case {
        float value;
        std::int32_t id;
        float expected;
    };
    // Values are held between 0 and 1, and a value that is not a number becomes 0. The row with id
    // 10005 comes from another control and must leave the 0 of the row before it. The final 0.6
    // shows that the bar still listens afterwards.
    const Case cases[] = {
        {0.4f, 10004, 0.4f}, {1.5f, 10004, 1.0f}, {-0.5f, 10004, 0.0f},
        {std::nanf(""), 10004, 0.0f}, {0.9f, 10005, 0.0f}, {0.6f, 10004, 0.6f},
    };
    for (const Case& c : cases) {
        qelcore::messaging::BroadcastMessage(station, Tuvex::FloatSliderControlChangingMessage(c.value, c.id));
        EXPECT_FLOAT_EQ(Level(), c.expected) << c.value << " " << c.id;
    }
    // The messages above were sent by the test and did not move the slider itself. It is set here
    // because unmuting goes back to the slider's value.
    slider.SetValue(0.6f);
    bar->ToggleMute();
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.6f);
    bar->ToggleMute();
    EXPECT_FLOAT_EQ(Level(), 0.6f);
    // Moving the slider while muted unmutes at the slider's level.
    bar->ToggleMute();
    slider.SetValue(0.3f);
    qelcore::messaging::BroadcastMessage(station, Tuvex::FloatSliderControlChangedMessage(0.3f, 10004));
    EXPECT_FALSE(bar->IsMuted());
    EXPECT_FLOAT_EQ(Level(), 0.3f);
    EXPECT_FALSE(bar->GetMuteButton().IsSelected());
}

TEST_F(TransportViewTest, PlaybackStartsCountTheRenderTipUpToThree) {
    Open(false);
    BE::IPropertiesRef properties(BE::GetBackend());
    ASSERT_TRUE(properties);
    const qelcore::utility::ImmutableString key(Dravo::kPrefsRenderTooltipShownCount);
    // A key that is missing or holds another kind of value makes GetValue() fail, and that reads
    // as 0.
    auto count = [&] {
        BE::SerializeableValue value(std::uint32_t(0));
        return properties->GetValue(key, value) ? value.GetUInt32() : 0u;
    };
    // A counter of another kind reads as 0.
    properties->SetValue(key, BE::SerializeableValue(std::string("many")), false);
    // Each pass sends play twice, a start and a stop, so it counts as one start. The counter goes
    // 1, 2, 3 and then stays at 3, and the first pass writes over the string.
    for (std::uint32_t start = 1; start <= 4; ++start) {
        bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay));
        bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay));
        EXPECT_EQ(count(), std::min(start, 3u)) << start;
    }
    // A start that full screen made does not count.
    properties->SetValue(key, BE::SerializeableValue(std::uint32_t(0)), false);
    bar->ObeyCommand(Tuvex::Command(WCV::kCmdFullScreen));
    Player().Play();
    Player().StopPlayback();
    EXPECT_EQ(count(), 0u);

    // Read-only: warned on every start, nothing written.
    properties->SetReadOnly(key, true);
    struct Warnings : qelcore::messaging::Listener {
        void ListenToMessage(const qelcore::messaging::Message& m) override {
            if (m.Is<BE::OverrideReadOnlyPropertyWarningMessage>()) ++count;
        }
        int count = 0;
    } warnings;
    // The listener is a local object, so it is removed again before the test ends. The checks in
    // between do not stop the test when they fail, so the clean-up is reached either way.
    qelcore::messaging::AddListener(properties->GetWarningStation(), &warnings);
    for (int start = 0; start < 2; ++start) {
        bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay));
        bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay));
    }
    Tuvex::Testing::Loop::AdvanceBy(clock, 10);
    EXPECT_EQ(warnings.count, 2);
    EXPECT_EQ(count(), 0u);
    qelcore::messaging::RemoveListener(properties->GetWarningStation(), &warnings);
    // The lock has to go before the counter can be written back to 0.
    properties->SetReadOnly(key, false);
    properties->SetValue(key, BE::SerializeableValue(std::uint32_t(0)), false);
}

TEST_F(TransportViewTest, GuidedEditFramesOfTheBar) {
    Open(false);
    const Tuvex::Rect client = bar->ClientRect();
    const Tuvex::Rect prev = bar->GetPreviousEditButton().GetBounds();
    const Tuvex::Rect next = bar->GetNextEditButton().GetBounds();
    const Tuvex::Rect render = bar->GetRenderButton().GetBounds();
    const Tuvex::Rect play = bar->GetPlayButton().GetBounds();
    struct Case {
        std::uint32_t step;
        std::int32_t commandID;
        Tuvex::Rect frame;
        int arrowX;
    };
    // Each frame reaches 2 above and 2 below the bar, hence the height plus 4. The arrow points at
    // the middle: with the previous-edit button at 100 and the next-edit button at 300, 30 wide,
    // the frame is 230 wide and the arrow is at (200 + 230) / 2 = 215. The render frame is also 2
    // wider on each side, which leaves its middle unchanged.
    const Case cases[] = {
        {GE::Steps::GettingStarted::kPlayPauseVideo,
         GE::kCmdGEGettingStarted,
         {prev.x, client.y - 2, next.x + next.width - prev.x, client.height + 4},
         (2 * prev.x + next.x + next.width - prev.x) / 2},
        {GE::Steps::LumaKeyTransition::kRender,
         GE::kCmdGELumaKeyTransition,
         {render.x - 2, client.y - 2, render.width + 4, client.height + 4},
         (2 * render.x + render.width) / 2},
        {GE::Steps::Timelapse::kCheckPreview,
         GE::kCmdGETimelapse,
         {play.x, client.y - 2, play.width, client.height + 4},
         (2 * play.x + play.width) / 2},
    };
    for (const Case& c : cases) {
        scene.Start(c.step, c.commandID);
        bar->SetCoachMarksState(c.step);
        EXPECT_TRUE(bar->IsPaintHighlight()) << c.step;
        // Records from here on, so the last frame found was drawn for this step and not for the
        // one before.
        Tuvex::Testing::DrawRecorder recorder;
        Tuvex::Testing::Loop::AdvanceBy(clock, 70);
        const auto frames = recorder.Ops(Tuvex::Testing::DrawOpKind::kFrameRect);
        ASSERT_FALSE(frames.empty()) << c.step;
        // The recorder reports the window's coordinates; the bar sits at the origin.
        EXPECT_EQ(frames.back().rect, c.frame) << c.step;
        // The time that passed is just enough for the first picture of the blinking, so the
        // opacity is the table's first entry.
        EXPECT_FLOAT_EQ(frames.back().opacity, kBlinkTable[0]);
        // The arrow's tip sits 2 above the top of the frame. It is turned into screen coordinates
        // because that is how the arrow reports its point.
        Tuvex::Point arrow(c.arrowX, client.y - 4);
        bar->ClientToScreen(arrow);
        ASSERT_TRUE(scene.arrow->IsArrowVisible()) << c.step;
        EXPECT_EQ(scene.ArrowPoint(), arrow) << c.step;
        bar->ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
        if (c.step != GE::Steps::LumaKeyTransition::kRender) {
            EXPECT_FALSE(bar->IsPaintHighlight()) << c.step;
            EXPECT_FALSE(scene.arrow->IsArrowVisible()) << c.step;
        }
        // The render step is left out of the check above, so the highlight is switched off here
        // for every step and the next one starts from a bar without a frame.
        bar->SetPaintHighlight(false);
        scene.manager->EndWorkflow();
    }
    // A handled command at the getting-started step ends the frame.
    scene.Start(GE::Steps::GettingStarted::kPlayPauseVideo, GE::kCmdGEGettingStarted);
    bar->SetCoachMarksState(GE::Steps::GettingStarted::kPlayPauseVideo);
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WCV::kCmdTransportStepForward)));
    EXPECT_FALSE(bar->IsPaintHighlight());
}

TEST_F(TransportViewTest, TheLevelAttachesAtTheFirstChangeOfTheBoundSequence) {
    // A bar made before the sequence was active has no player and no level;
    // binding one later attaches no level until its sequence changes.
    scene.app.quick = true;
    builder.Add("V1: A[0,4)\nA1: a[0,4)");
    bar.emplace(nullptr);
    bar->Create(&scene.main, Tuvex::Rect(0, 0, 1000, 42));
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(builder.Sequence(), builder.Project(), player);
    bar->SetPlayer(player);
    SetLevel(0.7f);
    const auto station = BE::Ref<BE::INotification>{builder.Sequence()}->GetStationID();
    // Returns the level found while muted and leaves the bar as it was. As long as no level is
    // attached, muting cannot reach the sequence and the result is still 0.7; once one is attached
    // it is 0.
    auto muteTwice = [&] {
        bar->ToggleMute();
        const float muted = Level();
        bar->ToggleMute();
        return muted;
    };
    EXPECT_FLOAT_EQ(muteTwice(), 0.7f);
    // Another sequence's change attaches nothing.
    auto other = builder.Project()->CreateSequence(u"Other");
    // Sent on the bound sequence's own station, so the bar has to look at the sequence named in
    // the message and not just at where it came from.
    qelcore::messaging::BroadcastMessage(station, BE::SequenceChangedMessage(other));
    EXPECT_FLOAT_EQ(muteTwice(), 0.7f);
    qelcore::messaging::BroadcastMessage(station, BE::SequenceChangedMessage(builder.Sequence()));
    // Attaching also brings the slider to the sequence's level, so the unmute that follows returns
    // to 0.7 and not to some older slider value.
    EXPECT_FLOAT_EQ(bar->GetVolumeSlider().GetValue(), 0.7f);
    EXPECT_FLOAT_EQ(muteTwice(), 0.0f);
    EXPECT_FLOAT_EQ(Level(), 0.7f);
}

// Adds nothing to the fixture; the separate name lets the snapshot test be picked or left out by
// suite.
class TransportSnapshotTest : public TransportViewTest {};

TEST_F(TransportSnapshotTest, HeaderWithTheBarInBothLayouts) {
    for (const bool quick : {true, false}) {
        scene.app.quick = quick;
        builder = BE::Testing::ProjectBuilder("V1: A[0,4)\nA1: a[0,4)");
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
        {
            // The header makes its own transport bar, so Open() is not used. The inner block
            // destroys both before the active sequence is cleared and the players are released.
            FilterView header(nullptr);
            // Wide enough at every scale for the bar's full width.
            header.Create(&scene.main, Tuvex::Rect(0, 0, ScaledLength(1300), 44));
            header.Show();
            ASSERT_TRUE(header.GetTransportView());
            TransportView& transport = *header.GetTransportView();
            EXPECT_TRUE(transport.GetPlayButton().IsShown());
            EXPECT_TRUE(transport.GetRenderButton().IsShown());
            const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(scene.main);
            // The picture is written to disk only when the variable names a folder; the checks run
            // either way.
            if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS"))
                shot.WritePNG(std::string(dir) + (quick ? "/header_quick_transport.png" : "/header_expert_transport.png"));
            // The play picture is drawn in the middle of its button.
            Tuvex::Rect p = transport.GetPlayButton().GetBounds();
            transport.ClientToScreen(p);
            const float s = Tuvex::GetScaleFactor();
            // Counts the pixels within the button whose red is below 150. Taking off 100 and 50
            // moves the button from screen coordinates into the picture, and the scale factor then
            // turns them into pixels. One dark pixel is enough, so the test does not depend on the
            // exact shape of the play picture.
            int dark = 0;
            for (int x = p.x - 100; x < p.x + p.width - 100; ++x)
                for (int y = p.y - 50; y < p.y + p.height - 50; ++y)
                    if (shot.At(int(x * s), int(y * s)).red < 150) ++dark;
            EXPECT_GT(dark, 0) << quick;
        }
        Dravo::SetActiveSequence({});
        Tesk::SequencePlayer::ReleaseAll();
    }
}

}  // namespace
}  // namespace WCV
