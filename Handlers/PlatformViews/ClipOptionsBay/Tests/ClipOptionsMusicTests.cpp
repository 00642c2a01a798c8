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
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "Tesk/Import.h"
#include "Tesk/Launchers.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Keys.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/DragScript.h"
#include "Workspace/WorkspaceIDs.h"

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
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "the step did not open clip options";
    Tuvex::ViewBase* music = GE::FindNamedControl(*view, ClipOptionsBay::kControl_Music);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPaintHighlight());
    bench.Click(CentreOf(*music));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Score::kOpenAudioPanel);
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

    // At the last step the whole editor takes input: with the score's
    // settings still open and holding the keyboard, Control+Z undoes too,
    // and the settings of the score it takes away close.
    auto* settings = dynamic_cast<Tuvex::ViewBase*>(Tesk::ContextualControlLauncher::GetContextualControlsView(1));
    ASSERT_TRUE(settings && settings->IsVisible()) << "the score's settings are not open at the last step";
    const std::size_t steps = bench.GetUndoHistory().undoCount;
    Tuvex::Point heading(settings->ClientRect().width / 3, 4);
    settings->ClientToScreen(heading);
    bench.Click(heading);
    ASSERT_EQ(bench.GetUndoHistory().undoCount, steps) << "the click on the settings' heading changed something";
    ASSERT_TRUE(settings->HasFocus());
    bench.Key('Z', Tuvex::kKeyModControl);
    EXPECT_EQ(bench.Describe(), before) << "Control+Z in the score's settings undid nothing";
    EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "") << "the settings of the score undone stay open";
    bench.EndGuidedEdit();
}

}  // namespace
