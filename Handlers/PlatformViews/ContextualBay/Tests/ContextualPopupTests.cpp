// The contextual pop-ups inside the whole editor: each kind opens beside
// where it was asked for, over the demo project, and each of its controls,
// used as the user uses it, is one undo step of the editor's own edits (a
// pop-up whose row acts closes); the score's settings open when a score is
// dropped and the guided steps point into them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BE/IBinItems.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "ContextualBay/ContextualControls.h"
#include "ContextualBay/ContextualPopup.h"
#include "ContextualBay/PopupEdits.h"
#include "ContextualBay/ScoreSettings.h"
#include "Dravo/Dravo.h"
#include "Dravo/TransitionActions.h"
#include "EditorBench/EditorBench.h"
#include "Tesk/Import.h"
#include "Tesk/Launchers.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Command.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace {

using EditorBench::Bench;
using ContextualBay::ContextualPopup;
using Launcher = Tesk::ContextualControlLauncher;
using qelmediatypes::TickTime;

TickTime Seconds(double s) { return TickTime::FromSeconds(s); }

// The demo's clip of a name on a track of the kind.
BE::Ref<BE::ITrackItem> Clip(const BE::MediaType& type, const std::u16string& name) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(type) : BE::Ref<BE::ITrackGroup>();
    for (const auto& track : group ? group->GetTracks() : std::vector<BE::Ref<BE::IClipTrack>>{})
        for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
            const BE::Ref<BE::IClipTrackItem> clip{item};
            const auto child = clip ? clip->GetChildClip() : nullptr;
            if (child && child->GetName() == name) return item;
        }
    return {};
}

class ContextualPopups : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bench.IsReady()) << bench.GetError(); }
    void TearDown() override { Launcher::CloseContextualControlPopups(false, false); }

    ContextualPopup* Popup() { return dynamic_cast<ContextualPopup*>(Launcher::GetContextualControlsView(1)); }
    // A point in the middle of the storyboard, where a row's icon would be.
    Tuvex::Point Asked() { return bench.ScreenPoint(WSP::kStoryrailViewID); }
    Tuvex::Commander* Storyboard() { return bench.FindView(WSP::kStoryrailViewID); }

    // Clicks the pop-up's control of the name, as the user clicks it.
    void Use(const std::string& control) {
        ContextualPopup* popup = Popup();
        ASSERT_TRUE(popup && popup->IsOpen()) << "no pop-up to use " << control << " in";
        Tuvex::ViewBase* view = GE::FindNamedControl(*popup, control);
        ASSERT_NE(view, nullptr) << control;
        Tuvex::Point middle(view->ClientRect().width / 2, view->ClientRect().height / 2);
        view->ClientToScreen(middle);
        bench.Click(middle);
    }
    // A slider clicked at the part of its length given (0 left, 1 right).
    void Slide(const std::string& control, double part) {
        auto* slider = dynamic_cast<Tuvex::FloatSliderControl*>(GE::FindNamedControl(*Popup(), control));
        ASSERT_NE(slider, nullptr) << control;
        const Tuvex::Rect r = slider->ClientRect();
        Tuvex::Point at(r.x + int((r.width - 1) * part), r.y + r.height / 2);
        slider->ClientToScreen(at);
        bench.Click(at);
    }
    // The text a control of the pop-up shows now (a value, a button's label).
    std::string Shown(const std::string& control) {
        ContextualPopup* popup = Popup();
        Tuvex::ViewBase* view = popup ? GE::FindNamedControl(*popup, control) : nullptr;
        if (const auto* text = dynamic_cast<Tuvex::Static*>(view)) return qelcore::utility::UTF16to8(text->GetString());
        if (const auto* button = dynamic_cast<Tuvex::TextButton*>(view))
            return qelcore::utility::UTF16to8(button->GetText());
        ADD_FAILURE() << "the pop-up shows no text named " << control;
        return {};
    }
    std::size_t Steps() { return bench.GetUndoHistory().undoCount; }
    std::string LastStep() { return bench.GetUndoHistory().undoName; }

    Bench bench;
};

// A clip's pop-up (its triangle's): beside the point asked, over the main
// window; Fade In, Duration +, Rotate Left and Delete each one step.
TEST_F(ContextualPopups, AClipsPopUpShowsBesideItsIconAndEachEntryIsOneStep) {
    const auto dunes = Clip(BE::kMediaType_Video, u"Dunes");
    ASSERT_TRUE(dunes);
    ASSERT_TRUE(bench.SelectItem(1, 1));
    const Tuvex::Point asked = Asked();
    Launcher::LaunchStoryrailVideoContextualControl(Storyboard(), {asked.x, asked.y}, dunes);
    bench.Settle();
    ContextualPopup* popup = Popup();
    ASSERT_TRUE(popup && popup->IsOpen()) << "the clip's pop-up is not on the screen";
    EXPECT_EQ(Launcher::GetOpenPopup(), "StoryrailVideo");
    const Tuvex::Rect at = popup->GetBounds();
    EXPECT_LE(std::abs(at.x - asked.x), 20) << "not beside the icon";
    EXPECT_LE(std::abs(at.y - asked.y), at.height + 20) << "not beside the icon";

    const std::size_t before = Steps();
    ASSERT_NO_FATAL_FAILURE(Use("Fade In"));
    EXPECT_EQ(LastStep(), "Fade In");
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_FALSE(popup->IsOpen()) << "an entry that acted left the pop-up open";

    Launcher::LaunchStoryrailVideoContextualControl(Storyboard(), {asked.x, asked.y}, dunes);
    bench.Settle();
    ASSERT_NO_FATAL_FAILURE(Use("Duration +"));
    EXPECT_EQ(LastStep(), "Duration");
    EXPECT_EQ(Steps(), before + 2);
    const std::string longer = bench.Describe();
    EXPECT_NE(longer.find("Dunes[4,8)"), std::string::npos) << longer;
    EXPECT_NE(longer.find("Harbour[8,13)"), std::string::npos) << "the later clips did not follow: " << longer;
    EXPECT_TRUE(popup->IsOpen()) << "the length shown and changed again stays open";

    ASSERT_NO_FATAL_FAILURE(Use("Rotate Left"));
    EXPECT_EQ(LastStep(), "Rotate 90\xC2\xB0 Left");
    ASSERT_NO_FATAL_FAILURE(Use("Delete"));
    EXPECT_EQ(LastStep(), "Delete and Close Gap");
    EXPECT_EQ(bench.Describe().find("Dunes"), std::string::npos) << bench.Describe();
}

// A transition's pop-up: its length a half second at a time and its
// alignment, each one step that the rendered movie follows; Delete takes it off.
TEST_F(ContextualPopups, ATransitionsPopUpSetsItsDurationAndAlignment) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto beach = Clip(BE::kMediaType_Video, u"Beach");
    ASSERT_TRUE(beach);
    const auto track = sequence->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
    const auto transition = Dravo::SequenceActions::FindTransitionAtEdit(track, beach->GetEnd());
    ASSERT_TRUE(transition) << bench.Describe();
    const Tuvex::Point asked = Asked();
    Launcher::LaunchTransitionsContextualControl(Storyboard(), {asked.x, asked.y}, transition);
    bench.Settle();
    ASSERT_TRUE(Popup() && Popup()->IsOpen());
    ASSERT_NO_FATAL_FAILURE(Use("Duration +"));
    EXPECT_EQ(LastStep(), "Transition Settings");
    ASSERT_NO_FATAL_FAILURE(Use("Start at Cut"));
    const auto now = Dravo::SequenceActions::GetTransitionTiming(
        sequence, Dravo::SequenceActions::FindTransitionAtEdit(track, beach->GetEnd()));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->duration, Seconds(1.5));
    EXPECT_FLOAT_EQ(now->alignment, 1.0f);
    // Starting at the cut, it lies in Dunes alone.
    EXPECT_NE(bench.Describe().find("{|Dunes 1.5 1}"), std::string::npos) << bench.Describe();
    ASSERT_NO_FATAL_FAILURE(Use("Delete"));
    EXPECT_EQ(bench.Describe().find("Dunes 1.5"), std::string::npos) << bench.Describe();
}

// Music's pop-up: its volume slider sets the level as one step, and the
// level is written beside it.
TEST_F(ContextualPopups, MusicsVolumeIsOneStep) {
    const auto theme = Clip(BE::kMediaType_Audio, u"Theme");
    ASSERT_TRUE(theme);
    const Tuvex::Point asked = Asked();
    Launcher::LaunchStoryrailMusicContextualControl(Storyboard(), {asked.x, asked.y}, theme);
    bench.Settle();
    EXPECT_EQ(Shown("Volume value"), "100 %");
    ASSERT_NO_FATAL_FAILURE(Slide("Volume", 0.25));
    EXPECT_EQ(LastStep(), "Volume");
    EXPECT_NEAR(ContextualBay::ItemLevel(theme), 0.5f, 0.05f);
    EXPECT_EQ(Shown("Volume value"), std::to_string(std::lround(ContextualBay::ItemLevel(theme) * 100)) + " %");
    // The desktop: the pop-up is a window of its own over the main window.
    EXPECT_TRUE(Tuvex::Desktop::Get().WriteSnapshot(::testing::TempDir() + "contextual-volume.png"));
}

// An open pop-up shows what the item is now: a change made in it and taken
// back with Ctrl+Z (the pop-up holding the keys) shows its old value again,
// and Redo the new one; the transition's alignment shows ticked.
TEST_F(ContextualPopups, AnOpenPopUpFollowsUndoAndRedo) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto track = sequence->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
    const auto beach = Clip(BE::kMediaType_Video, u"Beach");
    const auto dunes = Clip(BE::kMediaType_Video, u"Dunes");
    const auto theme = Clip(BE::kMediaType_Audio, u"Theme");
    ASSERT_TRUE(beach && dunes && theme);
    const auto transition = Dravo::SequenceActions::FindTransitionAtEdit(track, beach->GetEnd());
    ASSERT_TRUE(transition) << bench.Describe();
    const Tuvex::Point asked = Asked();
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<void()> change;
        const char* shows;  // the control whose text follows
    } cases[] = {
        {"a clip's duration",
         [&] { Launcher::LaunchStoryrailVideoContextualControl(Storyboard(), {asked.x, asked.y}, dunes); },
         [&] { Use("Duration +"); }, "Duration"},
        {"music's volume",
         [&] { Launcher::LaunchStoryrailMusicContextualControl(Storyboard(), {asked.x, asked.y}, theme); },
         [&] { Slide("Volume", 0.25); }, "Volume value"},
        {"a transition's alignment",
         [&] { Launcher::LaunchTransitionsContextualControl(Storyboard(), {asked.x, asked.y}, transition); },
         [&] { Use("Start at Cut"); }, "Start at Cut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        bench.Settle();
        ASSERT_TRUE(Popup() && Popup()->IsOpen());
        const std::string before = Shown(c.shows);
        const std::size_t steps = Steps();
        ASSERT_NO_FATAL_FAILURE(c.change());
        ASSERT_EQ(Steps(), steps + 1);
        const std::string after = Shown(c.shows);
        ASSERT_NE(after, before);
        bench.Key('Z', Tuvex::kKeyModControl);
        EXPECT_EQ(Steps(), steps) << "Ctrl+Z did not undo the change";
        ASSERT_TRUE(Popup() && Popup()->IsOpen());
        EXPECT_EQ(Shown(c.shows), before) << "the pop-up kept the undone value";
        ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdRedo), false));
        bench.Settle();
        EXPECT_EQ(Shown(c.shows), after) << "the pop-up did not follow Redo";
        Launcher::CloseContextualControlPopups(false, false);
        bench.Settle();
    }
    // The alignment the transition has is the one ticked.
    Launcher::LaunchTransitionsContextualControl(Storyboard(), {asked.x, asked.y},
                                                 Dravo::SequenceActions::FindTransitionAtEdit(track, beach->GetEnd()));
    bench.Settle();
    EXPECT_EQ(Shown("Start at Cut"), "\u2713 Start at Cut");
    EXPECT_EQ(Shown("Between Clips"), "Between Clips");
    EXPECT_TRUE(Tuvex::Desktop::Get().WriteSnapshot(::testing::TempDir() + "contextual-transition.png"));
}

// A score dropped on 'Audio 1', over the clips' own sound, goes on a track
// beside it and has its settings offered beside the drop: Fit Entire Video
// spans it over the whole video (the movie no longer, the clips' sound
// whole) and back, Intensity at its Intense end plays it at twice its
// level; closed (by the desktop's close request too), a double-click on the
// score opens them again; the guided steps light the controls they name.
TEST_F(ContextualPopups, ADroppedScoresSettingsFitItAndSetItsIntensity) {
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    Tesk::OnlineContentDragData wanted;
    wanted.items = {u"Open Road"};
    std::vector<BE::Ref<BE::IMasterClip>> scores;
    ASSERT_TRUE(Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips("music_score", wanted, scores));
    const auto sequence = Dravo::GetActiveSequence();
    ASSERT_EQ(TimelineBay::PlaceScores(sequence, scores, Seconds(2), 0), TimelineBay::ScorePlacement::kPlaced);
    bench.Settle();
    EXPECT_EQ(Launcher::GetOpenPopup(), "ScoreSettings") << "the drop offered no settings";
    const auto score = Clip(BE::kMediaType_Audio, u"Open Road");
    ASSERT_TRUE(score && ContextualBay::IsScore(score));
    ASSERT_EQ(score->GetEnd(), Seconds(12));

    // Fitted, it spans the video from its start to its end, on a track of
    // its own: the clips' sound on 'Audio 1' stays whole, and the movie is
    // no longer than its pictures.
    const auto pictures = ContextualBay::VideoEnd(sequence);
    const auto audio1 = [this] {
        const std::string all = bench.Describe();
        const std::size_t from = all.find("A1:");
        return from == std::string::npos ? std::string() : all.substr(from, all.find('\n', from) - from);
    };
    const std::string clipsSound = audio1();
    ASSERT_NO_FATAL_FAILURE(Use("Fit Entire Video"));
    EXPECT_EQ(LastStep(), "Fit Score to Video");
    EXPECT_EQ(score->GetStart(), Seconds(0));
    EXPECT_EQ(score->GetEnd(), pictures);
    EXPECT_EQ(sequence->GetEnd(), pictures) << bench.Describe();
    EXPECT_NE(score->GetTrackIndex(), 0);
    EXPECT_EQ(audio1(), clipsSound) << "the clips' own sound changed";
    ASSERT_NO_FATAL_FAILURE(Use("Fit Entire Video"));
    EXPECT_EQ(LastStep(), "Score Length");
    EXPECT_EQ(score->GetStart(), Seconds(0));
    EXPECT_EQ(score->GetEnd(), Seconds(10));

    ASSERT_NO_FATAL_FAILURE(Slide("Intensity", 1.0));
    EXPECT_EQ(LastStep(), "Score Intensity");
    EXPECT_NEAR(ContextualBay::ItemLevel(score), 2.0f, 0.01f);

    // Closed by the desktop (its close box), a double-click on the score in
    // the timeline opens them again.
    Popup()->RequestClose();
    bench.Settle();
    EXPECT_EQ(Launcher::GetOpenPopup(), "") << "the desktop's close request left the pop-up open";
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    ASSERT_NE(timeline, nullptr);
    std::optional<Tuvex::Rect> box;
    for (const auto& item : timeline->GetLayout().Items())
        if (item.item == score) box = item.rect;
    ASSERT_TRUE(box) << "the timeline shows no score";
    bench.DoubleClick(bench.ScreenPoint(WSP::kTimelineViewID, {box->x + box->width / 2, box->y + box->height / 2}));
    EXPECT_EQ(Launcher::GetOpenPopup(), "ScoreSettings") << "a double-click on the score did not open its settings";

    // The guided steps: each lights its control in the open pop-up, and one
    // shown with the pop-up closed opens it for the score.
    Launcher::CloseContextualControlPopups(false, false);
    const struct {
        GE::Steps::StepID step;
        const char* control;
    } steps[] = {{GE::Steps::AddScore::kAdjustIntensity, ContextualBay::kControl_Intensity},
                 {GE::Steps::AddScore::kAdjustFitToVideo, ContextualBay::kControl_FitEntireVideo}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.control);
        Launcher::SetCoachMarksState(std::int32_t(s.step));
        bench.Settle();
        ASSERT_TRUE(Popup() && Popup()->IsOpen());
        Tuvex::ViewBase* lit = GE::FindNamedControl(*Popup(), s.control);
        ASSERT_NE(lit, nullptr);
        EXPECT_TRUE(lit->IsPaintHighlight());
        Launcher::ProcessCoachMarksState(std::int32_t(s.step), GE::kGEWorkflowMoveNext);
        EXPECT_FALSE(lit->IsPaintHighlight());
    }
}

// The caption's duration box: a second at a time, never past its clip.
TEST_F(ContextualPopups, ACaptionsDurationStopsAtItsClipsLength) {
    BE::MediaDescription title;
    title.name = u"Caption";
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    title.duration = Seconds(2);
    const auto master = BE::MasterClipFactory::CreateMasterClip(title);
    const auto sequence = Dravo::GetActiveSequence();
    ASSERT_TRUE(TimelineBay::PlaceClips(sequence, {master}, Seconds(4), true, 2));
    const auto caption = Clip(BE::kMediaType_Video, u"Caption");
    const auto dunes = Clip(BE::kMediaType_Video, u"Dunes");
    ASSERT_TRUE(caption && dunes);
    const Tuvex::Point asked = Asked();
    Launcher::LaunchCaptionDurationDialogControl(Storyboard(), {asked.x, asked.y}, caption, dunes);
    bench.Settle();
    ASSERT_NO_FATAL_FAILURE(Use("Duration +"));
    EXPECT_EQ(LastStep(), "Change Title Duration");
    EXPECT_EQ(caption->GetDuration(), Seconds(3));
    const std::size_t steps = Steps();
    ASSERT_NO_FATAL_FAILURE(Use("Duration +"));
    EXPECT_EQ(caption->GetDuration(), dunes->GetDuration()) << "the caption went past its clip";
    EXPECT_EQ(Steps(), steps) << "a length that could not change made a step";
}

}  // namespace
