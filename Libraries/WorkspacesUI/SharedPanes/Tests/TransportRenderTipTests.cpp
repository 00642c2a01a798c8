// The transport bar's render tip (after a rest over the render button, on
// the bar's first playback starts, for an added noise reduction), the open
// title closed before play, and the toggled tool tips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "BE/Testing/ModelTesting.h"
#include "Captionsmith/TCTitler.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/EffectActions.h"
#include "Dravo/RenderTipPrefs.h"
#include "Dravo/SequenceTimes.h"
#include "Dravo/Stations.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Player.h"
#include "TransportBarFixture.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/ToolTipWindow.h"
#include "Varn/MatchNames.h"
#include "Varn/Testing/ModuleMakers.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"

namespace WCV {
namespace {

using qelmediatypes::TickTime;
using Tuvex::Testing::EventDriver;
using Tuvex::Testing::Loop;

using BE::Testing::Seconds;

// The two texts tell the ordinary tip from the one for an added noise reduction.
const Tuvex::PlatformString kNormalText = u"For smooth, high quality playback, render your timeline.";
const Tuvex::PlatformString kNoiseText = u"Reduce Noise effect needs rendering for smooth playback.";

// An expert bar over a four-second sequence whose work area [0, 4) needs
// rendering, with the render tip counter at 0.
class RenderTipTest : public testing::TransportBarTest {
protected:
    // The order matters: the sequence must exist before it is activated and given a work area, and
    // the bar must exist before NeedsRender, which reaches the player through it.
    void SetUp() override {
        EventDriver::Reset();
        // The counter is a backend property and outlives a test, so it is zeroed here and again in
        // TearDown.
        SetCounter(0);
        builder.Add("V1: A[0,4)\nA1: a[0,4)");
        ActivateSequence();
        Dravo::SequenceActions::SetWorkInPoint(builder.Sequence(), Seconds(0));
        Dravo::SequenceActions::SetWorkOutPoint(builder.Sequence(), Seconds(4));
        ShowBar(1200);
        NeedsRender(true);
    }
    void TearDown() override {
        // The base class removes the bar first, so the event driver is reset with no bar left to
        // receive events.
        TransportBarTest::TearDown();
        EventDriver::Reset();
        SetCounter(0);
    }
    static void SetCounter(std::uint32_t count) {
        BE::IPropertiesRef(BE::GetBackend())
            ->SetValue(qelcore::utility::ImmutableString(Dravo::kPrefsRenderTooltipShownCount),
                       BE::SerializeableValue(count), false);
    }
    void NeedsRender(bool needs) {
        // One unrendered second, [1, 2), inside the work area [0, 4) is enough to make the bar
        // want a render.
        Player().SetUnrenderedRanges(needs ? std::vector<std::pair<TickTime, TickTime>>{{Seconds(1), Seconds(2)}}
                                           : std::vector<std::pair<TickTime, TickTime>>{});
    }
    // Null until a tip has first been made, which is why TipShown tests the pointer before asking
    // the window.
    Tuvex::ToolTipWindow* Tip() { return bar->GetRenderToolTip().get(); }
    bool TipShown() { return Tip() && Tip()->IsToolTipWindowVisible(); }
    // Button bounds are relative to the bar, while the tip is a top-level window placed on the
    // screen, so they are converted before comparing.
    Tuvex::Rect RenderOnScreen() {
        Tuvex::Rect r = bar->GetRenderButton().GetBounds();
        bar->ClientToScreen(r);
        return r;
    }
    Tuvex::Point BarPoint(int x, int y) {
        Tuvex::Point p(x, y);
        bar->ClientToScreen(p);
        return p;
    }
    // The pointer's end is on the point, above the button; the tip is
    // centred on it unless the screen's left edge stops it.
    void ExpectTipAt(int x, int bottom) {
        ASSERT_TRUE(TipShown());
        const Tuvex::Rect r = Tip()->GetWindow()->GetBounds();
        EXPECT_EQ(r.y + r.height, bottom);
        // With x = 60 and a tip 200 wide, centring would give -40, so the expected left edge is 0.
        // One pixel of slack covers the halving of odd widths.
        EXPECT_LE(std::abs(r.x - std::max(0, x - r.width / 2)), 1);
    }
    // The same command starts and then stops playback, so one call makes exactly one playback
    // start.
    void PlayAndStop() {
        bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay));
        bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay));
    }
};

TEST_F(RenderTipTest, ARestOverTheRenderButtonShowsTheTipAtThePointer) {
    ASSERT_TRUE(bar->GetRenderButton().IsShown());
    const Tuvex::Rect render = RenderOnScreen();
    // A rest anywhere else on the bar shows nothing.
    EventDriver::MouseMove(BarPoint(1190, 2));
    // The full delay passes here, so the missing tip is due to the place and not to too short a
    // rest.
    Loop::AdvanceBy(clock, 1000);
    EXPECT_FALSE(TipShown());

    EventDriver::MouseMove(BarPoint(1190, 2));
    const Tuvex::Point over(render.x + 3, render.y + render.height / 2);
    EventDriver::MouseMove(over);
    // 999 ms and then 1 ms more pin the delay at exactly 1000 ms.
    Loop::AdvanceBy(clock, 999);
    EXPECT_FALSE(TipShown());
    Loop::AdvanceBy(clock, 1);
    // A rest puts the tip at the pointer's x, 3 pixels into the button, but its lower end is
    // measured from the button's top, 5 pixels above it.
    ExpectTipAt(over.x, render.y - 5);
    EXPECT_EQ(Tip()->GetToolTipHeader(), u"Render");
    EXPECT_EQ(Tip()->GetToolTipText(), kNormalText);
    EXPECT_EQ(Tip()->GetWindow()->GetOwner(), &scene.main);
    // Writes a picture only if the variable names a directory; the test's result does not depend
    // on it.
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS"))
        Tuvex::Testing::Desktop::Get().WriteSnapshot(std::string(dir) + "/transport_render_tip.png",
                                                     Tip()->GetWindow());

    // A second rest reuses the window; a forced tip rebuilds it, and so
    // does the next normal one after it.
    Tuvex::ToolTipWindow* first = Tip();
    {
        // These bounds stay relative to the bar, unlike the screen rectangle in render, because
        // ShowRenderTip takes a point on the bar.
        const Tuvex::Rect r = bar->GetRenderButton().GetBounds();
        bar->ShowRenderTip(Tuvex::Point(r.x + 1, r.y + 1), false, false);
    }
    EXPECT_EQ(Tip(), first);
    bar->ShowRenderTip({}, true, true);
    EXPECT_EQ(Tip()->GetToolTipText(), kNoiseText);
    bar->ShowRenderTip({}, true, false);
    EXPECT_EQ(Tip()->GetToolTipText(), kNormalText);
    // With the second argument true the given point is not used: an empty point still puts the tip
    // over the middle of the button.
    ExpectTipAt(render.x + render.width / 2, render.y - 5);

    // The tip goes after its time, and a click takes it down while stopped.
    Loop::AdvanceBy(clock, 4000);
    EXPECT_FALSE(TipShown());
    bar->ShowRenderTip({}, true, false);
    EventDriver::Click(BarPoint(1190, 2));
    EXPECT_FALSE(TipShown());
}

// Each case breaks one condition for the tip and asks twice, first normally and then forced.
// Forcing helps only the "rendered" case; a missing or empty work area and a guided edit still
// block it.
TEST_F(RenderTipTest, NoTipWithoutWorkToRenderOrDuringAGuidedEdit) {
    struct Case {
        const char* what;
        TickTime in, out;
        bool needs, guided;
    };
    const Case cases[] = {
        {"rendered", Seconds(0), Seconds(4), false, false},
        {"no in point", qelmediatypes::kTime_Invalid, Seconds(4), true, false},
        {"no out point", Seconds(0), qelmediatypes::kTime_Invalid, true, false},
        {"empty work area", Seconds(2), Seconds(2), true, false},
        {"guided edit", Seconds(0), Seconds(4), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dravo::SequenceActions::SetWorkInPoint(builder.Sequence(), c.in);
        Dravo::SequenceActions::SetWorkOutPoint(builder.Sequence(), c.out);
        NeedsRender(c.needs);
        if (c.guided) scene.Start(GE::Steps::GettingStarted::kPlayPauseVideo);
        bar->ShowRenderTip({}, true, false);
        EXPECT_FALSE(TipShown());
        // Forced only skips the render question.
        bar->ShowRenderTip({}, true, true);
        // For "rendered", 0 < 4 with no guided edit, so the forced tip shows. For "empty work
        // area", 2 < 2 is false and it does not.
        EXPECT_EQ(TipShown(), !c.guided && c.in != qelmediatypes::kTime_Invalid &&
                                  c.out != qelmediatypes::kTime_Invalid && c.in < c.out);
        // A tip left over from this case would make the next one's first check fail.
        if (Tip()) Tip()->HideToolTipWindow();
        scene.manager->EndWorkflow();
    }
}

// The counter starts at 0 from SetUp, so starts 1 to 3 use up the allowance and start 4 finds none
// left.
TEST_F(RenderTipTest, TheFirstThreePlaybackStartsShowTheTipAndTheFourthNone) {
    const Tuvex::Rect render = RenderOnScreen();
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        // Hiding the previous tip makes sure that a visible one comes from this start.
        if (Tip()) Tip()->HideToolTipWindow();
        PlayAndStop();
        // The tip is checked after playback has stopped again, so stopping must not take it down.
        if (start <= 3) ExpectTipAt(render.x + render.width / 2, render.y - 5);
        else EXPECT_FALSE(TipShown());
    }
    // While playing, clicks and moves leave a shown tip in place; stopped,
    // full screen takes it down.
    bar->ShowRenderTip({}, true, false);
    // Started on the player directly, so the bar's play command has no part in what happens to the
    // tip.
    Player().Play();
    EventDriver::Click(BarPoint(1190, 2));
    EventDriver::MouseMove(BarPoint(1180, 2));
    EXPECT_TRUE(TipShown());
    Player().StopPlayback();
    bar->ObeyCommand(Tuvex::Command(WCV::kCmdFullScreen));
    EXPECT_FALSE(TipShown());

    // The tip goes with the bar.
    bar->ShowRenderTip({}, true, false);
    // Checked first, since the search below would prove nothing if no tip had been up.
    ASSERT_TRUE(TipShown());
    bar.reset();
    // The tip was reached through the bar, which is gone, so the desktop's window list is searched
    // instead.
    for (Tuvex::OSWindow* window : Tuvex::Testing::Desktop::Get().GetTopLevelWindows())
        EXPECT_NE(window->GetKind(), Tuvex::WindowKind::kToolTip);
}

TEST_F(RenderTipTest, AnAddedNoiseReductionShowsItsTipOncePerProcess) {
    const auto denoise =
        Varn::Testing::MakeFilterModule(Varn::kMatchnameReduceNoise, u"Reduce Noise", Pell::kMediaType_Video);
    // Even where nothing needs rendering yet.
    NeedsRender(false);
    const Tuvex::Rect render = RenderOnScreen();
    for (int added = 0; added < 2; ++added) {
        // The filter goes on the first video track at second 1, which lies within clip A's [0, 4).
        ASSERT_EQ(Dravo::SequenceActions::AppendTrackItemFilter(
                      builder.Sequence(), builder.Track(BE::kMediaType_Video, 0), denoise, Seconds(1)),
                  Dravo::SequenceActions::kAppend_OK);
        // The tip is looked for after the loop has run for a moment, not straight after the
        // append.
        Loop::AdvanceBy(clock, 1);
        if (added == 0) {
            ExpectTipAt(render.x + render.width / 2, render.y - 5);
            EXPECT_EQ(Tip()->GetToolTipText(), kNoiseText);
            // Hidden by hand, so that the second pass can tell a new tip from the old one.
            Tip()->HideToolTipWindow();
        } else {
            EXPECT_FALSE(TipShown());
        }
    }
}

TEST_F(RenderTipTest, PlayClosesAnOpenTitleFirst) {
    // Counts closing messages and ignores whatever else arrives on the station.
    struct Closings : qelcore::messaging::Listener {
        void ListenToMessage(const qelcore::messaging::Message& m) override {
            if (m.Is<Dravo::TitleViewClosingMessage>()) ++count;
        }
        int count = 0;
    } closings;
    qelcore::messaging::AddListener(Dravo::kStation_TitleViewClose, &closings);
    // With no title surface set, playing must not announce a closing.
    PlayAndStop();
    EXPECT_EQ(closings.count, 0);
    {
        Tuvex::SubView surface;
        surface.Create(&scene.main, Tuvex::Rect(0, 100, 10, 10));
        // Handing the titler a live surface is what makes a title count as open for the play
        // command.
        Captionsmith::TCTitler::SetInteractiveUI(&surface);
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay)));
        EXPECT_EQ(closings.count, 1);
        EXPECT_TRUE(Player().IsPlaying());
        Player().StopPlayback();
        // The surface is destroyed without telling the titler, so the unchanged count below shows
        // that the titler no longer takes it for an open title.
        surface.Destroy();
    }
    // A surface that went away is no open title.
    PlayAndStop();
    EXPECT_EQ(closings.count, 1);
    // The listener lives on the stack and must leave the station before the test returns.
    qelcore::messaging::RemoveListener(Dravo::kStation_TitleViewClose, &closings);
}

// Uses no fixture because quick mode has to be on before the bar is built; the clean-up of
// TransportBarTest is therefore repeated at the end.
TEST(TransportToolTips, PlayAndMuteSayWhatAClickWillDo) {
    BE::Testing::ProjectBuilder builder("V1: A[0,4)\nA1: a[0,4)");
    testing::GuidedEditScene scene;
    scene.app.quick = true;
    // The manager must exist before Get is dereferenced below for the play button's text with its
    // shortcut.
    Tuvex::ShortcutManagerImpl::GetOrCreate();
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
    {
        // The inner scope destroys the bar before the sequence, project and players are released.
        TransportView bar(nullptr);
        bar.Create(&scene.main, Tuvex::Rect(0, 0, 1200, 42));
        bar.Show();
        auto& play = bar.GetPlayButton();
        auto& mute = bar.GetMuteButton();
        EXPECT_EQ(mute.GetHoverToolTip(), u"Mute audio");
        const Tuvex::PlatformString playTip =
            Tuvex::ShortcutManagerImpl::Get()->GetToolTipTextWithShortcut(Tuvex::kCmdPlay);
        EXPECT_EQ(play.GetHoverToolTip(), playTip);
        // The text names the next click's effect, so muting turns it to "Unmute audio".
        bar.ToggleMute();
        EXPECT_EQ(mute.GetHoverToolTip(), u"Unmute audio");
        bar.ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay));
        EXPECT_EQ(play.GetHoverToolTip(), u"Play the output sequence");
        // The second play command stops playback, and the tip returns to the shortcut text.
        bar.ObeyCommand(Tuvex::Command(Tuvex::kCmdPlay));
        EXPECT_EQ(play.GetHoverToolTip(), playTip);
    }
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
    Tesk::SequencePlayer::ReleaseAll();
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace
}  // namespace WCV
