// Clip options inside the whole editor: opened by the manager's message or
// by the guided step that points into it, its tiles dragged onto the
// timeline as a user drags them (one undo step each), and the steps of the
// guided edits it finishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/IVideoClip.h"
#include "BaySupport/ColourPick.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/AppliedEffectsPanel.h"
#include "ClipOptionsBay/ClipOptionsCatalog.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "ClipOptionsBay/TitlesPanel.h"
#include "ClipOptionsBay/TransitionAdjustPanel.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/CoachlineModule.h"
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "MonitorBay/MonitorCommandIDs.h"
#include "MonitorBay/MonitorControls.h"
#include "Recipebox/SyntheticMedia.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Static.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Varn/FilterParams.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/PlatformString.h"
#include "qelcore/utility/UTF.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;
namespace Tour = GE::Steps::GettingStarted;

Tuvex::ViewBase* FindNamed(Tuvex::ViewBase& root, const std::string& name) {
    if (root.GetName() == name) return &root;
    for (Tuvex::ViewBase* child : root.GetChildren())
        if (Tuvex::ViewBase* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// A clip of 'Video 1' in the expert timeline by its place there, in screen
// coordinates (empty when it shows none).
Tuvex::Rect VideoClip(Bench& bench, int index) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    if (!timeline) return {};
    const auto& layout = timeline->GetLayout();
    for (const auto& box : layout.Items()) {
        const auto& row = layout.Rows()[box.row];
        if (box.kind != TimelineBay::ItemKind::kVideoClip || !row.video || row.index != 0 || index-- > 0) continue;
        Tuvex::Rect r = box.rect;
        timeline->ClientToScreen(r);
        return r;
    }
    return {};
}

// The storyboard's first junction of two clips' cells without a transition,
// in screen coordinates (none when the row shows none).
std::optional<Tuvex::Point> EmptyJunction(Bench& bench) {
    auto* handler = dynamic_cast<StoryrailBay::StoryrailHandler*>(bench.FindView(WSP::kStoryrailViewID));
    StoryrailBay::StoryrailView* board = handler ? handler->GetStoryrailView() : nullptr;
    StoryrailBay::StoryrailVideoTrackView* row = board ? board->GetVideoRow() : nullptr;
    const auto model = StoryrailBay::GetCommonInfo();
    const auto junctions = model ? model->GetTransitionItems(StoryrailBay::kRowVideo) : nullptr;
    if (!row || !junctions) return std::nullopt;
    // Between two clips: not the junctions before the first and after the last.
    for (std::size_t i = 1; i + 1 < junctions->size(); ++i) {
        const auto& junction = (*junctions)[i];
        if (!junction || !junction->HasNoTransition()) continue;
        const Tuvex::Rect bounds = model->ContentToViewRect(junction->GetBounds());
        Tuvex::Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        row->ClientToScreen(middle);
        return middle;
    }
    return std::nullopt;
}

// The action bar's panel buttons, in Quick and in Expert, outside any guided
// edit: each opens clip options at its panel, and a second press on the
// panel showing closes it.
TEST(ClipOptions, TheActionBarsButtonsOpenTheirPanelsInQuickAndExpert) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    using ClipOptionsBay::Panel;
    const std::pair<const char*, Panel> buttons[] = {
        {ClipOptionsBay::kControl_Adjust, Panel::kAdjust}, {ClipOptionsBay::kControl_Graphics, Panel::kGraphics},
        {ClipOptionsBay::kControl_Music, Panel::kMusic},   {ClipOptionsBay::kControl_Effects, Panel::kEffects},
        {ClipOptionsBay::kControl_Titles, Panel::kTitles}, {ClipOptionsBay::kControl_Transitions, Panel::kTransitions},
        {ClipOptionsBay::kControl_Tools, Panel::kTools},
    };
    for (const auto& workspace : {WSP::kBriskRoomID, WSP::kMasterRoomID}) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(workspace));
        ASSERT_TRUE(bench.SwitchWorkspace(workspace));
        for (const auto& [name, panel] : buttons) {
            Tuvex::ViewBase* button = BarButton(bench, name);
            ASSERT_NE(button, nullptr) << name << " is not on the action bar";
            bench.Click(CentreOf(*button));
            auto* view = ClipOptions(bench);
            ASSERT_NE(view, nullptr) << name << " opened no panel";
            EXPECT_EQ(view->GetPanel(), panel) << name;
        }
        EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "action-bar-tools-" +
                                        qelcore::utility::UTF16to8(workspace) + ".png"));
        bench.Click(CentreOf(*BarButton(bench, ClipOptionsBay::kControl_Tools)));
        EXPECT_EQ(ClipOptions(bench), nullptr) << "a second press on Tools left its panel open";
    }
}

// Outside a guided edit, a transition from the action bar's Transitions:
// dropped on an edit of the expert timeline, or on the storyboard's junction
// whose click opened the panel, it is one undo step.
TEST(ClipOptions, TheActionBarsTransitionsAddATransitionOutsideAGuidedEdit) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    Tuvex::ViewBase* transitions = BarButton(bench, ClipOptionsBay::kControl_Transitions);
    ASSERT_NE(transitions, nullptr);
    bench.Click(CentreOf(*transitions));
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr);
    Tuvex::ViewBase* dissolve = FindNamed(*view, "Cross Dissolve");
    ASSERT_NE(dissolve, nullptr);
    ASSERT_TRUE(dissolve->IsVisible());
    const Tuvex::Rect clip = VideoClip(bench, 1);
    ASSERT_FALSE(clip.IsEmpty());
    const std::string demo = bench.Describe();
    const auto history = bench.GetUndoHistory();
    DragTileTo(bench, *dissolve, {clip.x + clip.width - 1, clip.y + clip.height / 2});
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Apply Transition");
    EXPECT_NE(bench.Describe().find("{Dunes|Harbour"), std::string::npos) << bench.Describe();
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTransitionAdjustment);
    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    ASSERT_EQ(bench.Describe(), demo);

    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kBriskRoomID));
    bench.Click(CentreOf(*BarButton(bench, ClipOptionsBay::kControl_Tools)));
    bench.Click(CentreOf(*BarButton(bench, ClipOptionsBay::kControl_Tools)));
    ASSERT_EQ(ClipOptions(bench), nullptr);
    const std::optional<Tuvex::Point> junction = EmptyJunction(bench);
    ASSERT_TRUE(junction) << "the storyboard shows no junction without a transition";
    bench.Click(*junction);
    view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "the junction's click opened no panel";
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTransitions);
    dissolve = FindNamed(*view, "Cross Dissolve");
    ASSERT_NE(dissolve, nullptr);
    DragTileTo(bench, *dissolve, *junction);
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Apply Transition");
    EXPECT_NE(bench.Describe(), demo);
    EXPECT_EQ(bench.GetCurrentStep(), 0u) << "a guided edit started";
}

TEST(ClipOptions, TheManagersMessageOpensItAndAnEffectDraggedOntoAClipIsOneUndoStep) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = OpenInExpert(bench);
    ASSERT_NE(view, nullptr) << "the clip-options view did not open";
    ASSERT_TRUE(view->IsVisible());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-open.png"));

    // Effects, its Blur & Sharpen, then Gaussian Blur dragged onto the first clip.
    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_Effects)));
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kEffects);
    bench.Click(CentreOf(*FindNamed(*view, "Blur & Sharpen")));
    Tuvex::ViewBase* blur = FindNamed(*view, "Gaussian Blur");
    ASSERT_NE(blur, nullptr);
    ASSERT_TRUE(blur->IsVisible());
    const Tuvex::Rect clip = VideoClip(bench, 0);
    ASSERT_FALSE(clip.IsEmpty());
    const std::string before = bench.Describe();
    const auto history = bench.GetUndoHistory();
    DragTileTo(bench, *blur, {clip.x + clip.width / 2, clip.y + clip.height / 2});
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Apply Effect");
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-effect.png"));

    // Applied Effects lists it for the selected clip.
    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_AppliedEffects)));
    EXPECT_NE(FindNamed(*view, "Gaussian Blur"), nullptr) << "Applied Effects does not list the new effect";

    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(bench.Describe(), before);
}

// The Effects panel lists its categories beside the effects of the one
// chosen: a click on a category lists its effects alone; a step that points
// at an effect chooses its category (the video title's Track Matte Key is
// in 'Keying', as its step says).
TEST(ClipOptions, TheEffectsPanelListsItsCategoriesAndAStepChoosesTheOneItNames) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = OpenInExpert(bench);
    ASSERT_NE(view, nullptr) << "the clip-options view did not open";
    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_Effects)));
    const auto categories = ClipOptionsBay::EffectCategories();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        SCOPED_TRACE(categories[i]);
        Tuvex::ViewBase* button = FindNamed(*view, categories[i]);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsVisible());
        bench.Click(CentreOf(*button));
        EXPECT_EQ(view->GetEffectCategory(), int(i));
        for (const ClipOptionsBay::CatalogItem& effect : ClipOptionsBay::EffectsCatalog()) {
            Tuvex::ViewBase* tile = FindNamed(*view, qelcore::utility::UTF16to8(effect.displayName));
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->IsVisible(), effect.category == int(i)) << qelcore::utility::UTF16to8(effect.displayName);
        }
    }
    bench.Click(CentreOf(*FindNamed(*view, categories.front())));
    view->GetGuidedMarks().Begin(*view, GE::Steps::VideoTitle::kOpenEffectsPanel);
    bench.Settle();
    EXPECT_STREQ(categories[std::size_t(view->GetEffectCategory())], "Keying");
    Tuvex::ViewBase* matte = FindNamed(*view, "Track Matte Key");
    ASSERT_NE(matte, nullptr);
    EXPECT_TRUE(matte->IsVisible());
    EXPECT_TRUE(matte->IsPaintHighlight());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-keying.png"));
    view->GetGuidedMarks().End(*view);
}

// Shown again (after Back, after a tool hid it, in a second edit) Clip
// Options came back over the title bar's Create, Export & Share and settings;
// it opens below the bar's buttons every time, its window is named after its
// heading, and each panel button shows its whole name.
TEST(ClipOptions, OpensBelowTheTitleBarEveryTimeNamedWithWholeButtonNames) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = OpenInExpert(bench);
    ASSERT_NE(view, nullptr) << "the clip-options view did not open";
    auto keeper = WM::StageKeeper::Instance();
    ASSERT_TRUE(keeper && keeper->GetWorkspaceTitleBar());
    const Tuvex::Rect buttons = keeper->GetWorkspaceTitleBar()->GetButtonRowScreenRect();
    Tuvex::FloatingWindow* window = nullptr;
    ASSERT_TRUE(keeper->GetParentFloatingWindow(WSP::kClipOptionsViewID, window) && window);
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_TRUE(view->IsVisible());
        EXPECT_GE(window->GetBounds().y, buttons.Bottom()) << "over the title bar";
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kClipOptionsViewID));
        bench.Settle();
        ASSERT_FALSE(window->IsVisible());
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
        bench.Settle();
    }
    EXPECT_EQ(window->GetWindow().GetWindowTitle(), "Clip Options");

    std::vector<Tuvex::PlatformString> drawn;
    {
        Tuvex::Testing::DrawRecorder recorder;
        view->Invalidate();
        EXPECT_TRUE(Tuvex::Testing::Desktop::Get().SnapshotWindow(window->GetWindow()).WritePNG(
            ::testing::TempDir() + "clip-options-buttons.png"));
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString)) drawn.push_back(op.text);
    }
    for (const char* name : {ClipOptionsBay::kControl_Adjust, ClipOptionsBay::kControl_Effects,
                             ClipOptionsBay::kControl_Transitions, ClipOptionsBay::kControl_Titles,
                             ClipOptionsBay::kControl_Music, ClipOptionsBay::kControl_Graphics,
                             ClipOptionsBay::kControl_Tools, ClipOptionsBay::kControl_AppliedEffects}) {
        const Tuvex::PlatformString text = qelcore::utility::UTF8to16(name);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << name << " is not drawn whole";
    }
}

// Zentrix Key's eye dropper: Applied Effects shows its Key Color row only
// for a keyed clip; the dropper, then a press on the monitor's picture,
// makes the colour shown there the key colour, one undo step. At the
// animated sky's step that points at the dropper the pick is reported
// once; elsewhere nothing is reported.
TEST(ClipOptions, TheKeyColorEyeDropperPicksTheColourFromTheMonitor) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = OpenInExpert(bench);
    ASSERT_NE(view, nullptr) << "the clip-options view did not open";
    const Tuvex::Rect clip = VideoClip(bench, 0);
    ASSERT_FALSE(clip.IsEmpty());
    bench.Click({clip.x + clip.width / 2, clip.y + clip.height / 2});
    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_AppliedEffects)));
    Tuvex::ViewBase* dropper = FindNamed(*view, ClipOptionsBay::kControl_KeyColor);
    ASSERT_NE(dropper, nullptr);
    EXPECT_FALSE(dropper->IsVisible()) << "a clip without the key shows its eye dropper";

    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_Effects)));
    bench.Click(CentreOf(*FindNamed(*view, "Keying")));
    DragTileTo(bench, *FindNamed(*view, "Zentrix Key"), {clip.x + clip.width / 2, clip.y + clip.height / 2});
    const auto keyed = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    ASSERT_TRUE(keyed);
    const BE::Ref<BE::IComponentOwner> owner{keyed};
    const auto key = owner->GetComponentChain()->GetComponents().back();
    ASSERT_EQ(key->GetMatchName(), u"Zentrix Key");
    const auto keyColour = key->FindParam(qelcore::utility::PlatformString(u"Key Color"));
    ASSERT_TRUE(keyColour);
    const float green = keyColour->GetValueAt({});
    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_AppliedEffects)));

    Tuvex::ViewBase* monitor = bench.FindView(WSP::kMonitorViewID);
    ASSERT_NE(monitor, nullptr);
    Tuvex::ViewBase* picture = FindNamed(*monitor, MonitorBay::kControl_Picture);
    ASSERT_NE(picture, nullptr);
    qelcore::testing::MessageCatcher picks(WSP::kStation_Workspace);
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    const struct {
        const char* what;
        GE::Steps::StepID step;  // told to the view first; 0: none
        std::size_t reports;
    } cases[] = {
        {"no guided step", 0, 0},
        {"the sky's key-colour step", GE::Steps::SkyReplacement::kSelectColorPicker, 1},
    };
    // The views the edit tells its key step (the timeline takes no part).
    const auto tell = [](GE::Steps::StepID step) {
        const auto& map = WSP::ViewFactory::GetViewMap();
        for (const auto& id : {WSP::kClipOptionsViewID, WSP::kMonitorViewID})
            if (const auto found = map.find(id); found != map.end() && found->second)
                found->second->SetCoachMarksState(step);
    };
    for (const auto& c : cases) {
        if (c.step != 0) tell(c.step);
        bench.Settle();
        ASSERT_TRUE(dropper->IsVisible()) << c.what << ": the keyed clip shows no eye dropper";
        if (c.step != 0) { EXPECT_TRUE(dropper->IsPaintHighlight()) << c.what; }
        const auto history = bench.GetUndoHistory();
        const std::size_t reported = reports.Count<GE::GEUpdateInfoPanelMessage>();
        bench.Click(CentreOf(*dropper));
        bench.Click(CentreOf(*picture));
        bench.Settle();
        const auto* picked = picks.Last<BaySupport::ColourPickedMessage>();
        ASSERT_NE(picked, nullptr) << c.what << ": the monitor picked nothing";
        EXPECT_EQ(std::uint32_t(keyColour->GetValueAt({})), picked->GetRGB()) << c.what;
        EXPECT_NE(keyColour->GetValueAt({}), green) << c.what << ": the picture's middle is pure green";
        EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1) << c.what;
        EXPECT_EQ(bench.GetUndoHistory().undoName, "Change Key Color") << c.what;
        EXPECT_EQ(reports.Count<GE::GEUpdateInfoPanelMessage>() - reported, c.reports) << c.what;
        {
            // The exports' frames: where the clip showed the picked colour, it is keyed out.
            Recipebox::SyntheticMediaEngine engine(Dravo::GetActiveSequence());
            Recipebox::Picture frame;
            engine.RenderFrame(keyed->GetStart(), 320, 180, frame);
            const std::uint8_t* middle = &frame.pixels[(std::size_t(90) * 320 + 160) * 3];
            const std::uint32_t shown = std::uint32_t(middle[0]) << 16 | std::uint32_t(middle[1]) << 8 | middle[2];
            EXPECT_NE(shown, picked->GetRGB()) << c.what << ": the picked colour still shows";
        }
        // A press on the picture after the pick changes nothing.
        bench.Click(CentreOf(*picture));
        bench.Settle();
        EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1) << c.what;
        ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
        bench.Settle();
        EXPECT_EQ(keyColour->GetValueAt({}), green) << c.what << ": undo did not bring the green back";
    }
    tell(GE::Steps::kGuidedEditsEnded);
}

TEST(ClipOptions, ADisabledHandlerHidesTheView) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
    bench.Settle();
    ASSERT_NE(ClipOptions(bench), nullptr);
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::WSPEnableClipOptionsHandler(false));
    bench.Settle();
    EXPECT_EQ(ClipOptions(bench), nullptr) << "the view is still on the screen";
}

// Getting started's transition steps: the Transitions button where the
// step points, Cross Dissolve dragged onto the clip's end, the Transition
// Adjustment panel's Done. Each moves the edit on; the transition is one
// undo step.
TEST(ClipOptions, GettingStartedsTransitionStepsAreFinishedHere) {
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEGettingStarted));
    std::string steps;
    for (int i = 0; i < 12 && bench.GetCurrentStep() != Tour::kHighlightTransitionButton; ++i) {
        ClickNext(bench);
        steps += std::to_string(bench.GetCurrentStep()) + " ";
    }
    ASSERT_EQ(bench.GetCurrentStep(), Tour::kHighlightTransitionButton) << "steps: " << steps;
    bench.Settle();
    // The step points at Transitions where the user finds it at any time:
    // on the action bar.
    Tuvex::ViewBase* transitions = BarButton(bench, ClipOptionsBay::kControl_Transitions);
    ASSERT_NE(transitions, nullptr);
    EXPECT_TRUE(transitions->IsPaintHighlight());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-1157.png"));

    bench.Click(CentreOf(*transitions));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Tour::kOpenTransitionPanel);
    EXPECT_FALSE(transitions->IsPaintHighlight());
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "Transitions did not open clip options";
    Tuvex::ViewBase* dissolve = FindNamed(*view, "Cross Dissolve");
    ASSERT_NE(dissolve, nullptr);
    EXPECT_TRUE(dissolve->IsVisible());
    EXPECT_TRUE(dissolve->IsPaintHighlight());

    // The demo's first edit has a transition already: the second's.
    const Tuvex::Rect clip = VideoClip(bench, 1);
    ASSERT_FALSE(clip.IsEmpty());
    const std::string before = bench.Describe();
    const auto history = bench.GetUndoHistory();
    DragTileTo(bench, *dissolve, {clip.x + clip.width - 1, clip.y + clip.height / 2});
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_NE(bench.Describe(), before);
    ASSERT_EQ(bench.GetCurrentStep(), Tour::kDragDropTransition) << bench.Describe();
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTransitionAdjustment);
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-1159.png"));

    Tuvex::ViewBase* done = FindNamed(*view, ClipOptionsBay::kControl_TransitionDone);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->IsPaintHighlight());
    // The step names Duration and Alignment: two seconds, starting at the
    // cut (under More), applied as one step; the panel shows what it holds.
    for (const char* control :
         {ClipOptionsBay::kControl_TransitionLonger, ClipOptionsBay::kControl_TransitionLonger,
          ClipOptionsBay::kControl_TransitionMore, ClipOptionsBay::kControl_StartAtCut,
          ClipOptionsBay::kControl_TransitionApply}) {
        Tuvex::ViewBase* setting = FindNamed(*view, control);
        ASSERT_NE(setting, nullptr) << control;
        ASSERT_TRUE(setting->IsVisible()) << control;
        bench.Click(CentreOf(*setting));
    }
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 2);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Transition Settings");
    const std::string adjusted = bench.Describe();
    EXPECT_NE(adjusted.find("Harbour 2 1}"), std::string::npos) << adjusted;
    auto* duration = dynamic_cast<Tuvex::Static*>(FindNamed(*view, ClipOptionsBay::kControl_TransitionDuration));
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->GetString(), u"2.0 s");
    EXPECT_EQ(bench.GetCurrentStep(), Tour::kDragDropTransition) << "Apply finished a step that waits for Done";

    bench.Click(CentreOf(*done));
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Tour::kHighlightPublishPanel);
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTransitions);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 2) << "Done with nothing new applied a step";

    bench.EndGuidedEdit();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(bench.Describe(), before);
}

// The animated-graphics edit through clip options: Graphics, Star Badge
// dropped on the monitor (placed over the picture), Applied Effects, the
// keyframe controls, Toggle Animation (walked twice, with Back in between),
// the mini timeline, Add Keyframe and a new position; each control where
// its step points moves the edit on, and each change is one undo step.
TEST(ClipOptions, TheAnimatedGraphicsStepsAreFinishedHere) {
    namespace Steps = GE::Steps::AnimateGraphics;
    namespace CO = ClipOptionsBay;
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEAnimateGraphics));
    for (int i = 0; i < 4 && bench.GetCurrentStep() != Steps::kHighlightGraphicsButton; ++i) ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightGraphicsButton);
    bench.Settle();
    // Graphics on the action bar, where the step points, opens clip options.
    Tuvex::ViewBase* graphics = BarButton(bench, CO::kControl_Graphics);
    ASSERT_NE(graphics, nullptr);
    EXPECT_TRUE(graphics->IsPaintHighlight());
    bench.Click(CentreOf(*graphics));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kOpenGraphicsPanel);
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr);
    // Clicks the named control where the step points, at a share of its width.
    const auto click = [&](const char* name, double across = 0.5) {
        Tuvex::ViewBase* control = FindNamed(*view, name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->IsVisible()) << name;
        EXPECT_TRUE(control->IsPaintHighlight()) << name << " at " << bench.GetCurrentStep();
        Tuvex::Point p(static_cast<int>(control->ClientRect().width * across), control->ClientRect().height / 2);
        control->ClientToScreen(p);
        bench.Click(p);
        bench.Settle();
    };
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-graphics.png"));

    // The badge over the monitor's picture, as picture in picture.
    Tuvex::ViewBase* badge = FindNamed(*view, "Star Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsPaintHighlight());
    Tuvex::ViewBase* monitor = bench.FindView(WSP::kMonitorViewID);
    ASSERT_NE(monitor, nullptr);
    Tuvex::ViewBase* picture = FindNamed(*monitor, MonitorBay::kControl_Picture);
    ASSERT_NE(picture, nullptr);
    auto history = bench.GetUndoHistory();
    Tuvex::Testing::PopupMenuScript::Push(MonitorBay::kCommand_PictureInPicture);
    DragTileTo(bench, *badge, CentreOf(*picture));
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightAppliedEffectsButton) << bench.Describe();
    const auto placed = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    ASSERT_TRUE(placed);
    EXPECT_GT(placed->GetTrackIndex(), 0) << "the badge is not over the picture";

    click(CO::kControl_AppliedEffects);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kOpenAppliedEffectsPanel);
    click(CO::kControl_KeyframeControls);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightMotionKeyFrameButton);
    history = bench.GetUndoHistory();
    click(CO::kControl_ToggleAnimation);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightMotionPositionX);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Toggle Animation");
    const BE::Ref<BE::IComponentOwner> owner{placed};
    const auto motion = owner->GetComponentChain()->GetComponents().front();
    const auto positionX = motion->FindParam(qelcore::utility::PlatformString(Varn::kMotionPositionX));
    ASSERT_TRUE(positionX);
    ASSERT_EQ(positionX->GetKeyframeValues().size(), 1u);

    // Back from the position step lands before the keyframe controls; the
    // arrows followed again leave the mini timeline shown and the badge
    // animated, as the steps ask, changing nothing in the movie.
    ClickBack(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kOpenAppliedEffectsPanel);
    const std::string animated = bench.Describe();
    history = bench.GetUndoHistory();
    click(CO::kControl_KeyframeControls);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightMotionKeyFrameButton);
    Tuvex::ViewBase* miniTimeline = FindNamed(*view, CO::kControl_MiniTimeline);
    ASSERT_NE(miniTimeline, nullptr);
    EXPECT_TRUE(miniTimeline->IsVisible()) << "the keyframe controls' step hid the mini timeline";
    click(CO::kControl_ToggleAnimation);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightMotionPositionX);
    EXPECT_EQ(positionX->GetKeyframeValues().size(), 1u) << "the animation step took the animation away";
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount);
    EXPECT_EQ(bench.Describe(), animated);

    // The start on the left (the slider reaches past the frame's edges: the
    // badge, half the frame's size, stays in view), then the playhead near
    // the clip's end.
    click(CO::kControl_PositionX, 0.3);
    EXPECT_LT(positionX->GetKeyframeValues().front().value, 20.0f);
    ClickNext(bench);
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightCTI);
    click(CO::kControl_MiniTimeline, 0.9);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightPositionKeyFrameButton);
    click(CO::kControl_AddKeyframe);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightNewPositionX);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Add Keyframe");
    ASSERT_EQ(positionX->GetKeyframeValues().size(), 2u);
    history = bench.GetUndoHistory();
    click(CO::kControl_PositionX, 0.7);
    EXPECT_EQ(bench.GetCurrentStep(), Steps::kPreviewAnimation);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    const auto keyframes = positionX->GetKeyframeValues();
    ASSERT_EQ(keyframes.size(), 2u);
    EXPECT_LT(keyframes.front().value, 20.0f);
    EXPECT_GT(keyframes.back().value, 80.0f) << "the second keyframe did not take the new position";
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-motion.png"));

    // The frames of the monitor and the exports: the badge (a picture in
    // picture, half the frame's size) with its deep blue field in the left
    // half at its first keyframe, in the right half at its last, the
    // sequence below showing where it went from.
    {
        Recipebox::SyntheticMediaEngine engine(Dravo::GetActiveSequence());
        const auto frameAt = [&](qelmediatypes::TickTime clipTime) {
            Recipebox::Picture frame;
            engine.RenderFrame(placed->GetStart() + clipTime, 320, 180, frame);
            return frame;
        };
        // The badge's blue in the frame's left and right halves, in pixels.
        const auto badgeHalves = [](const Recipebox::Picture& p) {
            std::pair<int, int> halves{0, 0};
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    const std::uint8_t* c = &p.pixels[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 3];
                    if (std::abs(c[0] - 20) < 12 && std::abs(c[1] - 40) < 12 && std::abs(c[2] - 110) < 12)
                        ++(2 * x < p.width ? halves.first : halves.second);
                }
            return halves;
        };
        const auto first = badgeHalves(frameAt(keyframes.front().time));
        const auto last = badgeHalves(frameAt(keyframes.back().time));
        EXPECT_GT(first.first, 300);
        EXPECT_LT(first.second, 50);
        EXPECT_LT(last.first, 50);
        EXPECT_GT(last.second, 300);
    }

    // Preview, then "You're Done!".
    ClickNext(bench);
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Steps::kDone);

    // Undone, the keyframe goes back to where Add Keyframe put it.
    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_LT(positionX->GetKeyframeValues().back().value, 80.0f);
}

// The window a view lies in on the desktop.
Tuvex::ViewBase& TopLevel(Tuvex::ViewBase& view) {
    Tuvex::ViewBase* top = &view;
    while (top->GetParent()) top = top->GetParent();
    return *top;
}

// The step that asks for a graphic on the monitor takes any of the panel's:
// each, dropped there, is placed, chosen and moves the edit on; closed by
// the desktop there, clip options opens again.
TEST(ClipOptions, AnyGraphicDroppedAtTheAnimatedGraphicsDropStepMovesItOn) {
    namespace Steps = GE::Steps::AnimateGraphics;
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEAnimateGraphics));
    for (int i = 0; i < 5 && bench.GetCurrentStep() != Steps::kOpenGraphicsPanel; ++i) ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kOpenGraphicsPanel);
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr);
    Tuvex::ViewBase* monitor = bench.FindView(WSP::kMonitorViewID);
    Tuvex::ViewBase* picture = monitor ? FindNamed(*monitor, MonitorBay::kControl_Picture) : nullptr;
    ASSERT_NE(picture, nullptr);
    for (const char* graphic : {"Glass Panes", "Drifting Sky", "Star Badge"}) {
        SCOPED_TRACE(graphic);
        ASSERT_EQ(bench.GetCurrentStep(), Steps::kOpenGraphicsPanel);
        Tuvex::ViewBase* tile = FindNamed(*view, graphic);
        ASSERT_NE(tile, nullptr);
        Tuvex::Testing::PopupMenuScript::Push(MonitorBay::kCommand_PictureInPicture);
        DragTileTo(bench, *tile, CentreOf(*picture));
        bench.Settle();
        EXPECT_EQ(bench.GetCurrentStep(), Steps::kHighlightAppliedEffectsButton) << "the drop did not move the edit on";
        const auto placed = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
        ASSERT_TRUE(placed) << "the graphic is not chosen";
        EXPECT_GT(placed->GetTrackIndex(), 0) << "the graphic is not over the picture";
        ClickBack(bench);
    }
    // Closed by the desktop at the step, clip options opens again there, its
    // graphic lit: the step's way on.
    auto* window = dynamic_cast<Tuvex::OSWindow*>(&TopLevel(*view));
    ASSERT_NE(window, nullptr);
    window->RequestClose();
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Steps::kOpenGraphicsPanel);
    view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "clip options did not open again";
    Tuvex::ViewBase* badge = FindNamed(*view, "Star Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsVisible() && badge->IsPaintHighlight());
    bench.EndGuidedEdit();
}

// A point over 'Video 2' in the expert timeline, above the first clip of
// 'Video 1', in screen coordinates (empty when the timeline shows no such row).
std::optional<Tuvex::Point> OverVideo2(Bench& bench) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    const Tuvex::Rect clip = VideoClip(bench, 0);
    if (!timeline || clip.IsEmpty()) return std::nullopt;
    for (const auto& row : timeline->GetLayout().Rows()) {
        if (!row.video || row.index != 1) continue;
        Tuvex::Rect r = row.rect;
        timeline->ClientToScreen(r);
        return Tuvex::Point(clip.x + clip.width / 2, r.y + r.height / 2);
    }
    return std::nullopt;
}

// The first clip of 'Video 2' and what its title shows (empty when none).
struct ShownTitle {
    BE::Ref<BE::ITrackItem> item;
    BE::Ref<BE::ITitleText> text;
};
ShownTitle TitleOnVideo2() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    const auto track = group ? group->GetTrack(1) : BE::Ref<BE::IClipTrack>();
    if (!track) return {};
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
        if (!item || item->GetType() != BE::kTrackItemType_Clip) continue;
        const BE::Ref<BE::IClipTrackItem> clip{item};
        const auto master = clip->GetChildClip()->GetMasterClip();
        const BE::Ref<> source = master->GetMedia(0)->GetSource();
        return {item, BE::Ref<BE::ITitleText>{source}};
    }
    return {};
}

std::u16string NoteOf(ClipOptionsBay::ClipOptionsView& view) {
    auto* note = dynamic_cast<Tuvex::Static*>(FindNamed(view, ClipOptionsBay::kControl_TitlesNote));
    return note ? note->GetString() : u"(no note)";
}

// A template dragged from Titles & Text (under the category the steps name)
// onto 'Video 2' is a title there; a style clicked with it selected restyles
// it, its text kept; each is one undo step, and undo puts the template's look
// back. A style with no title selected says so and changes nothing.
TEST(ClipOptionsTitles, ATemplateDroppedIsATitleAndAStyleRestylesTheSelectedTitle) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = OpenInExpert(bench);
    ASSERT_NE(view, nullptr);
    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_Titles)));
    ASSERT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTitles);
    Tuvex::ViewBase* tile = FindNamed(*view, ClipOptionsBay::kTitleTemplateForSteps);
    Tuvex::ViewBase* gold = FindNamed(*view, "Gold");
    ASSERT_TRUE(tile && gold);
    ASSERT_TRUE(tile->IsVisible() && gold->IsVisible());
    // The templates' category, which the title steps name.
    Tuvex::ViewBase* category = FindNamed(*view, ClipOptionsBay::kTitleCategory);
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->IsVisible());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-titles.png"));

    // No title selected: the style says so.
    const auto start = bench.GetUndoHistory();
    bench.Click(CentreOf(*gold));
    EXPECT_EQ(NoteOf(*view), ClipOptionsBay::kNoteSelectTitle);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start.undoCount);

    const std::optional<Tuvex::Point> target = OverVideo2(bench);
    ASSERT_TRUE(target);
    DragTileTo(bench, *tile, *target);
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start.undoCount + 1);
    const ShownTitle dropped = TitleOnVideo2();
    ASSERT_TRUE(dropped.item && dropped.text) << bench.Describe();
    EXPECT_EQ(dropped.text->GetText(), u"Your Title Here");
    EXPECT_EQ(dropped.text->GetTextColor(), 0xFFFFFFFFu);

    // The title placed is selected, ready for a style.
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V2:0"});
    bench.Click(CentreOf(*gold));
    bench.Settle();
    const auto styled = bench.GetUndoHistory();
    EXPECT_EQ(styled.undoCount, start.undoCount + 2);
    EXPECT_EQ(styled.undoName, "Apply Title Style");
    const ShownTitle restyled = TitleOnVideo2();
    ASSERT_TRUE(restyled.text);
    EXPECT_EQ(restyled.item.get(), dropped.item.get()) << "the clip item was replaced, not restyled";
    EXPECT_EQ(restyled.text->GetText(), u"Your Title Here");
    EXPECT_EQ(restyled.text->GetTextColor(), 0xFFFFC83Cu);
    EXPECT_EQ(NoteOf(*view), u"");
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-title-styled.png"));

    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    const ShownTitle undone = TitleOnVideo2();
    ASSERT_TRUE(undone.text);
    EXPECT_EQ(undone.text->GetTextColor(), 0xFFFFFFFFu);
}

// Add titles: Titles & Text where step 1252 points; the template where 1253
// points, dropped on 'Video 2', moves the edit on; the style where 1255
// points restyles the selected title; Next on to "You're Done!".
TEST(ClipOptionsTitles, AddTitlesIsWalkedThroughTheTitlesPanel) {
    namespace AddTitle = GE::Steps::AddTitle;
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEAddTitle));
    for (int i = 0; i < 4 && bench.GetCurrentStep() != AddTitle::kHighlightTitleButton; ++i) ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), AddTitle::kHighlightTitleButton);
    bench.Settle();
    Tuvex::ViewBase* titles = BarButton(bench, ClipOptionsBay::kControl_Titles);
    ASSERT_NE(titles, nullptr);
    EXPECT_TRUE(titles->IsPaintHighlight());
    bench.Click(CentreOf(*titles));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), AddTitle::kOpenTitlePanel);
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "Titles & Text did not open clip options";
    Tuvex::ViewBase* tile = FindNamed(*view, ClipOptionsBay::kTitleTemplateForSteps);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->IsVisible());
    EXPECT_TRUE(tile->IsPaintHighlight());

    const std::optional<Tuvex::Point> target = OverVideo2(bench);
    ASSERT_TRUE(target);
    DragTileTo(bench, *tile, *target);
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), AddTitle::kDragDropTitle) << bench.Describe();
    ASSERT_TRUE(TitleOnVideo2().item);

    ClickNext(bench);
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), AddTitle::kApplyTitleStyle);
    Tuvex::ViewBase* style = FindNamed(*view, ClipOptionsBay::kTitleStyleForSteps);
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->IsVisible());
    EXPECT_TRUE(style->IsPaintHighlight());
    bench.Click(CentreOf(*style));
    bench.Settle();
    ASSERT_TRUE(TitleOnVideo2().text);
    EXPECT_EQ(TitleOnVideo2().text->GetTextColor(), 0xFFFFC83Cu);
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-1255.png"));

    for (int i = 0; i < 3; ++i) ClickNext(bench);
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), AddTitle::kDone);
    bench.EndGuidedEdit();
}

}  // namespace
