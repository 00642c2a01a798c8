// The Music panel inside the whole editor: the score guided edit walked
// through it as a user walks it (the Music button where the step points, a
// click on the score it points at previewing it, the score dragged onto an
// audio track), a score that cannot be fetched leaving the sequence as it
// was, a placed score one undo step, and its settings, fitted to the movie,
// closed and opened again from the timeline while the edit runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "ClipOptionsBay/MusicPanel.h"
#include "CoachMarks/ArrowOSWindow.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "ContextualBay/ContextualControls.h"
#include "ContextualBay/ContextualPopup.h"
#include "ContextualBay/ScoreSettings.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "DravoMedia/SampleMedia.h"
#include "EditorBench/EditorBench.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Import.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/DragScript.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"
#include "qelmediatypes/TickTime.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;
namespace Score = GE::Steps::AddScore;

// The middle of an audio track's row in the expert timeline, in screen
// coordinates.
std::optional<Tuvex::Point> OverAudio(Bench& bench, std::int32_t index) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    if (!timeline) return std::nullopt;
    for (const auto& row : timeline->GetLayout().Rows()) {
        if (row.video || row.index != index) continue;
        Tuvex::Rect r = row.rect;
        timeline->ClientToScreen(r);
        return Tuvex::Point(r.x + r.width / 2, r.y + r.height / 2);
    }
    return std::nullopt;
}

// The score tile dragged as the user drags it onto the point.
void DragScoreTo(Bench& bench, Tuvex::ViewBase& tile, const Tuvex::Point& target) {
    Tuvex::Testing::DragScript script;
    script.MoveTo(target).Drop();
    Tuvex::Testing::DragScript::Push(std::move(script));
    const Tuvex::Point from = CentreOf(tile);
    bench.Drag(from, {from.x + 12, from.y}, 2);
}

// The names of the scores on an audio track, in time order.
std::vector<std::u16string> ScoresOnAudio(std::int32_t index) {
    std::vector<std::u16string> names;
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Audio) : BE::Ref<BE::ITrackGroup>();
    const auto track = group ? group->GetTrack(index) : BE::Ref<BE::IClipTrack>();
    if (!track) return names;
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
        const BE::Ref<BE::IClipTrackItem> clip{item};
        const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
        const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
        if (master && master->GetFlags().soundScore) names.push_back(master->GetName());
    }
    return names;
}

// The line of the described sequence that starts with the track's tag.
std::string TrackLine(Bench& bench, const std::string& tag) {
    const std::string all = bench.Describe();
    const std::size_t from = all.find(tag + ":");
    return from == std::string::npos ? std::string() : all.substr(from, all.find('\n', from) - from);
}

// Where the shown arrow's tip is on the screen (none while it does not show).
std::optional<Tuvex::Point> ArrowTipOnScreen() {
    const auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow();
    if (!arrow || !arrow->IsArrowVisible() || !arrow->GetNode() || !arrow->GetNode()->UI_IsShown()) return std::nullopt;
    const Tuvex::Rect r = arrow->GetGlobalWindowRect();
    return Tuvex::Point(r.x + r.width / 2, r.y + r.height);
}

// The score edit from its introduction: the Music button where 1402 points
// opens the panel and moves on; at 1403 the timeline frames the soundtrack
// the text names, a click on the score previews it (the movie unchanged),
// and the score, dropped on 'Audio 2', is placed as one undo step and moves
// on to the settings. A first drop whose download fails changes nothing and
// points at the score again. In the settings, whose controls take clicks,
// Fit Entire Video spans the score over the movie without lengthening it or
// silencing the clips; closed, the arrow frames the score on the timeline,
// whose double click opens them again.
TEST(ClipOptionsMusic, TheScoreEditIsWalkedThroughTheMusicPanel) {
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEAddScore));
    for (int i = 0; i < 3 && bench.GetCurrentStep() != Score::kHighlightAudioButton; ++i) ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Score::kHighlightAudioButton);
    bench.Settle();
    Tuvex::ViewBase* music = BarButton(bench, ClipOptionsBay::kControl_Music);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPaintHighlight());
    bench.Click(CentreOf(*music));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Score::kOpenAudioPanel);
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "Music did not open clip options";
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kMusic);
    Tuvex::ViewBase* tile = GE::FindNamedControl(*view, ClipOptionsBay::kScoreForSteps);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->IsVisible());
    EXPECT_TRUE(tile->IsPaintHighlight());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-music.png"));
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->GetGuidedTargetRect()) << "the soundtrack is not framed";

    const std::optional<Tuvex::Point> audio2 = OverAudio(bench, 1);
    ASSERT_TRUE(audio2);
    const std::string before = bench.Describe();
    const auto start = bench.GetUndoHistory();

    // A click on the score plays it alone; another stops it.
    auto* panel = dynamic_cast<ClipOptionsBay::MusicPanel*>(GE::FindNamedControl(*view, "MusicPanel"));
    ASSERT_NE(panel, nullptr);
    bench.Click(CentreOf(*tile));
    EXPECT_EQ(panel->GetPreviewedScore(), ClipOptionsBay::kScoreForSteps) << "a click on the score previews nothing";
    ASSERT_TRUE(panel->GetPreviewPlayer());
    EXPECT_EQ(panel->GetPreviewPlayer()->GetSequence()->GetEnd(), qelmediatypes::TickTime::FromSeconds(10));
    EXPECT_EQ(bench.Describe(), before);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start.undoCount);
    EXPECT_EQ(bench.GetCurrentStep(), Score::kOpenAudioPanel);
    bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
    bench.Click(CentreOf(*tile));
    EXPECT_EQ(panel->GetPreviewedScore(), "");
    bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds

    Tesk::Testing::SetDownloadSucceeds(false);
    DragScoreTo(bench, *tile, *audio2);
    bench.Settle();
    Tesk::Testing::SetDownloadSucceeds(true);
    EXPECT_EQ(bench.Describe(), before);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start.undoCount);
    EXPECT_EQ(bench.GetCurrentStep(), Score::kOpenAudioPanel);
    EXPECT_TRUE(tile->IsPaintHighlight()) << "the score is no longer pointed at";

    // Past the double-click time, so that the press starts a drag again.
    bench.Advance(1000);  // not-an-id: milliseconds
    DragScoreTo(bench, *tile, *audio2);
    bench.Settle();
    EXPECT_EQ(ScoresOnAudio(1), std::vector<std::u16string>{u"Morning Light"}) << bench.Describe();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start.undoCount + 1);
    EXPECT_EQ(bench.GetCurrentStep(), Score::kAdjustIntensity) << "a score on 'Audio 2' did not end the step";
    EXPECT_FALSE(tile->IsPaintHighlight()) << "the score stays lit past its step";
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-score-placed.png"));

    // The settings take clicks: Fit Entire Video spans the score over the
    // movie, which stays as long as its pictures, the clips' sound whole.
    const auto sequence = Dravo::GetActiveSequence();
    const auto movieEnd = ContextualBay::VideoEnd(sequence);
    const std::string clipsSound = TrackLine(bench, "A1");
    auto* popup = dynamic_cast<Tuvex::ViewBase*>(Tesk::ContextualControlLauncher::GetContextualControlsView(1));
    ASSERT_TRUE(popup && popup->IsVisible()) << "the score's settings did not open";
    Tuvex::ViewBase* fit = GE::FindNamedControl(*popup, ContextualBay::kControl_FitEntireVideo);
    ASSERT_NE(fit, nullptr);
    bench.Click(CentreOf(*fit));
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Fit Score to Video");
    EXPECT_EQ(sequence->GetEnd(), movieEnd) << "the fitted score made the movie longer: " << bench.Describe();
    EXPECT_EQ(TrackLine(bench, "A1"), clipsSound) << "the clips' own sound changed";
    EXPECT_EQ(TrackLine(bench, "A2"), "A2: Morning Light[0," + std::to_string(int(movieEnd.GetSeconds())) + ")");

    // Its x closes it: the arrow frames the score on the timeline, whose
    // double click opens the settings again, Intensity lit.
    bench.Click(CentreOf(*GE::FindNamedControl(*popup, ContextualBay::ContextualPopup::kCloseControl)));
    EXPECT_FALSE(popup->IsVisible()) << "the settings' x did not close them";
    const auto framed = timeline->GetGuidedTargetRect();
    ASSERT_TRUE(framed) << "the timeline frames no score";
    Tuvex::Rect screen = *framed;
    timeline->ClientToScreen(screen);
    const auto tip = ArrowTipOnScreen();
    ASSERT_TRUE(tip) << "no arrow once the settings closed";
    EXPECT_NEAR(tip->x, screen.x + screen.width / 2, 2);
    EXPECT_NEAR(tip->y, screen.y, 2);
    bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
    bench.DoubleClick({screen.x + screen.width / 2, screen.y + screen.height / 2});
    ASSERT_TRUE(popup->IsVisible()) << "the double click the text names did not open the settings";
    EXPECT_TRUE(GE::FindNamedControl(*popup, ContextualBay::kControl_Intensity)->IsPaintHighlight());

    for (int i = 0; i < 2; ++i) ClickNext(bench);
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Score::kDone);
    bench.EndGuidedEdit();

    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(bench.Describe(), before);
}

// A sound file of the user's own brought into the project, as Add Media
// brings it: its clip, in the project's assets.
BE::Ref<BE::IMasterClip> ImportSound(const std::string& name) {
    const std::string path = ::testing::TempDir() + name + ".wav";
    if (!Dravo::Media::WriteSampleSound(path, 3.0)) return {};
    std::string reason;
    auto clip = Tesk::ImportFile(qelcore::utility::UTF8to16(path), reason);
    const auto item = clip ? BE::ProjectItemFactory::CreateClipProjectItem(clip, false) : BE::Ref<BE::IProjectItem>();
    if (!item || !Dravo::ProjectActions::AddImportedFilesToProject(Dravo::GetProject(), {}, qelcore::utility::Guid(),
                                                                   {item}, false, false))
        return {};
    return clip;
}

// The storyboard's Add Music box opens the Music panel: the scores and the
// user's own sound; the sound dragged from there onto the storyboard's
// audio row lands there as one undo step. The folder beside the box opens
// Add Media, for sound from the computer.
TEST(ClipOptionsMusic, TheStoryboardsAddMusicBoxOpensTheMusicWhoseSoundLandsOnTheAudioRow) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(ImportSound("Seagulls"));
    auto* handler = dynamic_cast<StoryrailBay::StoryrailHandler*>(bench.FindView(WSP::kStoryrailViewID));
    StoryrailBay::StoryrailView* board = handler ? handler->GetStoryrailView() : nullptr;
    StoryrailBay::StoryrailAudioTrackView* row = board ? board->GetAudioRow() : nullptr;
    ASSERT_NE(row, nullptr);
    const Tuvex::Rect box = row->GetGuidingBoxScreenRect();
    ASSERT_GT(box.width, 0) << "the audio row shows no Add Music box";
    bench.Click({box.x + box.width / 2, box.y + box.height / 2});
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "the Add Music box opened nothing";
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kMusic);
    for (const char* score : ClipOptionsBay::MusicScoreNames()) {
        Tuvex::ViewBase* tile = GE::FindNamedControl(*view, score);
        ASSERT_NE(tile, nullptr) << score;
        EXPECT_TRUE(tile->IsVisible()) << score;
    }
    Tuvex::ViewBase* sound = GE::FindNamedControl(*view, "Seagulls.wav");
    ASSERT_NE(sound, nullptr) << "the user's own sound is not offered";
    ASSERT_TRUE(sound->IsVisible());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-add-music.png"));

    const std::string before = bench.Describe();
    const auto start = bench.GetUndoHistory();
    DragScoreTo(bench, *sound, {box.x + box.width / 2, box.y + box.height / 2});
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start.undoCount + 1);
    EXPECT_NE(bench.Describe().find("Seagulls"), std::string::npos) << bench.Describe();
    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(bench.Describe(), before);

    const Tuvex::ThemeButton& folder = row->GetImportButton();
    ASSERT_TRUE(folder.IsVisible());
    bench.Click(CentreOf(const_cast<Tuvex::ThemeButton&>(folder)));
    EXPECT_NE(bench.FindView(WSP::kAddMediaViewID), nullptr) << "the folder opened no Add Media";
}

}  // namespace
