// The moment-trimming tool inside the editor: Tools > Trimwise opens it on
// the selected clip with its best scenes marked; a click on a scene changes
// its mark, Preview plays the marked sections one after another, Export
// Merged leaves only them in the clip's place as one undo step, and the
// action camera edit's scene steps light the control they ask for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BE/ISequence.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/SharedPlayer.h"
#include "EditorBench/EditorBench.h"
#include "MomentTrimBay/MomentTrimControls.h"
#include "MomentTrimBay/MomentTrimView.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/TextButton.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using EditorBench::Bench;
using MomentTrimBay::MomentTrimView;
using MomentTrimBay::TickTime;

Tuvex::Point Centre(Tuvex::ViewBase& view, Tuvex::Rect r) {
    Tuvex::Point p(r.x + r.width / 2, r.y + r.height / 2);
    view.ClientToScreen(p);
    return p;
}

Tuvex::Point Centre(Tuvex::ViewBase& view) { return Centre(view, view.ClientRect()); }

Tuvex::ViewBase& Control(MomentTrimView& view, const char* name) {
    Tuvex::ViewBase* found = GE::FindNamedControl(view, name);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : static_cast<Tuvex::ViewBase&>(view);
}

// The Expert workspace with the movie's first clip selected and the tool
// opened on it by its command, as the Tools panel opens it.
MomentTrimView* OpenTool(Bench& bench) {
    EXPECT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    EXPECT_TRUE(bench.SelectItem(1, 0));
    bench.Command(WSP::kCmdMomentTrimming);
    bench.Settle();
    auto* view = dynamic_cast<MomentTrimView*>(bench.FindView(WSP::kMTViewID));
    return view && view->IsVisible() ? view : nullptr;
}

// The clips of the first video track in time order.
std::vector<BE::Ref<BE::ITrackItem>> VideoClips() {
    std::vector<BE::Ref<BE::ITrackItem>> clips;
    for (const auto& item :
         Dravo::GetActiveSequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0)->GetTrackItems(
             BE::kListClipsAndGaps, false))
        if (item->GetType() == BE::kTrackItemType_Clip) clips.push_back(item);
    return clips;
}

TEST(MomentTrimTool, ExportMergedLeavesTheMarkedSectionsInTheClipsPlaceAsOneUndoStep) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const std::string before = bench.Describe();
    const auto undoBefore = bench.GetUndoHistory().undoCount;
    MomentTrimView* tool = OpenTool(bench);
    ASSERT_NE(tool, nullptr) << before;
    const BE::Ref<BE::ITrackItem> clip = tool->GetClip();
    ASSERT_TRUE(clip);
    const TickTime clipStart = clip->GetStart(), clipEnd = clip->GetEnd();
    const auto clipsBefore = VideoClips();
    ASSERT_GE(clipsBefore.size(), 2u) << "the demo movie has a clip after the first";

    // Scene 1 joins 0 and 2 into one section; 4 stays on its own.
    MomentTrimBay::SceneStrip& strip = tool->GetStrip();
    bench.Click(Centre(strip, strip.SceneRect(1)));
    ASSERT_TRUE(tool->GetModel().IsMarked(1));
    const auto sections = tool->GetModel().MarkedSections();
    ASSERT_EQ(sections.size(), 2u);
    const TickTime length = tool->GetModel().MarkedLength();
    EXPECT_EQ(bench.Describe(), before) << "nothing changes before Export Merged";

    bench.Click(Centre(Control(*tool, MomentTrimBay::kControl_ExportMerged)));
    EXPECT_FALSE(tool->IsVisible());
    const auto history = bench.GetUndoHistory();
    EXPECT_EQ(history.undoCount, undoBefore + 1);
    EXPECT_EQ(history.undoName, "Trim");
    // The sections back to back from the clip's start, their lengths kept,
    // and the next clip straight after them.
    const auto clips = VideoClips();
    ASSERT_EQ(clips.size(), clipsBefore.size() + sections.size() - 1);
    TickTime at = clipStart;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(clips[i]->GetStart(), at) << i;
        EXPECT_EQ(clips[i]->GetDuration(), sections[i].end - sections[i].start) << i;
        at = clips[i]->GetEnd();
    }
    EXPECT_EQ(at.GetTicks() - clipStart.GetTicks(), length.GetTicks());
    EXPECT_EQ(clips[sections.size()]->GetStart(), at);
    EXPECT_EQ(clips[sections.size()]->GetDuration(), clipsBefore[1]->GetDuration());
    EXPECT_LT(at, clipEnd);

    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(bench.Describe(), before);
}

TEST(MomentTrimTool, PreviewPlaysTheMarkedSectionsOneAfterAnother) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    MomentTrimView* tool = OpenTool(bench);
    ASSERT_NE(tool, nullptr);
    const auto player = Dravo::GetSharedPlayer(Dravo::GetActiveSequence());
    ASSERT_TRUE(player) << "the Expert monitor shares its player";
    const auto sections = tool->GetModel().MarkedSections();
    ASSERT_EQ(sections.size(), 3u);

    bench.Click(Centre(Control(*tool, MomentTrimBay::kControl_Preview)));
    EXPECT_TRUE(tool->IsPreviewing());
    EXPECT_NE(player->GetPlaySpeed(), 0);
    EXPECT_GE(player->GetCurrentPosition(), sections[0].start);
    // Played into the gap after the first section: on to the second.
    player->SetPosition(sections[0].end);
    tool->FollowPreview();
    EXPECT_EQ(player->GetCurrentPosition(), sections[1].start);
    // Past the last section: the preview ends and the player stops.
    player->SetPosition(sections.back().end);
    tool->FollowPreview();
    EXPECT_FALSE(tool->IsPreviewing());
    EXPECT_EQ(player->GetPlaySpeed(), 0);
}

TEST(MomentTrimTool, TheSceneStepsLightTheirControlAndExportMergedFinishesItsStep) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    MomentTrimView* tool = OpenTool(bench);
    ASSERT_NE(tool, nullptr);
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(WSP::kMTViewID);
    ASSERT_NE(found, map.end());
    WSP::IWSPView& panel = *found->second;
    namespace Cam = GE::Steps::ActionCam;
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());

    struct Case {
        GE::Steps::StepID step;
        const char* control;
        std::function<void()> use;
        std::size_t done;  // step reports the use sends
    };
    MomentTrimBay::SceneStrip& strip = tool->GetStrip();
    const Case cases[] = {
        // Marking and previewing go on by the guide's Next, not by use.
        {Cam::kMarkZodazEvors, MomentTrimBay::kControl_BestScenes,
         [&] { bench.Click(Centre(strip, strip.SceneRect(1))); }, 0},
        {Cam::kPreviewZodazEvors, MomentTrimBay::kControl_Preview,
         [&] { bench.Click(Centre(Control(*tool, MomentTrimBay::kControl_Preview))); }, 0},
        {Cam::kHighlightDoneButton, MomentTrimBay::kControl_ExportMerged,
         [&] { bench.Click(Centre(Control(*tool, MomentTrimBay::kControl_ExportMerged))); }, 1},
    };
    for (const Case& c : cases) {
        panel.SetCoachMarksState(c.step);
        EXPECT_TRUE(Control(*tool, c.control).IsPaintHighlight()) << c.step;
        manager.Clear();
        c.use();
        bench.Settle();
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), c.done) << c.step;
        panel.ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
        EXPECT_FALSE(Control(*tool, c.control).IsPaintHighlight()) << c.step;
    }
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Trim");
    panel.EndCoachMarksState();
}

std::vector<int> MarkedScenes(MomentTrimView& tool) {
    std::vector<int> marked;
    for (int i = 0; i < tool.GetModel().GetSceneCount(); ++i)
        if (tool.GetModel().IsMarked(i)) marked.push_back(i);
    return marked;
}

// What the marking step's text names is on the tool and works: the video
// style the scenes are chosen by, the slider that fine-tunes how many, and
// Mark Manually for the scene under the playhead; at that step the arrow
// goes from the scenes on to the slider and to Mark Manually as the marks
// are changed.
TEST(MomentTrimTool, TheStyleTheSliderAndMarkManuallyChangeTheMarksAndTheMarkingStepPointsAtThem) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    MomentTrimView* tool = OpenTool(bench);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->GetModel().GetSceneCount(), 6);
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(WSP::kMTViewID);
    ASSERT_NE(found, map.end());
    namespace Cam = GE::Steps::ActionCam;
    found->second->SetCoachMarksState(Cam::kMarkZodazEvors);
    const auto lit = [&](const char* name) { return Control(*tool, name).IsPaintHighlight(); };
    EXPECT_TRUE(lit(MomentTrimBay::kControl_BestScenes));

    EXPECT_EQ(MarkedScenes(*tool), (std::vector<int>{0, 2, 4}));
    auto& style = dynamic_cast<Tuvex::TextButton&>(Control(*tool, MomentTrimBay::kControl_VideoStyle));
    EXPECT_EQ(style.GetText(), u"Video Style: Balanced");
    bench.Advance(1000);  // not-an-id: past the double-click time, in milliseconds
    bench.Click(Centre(style));
    EXPECT_EQ(style.GetText(), u"Video Style: Action");
    EXPECT_EQ(MarkedScenes(*tool), (std::vector<int>{1, 3, 5}));

    MomentTrimBay::SceneStrip& strip = tool->GetStrip();
    bench.Advance(1000);  // not-an-id: past the double-click time, in milliseconds
    bench.Click(Centre(strip, strip.SceneRect(0)));
    EXPECT_EQ(MarkedScenes(*tool), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_FALSE(lit(MomentTrimBay::kControl_BestScenes));
    EXPECT_TRUE(lit(MomentTrimBay::kControl_SceneSlider)) << "the scenes changed: the slider is next";

    // The slider's far end: every scene; the style's ranking again.
    Tuvex::ViewBase& slider = Control(*tool, MomentTrimBay::kControl_SceneSlider);
    Tuvex::Rect end = slider.ClientRect();
    end.x += end.width - 2;
    end.width = 1;
    bench.Advance(1000);  // not-an-id: past the double-click time, in milliseconds
    bench.Click(Centre(slider, end));
    EXPECT_EQ(MarkedScenes(*tool), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(lit(MomentTrimBay::kControl_MarkManually)) << "the slider moved: Mark Manually is next";

    const auto player = Dravo::GetSharedPlayer(Dravo::GetActiveSequence());
    ASSERT_TRUE(player);
    const auto& scene = tool->GetModel().GetScene(2);
    player->SetPosition(TickTime((scene.start.GetTicks() + scene.end.GetTicks()) / 2));
    bench.Advance(1000);  // not-an-id: past the double-click time, in milliseconds
    bench.Click(Centre(Control(*tool, MomentTrimBay::kControl_MarkManually)));
    EXPECT_EQ(MarkedScenes(*tool), (std::vector<int>{0, 1, 3, 4, 5}));
    // Outside the clip there is no scene to mark: said, nothing changes.
    player->SetPosition(tool->GetClip()->GetEnd() + TickTime::FromSeconds(1));
    bench.Advance(1000);  // not-an-id: past the double-click time, in milliseconds
    bench.Click(Centre(Control(*tool, MomentTrimBay::kControl_MarkManually)));
    EXPECT_EQ(MarkedScenes(*tool), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_NE(tool->GetStatus().GetString().find(u"playhead"), std::u16string::npos);
    EXPECT_TRUE(Tuvex::Desktop::Get().WriteSnapshot(::testing::TempDir() + "moment-trim-marking.png", tool));
    found->second->EndCoachMarksState();
}

}  // namespace
