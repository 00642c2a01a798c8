// The time-remapping tool inside the editor: Tools > Time Remapping opens it on the selected clip,
// a zone placed with the playhead and Add TimeZone, sized by its handle and
// slowed with 1/2x is applied by Done as one undo step (the zone's part of
// the clip plays at half speed, later clips follow), and the slow-motion
// steps light the control they ask for and go on when it is used.
#include <gtest/gtest.h>

#include <string>

#include "BE/IClip.h"
#include "BE/ISequence.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "TimeRemapBay/TimeRemapControls.h"
#include "TimeRemapBay/TimeRemapView.h"
#include "TimelineBay/TimelineLayout.h"
#include "Tuvex/Testing/Desktop.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelmediatypes/FrameRate.h"

namespace {

using EditorBench::Bench;
using TimeRemapBay::TickTime;
using TimeRemapBay::TimeRemapView;

Tuvex::Point Centre(Tuvex::ViewBase& view) {
    Tuvex::Point p(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(p);
    return p;
}

Tuvex::ViewBase& Control(TimeRemapView& view, const char* name) {
    Tuvex::ViewBase* found = nullptr;
    std::vector<Tuvex::ViewBase*> todo{&view};
    while (!todo.empty() && !found) {
        Tuvex::ViewBase* v = todo.back();
        todo.pop_back();
        if (v->GetName() == name) found = v;
        for (Tuvex::ViewBase* child : v->GetChildren()) todo.push_back(child);
    }
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : static_cast<Tuvex::ViewBase&>(view);
}

// The Expert workspace with the movie's first clip selected and the tool
// opened on it by its command, as the Tools panel opens it.
TimeRemapView* OpenTool(Bench& bench) {
    EXPECT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    EXPECT_TRUE(bench.SelectItem(1, 0));
    bench.Command(WSP::kCmdTimeRemapping);
    bench.Settle();
    auto* view = dynamic_cast<TimeRemapView*>(bench.FindView(WSP::kTRViewID));
    return view && view->IsVisible() ? view : nullptr;
}

TEST(TimeRemapTool, AZoneSlowedToHalfIsAppliedByDoneAsOneUndoStep) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const std::string before = bench.Describe();
    const auto undoBefore = bench.GetUndoHistory().undoCount;
    TimeRemapView* tool = OpenTool(bench);
    ASSERT_NE(tool, nullptr) << before;
    const BE::Ref<BE::ITrackItem> clip = tool->GetClip();
    ASSERT_TRUE(clip);
    const TickTime clipStart = clip->GetStart(), clipEnd = clip->GetEnd();

    // The playhead into the clip's second quarter, a zone there, its end
    // dragged on to the middle of the third quarter.
    TimeRemapBay::ZoneStrip& strip = tool->GetStrip();
    const TickTime quarter((clipEnd.GetTicks() - clipStart.GetTicks()) / 4);
    Tuvex::Point at(strip.XOf(clipStart + quarter), strip.ClientRect().height / 2);
    strip.ClientToScreen(at);
    bench.Click(at);
    EXPECT_GT(tool->GetModel().GetPlayhead(), clipStart);
    bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_AddTimeZone)));
    ASSERT_TRUE(tool->GetModel().GetZone());
    const TickTime zoneStart = tool->GetModel().GetZone()->start;
    Tuvex::ViewBase& zone = Control(*tool, TimeRemapBay::kControl_Zone);
    Tuvex::Point handle(zone.ClientRect().width - 1, zone.ClientRect().height / 2);
    zone.ClientToScreen(handle);
    bench.Drag(handle, {handle.x + strip.XOf(clipStart + quarter) - strip.XOf(clipStart) / 2 + 20, handle.y});
    const TickTime zoneEnd = tool->GetModel().GetZone()->end;
    EXPECT_GT(zoneEnd.GetTicks() - zoneStart.GetTicks(), quarter.GetTicks()) << "the handle did not widen the zone";
    bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_HalfSpeed)));
    EXPECT_EQ(tool->GetModel().GetZone()->speed, 0.5);
    EXPECT_EQ(bench.Describe(), before) << "nothing changes before Done";
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(::testing::TempDir() + "time-remapping-zone.png"));

    bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_Done)));
    EXPECT_FALSE(tool->IsVisible());
    const auto history = bench.GetUndoHistory();
    EXPECT_EQ(history.undoCount, undoBefore + 1);
    EXPECT_EQ(history.undoName, "Time Remapping");
    // The zone's part plays at half speed for twice its length; the rest of
    // the clip keeps its speed and the later clips move on.
    const auto sequence = Dravo::GetActiveSequence();
    const auto track = sequence->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
    const auto part = track->GetTrackItem(BE::kTrackItemType_Clip, zoneStart);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetStart(), zoneStart);
    EXPECT_EQ(part->GetDuration().GetTicks(), 2 * (zoneEnd.GetTicks() - zoneStart.GetTicks()));
    ASSERT_TRUE(TimelineBay::ChildClipOf(part));
    EXPECT_EQ(TimelineBay::ChildClipOf(part)->GetClip()->GetSpeed(), 0.5);
    const auto head = track->GetTrackItem(BE::kTrackItemType_Clip, clipStart);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->GetEnd(), zoneStart);
    EXPECT_EQ(TimelineBay::ChildClipOf(head)->GetClip()->GetSpeed(), 1.0);
    const std::string after = bench.Describe();
    EXPECT_NE(after, before);

    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(bench.Describe(), before);
}

// Eased at both edges, the zone is played as its parts: the ramps' steps at
// their speeds either side of the zone's own, each its own piece of the clip,
// one undo step in all.
TEST(TimeRemapTool, AnEasedZoneIsAppliedAsItsRampsAndItsMiddle) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    TimeRemapView* tool = OpenTool(bench);
    ASSERT_NE(tool, nullptr);
    const auto undoBefore = bench.GetUndoHistory().undoCount;
    bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_PlayheadAdd)));
    ASSERT_TRUE(tool->GetModel().GetZone()) << "the playhead's + added no zone";
    bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_EaseIn)));
    bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_EaseOut)));
    bench.Click(Centre(Control(*tool, "2x")));
    const TimeRemapBay::TimeZone zone = *tool->GetModel().GetZone();
    ASSERT_TRUE(zone.easeIn && zone.easeOut);
    const auto parts = TimeRemapBay::SpeedParts(zone, tool->GetModel().GetTicksPerFrame());
    ASSERT_EQ(parts.size(), 5u);
    bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_Done)));
    EXPECT_EQ(bench.GetUndoHistory().undoCount, undoBefore + 1);
    // Each part, from the zone's start, at its speed and for its length at it
    // (the clip-speed action keeps each piece on whole video frames).
    const double frame = double(qelmediatypes::kFrameRate_Video30.GetTicksPerFrame());
    const auto track = Dravo::GetActiveSequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
    TickTime at = zone.start;
    for (const TimeRemapBay::SpeedPart& part : parts) {
        const auto piece = track->GetTrackItem(BE::kTrackItemType_Clip, at);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->GetStart(), at);
        EXPECT_DOUBLE_EQ(TimelineBay::ChildClipOf(piece)->GetClip()->GetSpeed(), part.speed);
        const double played = double(part.end.GetTicks() - part.start.GetTicks()) / part.speed;
        EXPECT_NEAR(double(piece->GetDuration().GetTicks()), played, frame);
        at = piece->GetEnd();
    }
}

TEST(TimeRemapTool, TheSlowMotionStepsLightTheirControlAndGoOnWhenItIsUsed) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    TimeRemapView* tool = OpenTool(bench);
    ASSERT_NE(tool, nullptr);
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(WSP::kTRViewID);
    ASSERT_NE(found, map.end());
    WSP::IWSPView& panel = *found->second;
    namespace SloMo = GE::Steps::SloMo;
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());

    struct Case {
        GE::Steps::StepID step;
        const char* control;
        std::function<void()> use;
    };
    TimeRemapBay::ZoneStrip& strip = tool->GetStrip();
    const Case cases[] = {
        {SloMo::kCreateTZButton, TimeRemapBay::kControl_Playhead,
         [&] {
             Tuvex::Point p(strip.ClientRect().width / 3, strip.ClientRect().height / 2);
             strip.ClientToScreen(p);
             bench.Click(p);
         }},
        {SloMo::kCreateTZ2Button, TimeRemapBay::kControl_AddTimeZone,
         [&] { bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_AddTimeZone))); }},
        {SloMo::kEditTZ, TimeRemapBay::kControl_Zone,
         [&] {
             Tuvex::ViewBase& zone = Control(*tool, TimeRemapBay::kControl_Zone);
             Tuvex::Point h(zone.ClientRect().width - 1, zone.ClientRect().height / 2);
             zone.ClientToScreen(h);
             bench.Drag(h, {h.x + 25, h.y});
         }},
        {SloMo::kChangeTZSpeed, TimeRemapBay::kControl_HalfSpeed,
         [&] { bench.Click(Centre(Control(*tool, TimeRemapBay::kControl_HalfSpeed))); }},
    };
    for (const Case& c : cases) {
        panel.SetCoachMarksState(c.step);
        EXPECT_TRUE(Control(*tool, c.control).IsPaintHighlight()) << c.step;
        manager.Clear();
        c.use();
        bench.Settle();
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 1u) << c.step;
        panel.ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
        EXPECT_FALSE(Control(*tool, c.control).IsPaintHighlight()) << c.step;
    }
    // Any other speed the tool offers finishes the speed step as well; the
    // ease options leave it to the speed.
    for (const char* other : {TimeRemapBay::kControl_EaseIn, TimeRemapBay::kControl_EaseOut, "2x",
                              TimeRemapBay::kControl_Slow, "1/4x", "1x", "4x"}) {
        panel.SetCoachMarksState(SloMo::kChangeTZSpeed);
        manager.Clear();
        bench.Click(Centre(Control(*tool, other)));
        bench.Settle();
        const bool ease = std::string(other).starts_with("Ease");
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), ease ? 0u : 1u) << other;
    }
    // The speed step's arrow points at 1/2x and leaves the ease options its
    // text offers beside it in view.
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGETimeRemapping));
    panel.SetCoachMarksState(SloMo::kChangeTZSpeed);
    bench.Settle();
    const auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow();
    ASSERT_TRUE(arrow && arrow->IsArrowVisible());
    const Tuvex::Rect arrowRect = arrow->GetGlobalWindowRect();
    const auto screenRect = [](Tuvex::ViewBase& view) {
        Tuvex::Rect r = view.ClientRect();
        view.ClientToScreen(r);
        return r;
    };
    for (const char* ease : {TimeRemapBay::kControl_EaseIn, TimeRemapBay::kControl_EaseOut})
        EXPECT_TRUE(arrowRect.Intersect(screenRect(Control(*tool, ease))).IsEmpty()) << "the arrow covers " << ease;
    const Tuvex::Rect half = screenRect(Control(*tool, TimeRemapBay::kControl_HalfSpeed));
    EXPECT_TRUE(arrowRect.Intersect(half).IsEmpty()) << "the arrow covers 1/2x";
    EXPECT_NEAR(arrowRect.x + arrowRect.width / 2, half.x + half.width / 2, 2) << "the arrow points elsewhere";
    panel.ProcessCoachMarksState(SloMo::kChangeTZSpeed, GE::kGEWorkflowMoveNext);
    // The last step lights Done, and its Next clicks it.
    panel.SetCoachMarksState(SloMo::kDone);
    EXPECT_TRUE(Control(*tool, TimeRemapBay::kControl_Done).IsPaintHighlight());
    const GE::GuidedMark* last = tool->GetGuidedMarks().Current();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->next, GE::GuidedNext::kClick);
    panel.EndCoachMarksState();
}

}  // namespace
