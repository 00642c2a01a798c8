// The Music panel inside the whole editor: the score guided edit walked
// through it as a user walks it (the Music button where the step points,
// the score it points at dragged onto 'Audio 1'), a score that cannot be
// fetched leaving the sequence as it was, and a placed score one undo step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "ClipOptionsBay/MusicPanel.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "BE/IProject.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "DravoMedia/SampleMedia.h"
#include "EditorBench/EditorBench.h"
#include "Tesk/Import.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/DragScript.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;
namespace Score = GE::Steps::AddScore;

// The middle of 'Audio 1' in the expert timeline, in screen coordinates.
std::optional<Tuvex::Point> OverAudio1(Bench& bench) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    if (!timeline) return std::nullopt;
    for (const auto& row : timeline->GetLayout().Rows()) {
        if (row.video || row.index != 0) continue;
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

// The names of the scores on 'Audio 1', in time order.
std::vector<std::u16string> ScoresOnAudio1() {
    std::vector<std::u16string> names;
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Audio) : BE::Ref<BE::ITrackGroup>();
    const auto track = group ? group->GetTrack(0) : BE::Ref<BE::IClipTrack>();
    if (!track) return names;
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
        const BE::Ref<BE::IClipTrackItem> clip{item};
        const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
        const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
        if (master && master->GetFlags().soundScore) names.push_back(master->GetName());
    }
    return names;
}

// The score edit from its introduction: the Music button where 1402 points
// opens the panel and moves on; at 1403 the score it points at, dropped on
// 'Audio 1', is placed as one undo step and moves on to the settings. A
// first drop whose download fails changes nothing and points at the score
// again.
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

    const std::optional<Tuvex::Point> audio1 = OverAudio1(bench);
    ASSERT_TRUE(audio1);
    const std::string before = bench.Describe();
    const auto start = bench.GetUndoHistory();

    Tesk::Testing::SetDownloadSucceeds(false);
    DragScoreTo(bench, *tile, *audio1);
    bench.Settle();
    Tesk::Testing::SetDownloadSucceeds(true);
    EXPECT_EQ(bench.Describe(), before);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start.undoCount);
    EXPECT_EQ(bench.GetCurrentStep(), Score::kOpenAudioPanel);
    EXPECT_TRUE(tile->IsPaintHighlight()) << "the score is no longer pointed at";

    // Past the double-click time, so that the press starts a drag again.
    bench.Advance(1000);  // not-an-id: milliseconds
    DragScoreTo(bench, *tile, *audio1);
    bench.Settle();
    EXPECT_EQ(ScoresOnAudio1(), std::vector<std::u16string>{u"Morning Light"}) << bench.Describe();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start.undoCount + 1);
    EXPECT_EQ(bench.GetCurrentStep(), Score::kAdjustIntensity);
    EXPECT_FALSE(tile->IsPaintHighlight()) << "the score stays lit past its step";
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-score-placed.png"));

    for (int i = 0; i < 2; ++i) ClickNext(bench);
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Score::kDone);
    bench.EndGuidedEdit();

    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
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
