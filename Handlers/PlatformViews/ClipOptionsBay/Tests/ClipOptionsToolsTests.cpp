// The Tools panel inside the editor: each tool's button starts its tool as
// the action bar's Tools menu does, and the guided steps that point at
// Tools and at a tool are finished here.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "BE/IComponent.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "ClipOptionsBay/ToolsPanel.h"
#include "CoachMarks/ArrowOSWindow.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "NarrationBay/NarrationControls.h"
#include "Tesk/AudioInput.h"
#include "Tuvex/OSWindow.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/PlatformString.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;
using qelcore::utility::PlatformString;

Tuvex::ViewBase* Named(Tuvex::ViewBase& root, const char* name) { return GE::FindNamedControl(root, name); }

// Where the shown arrow's tip is on the screen (none while it does not show).
std::optional<Tuvex::Point> ShownArrowTip() {
    const auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow();
    if (!arrow || !arrow->IsArrowVisible() || !arrow->GetNode() || !arrow->GetNode()->UI_IsShown()) return std::nullopt;
    const Tuvex::Rect r = arrow->GetGlobalWindowRect();
    switch (arrow->GetDirection()) {
        case GE::kArrowUp: return Tuvex::Point(r.x + r.width / 2, r.y);
        case GE::kArrowDown: return Tuvex::Point(r.x + r.width / 2, r.y + r.height);
        case GE::kArrowLeft: return Tuvex::Point(r.x, r.y + r.height / 2);
        default: return Tuvex::Point(r.x + r.width, r.y + r.height / 2);
    }
}

// Where the guided marks want the arrow's tip for the control now.
Tuvex::Point WantedTip(Tuvex::ViewBase& control) {
    Tuvex::Rect screen = control.ClientRect();
    control.ClientToScreen(screen);
    return GE::GuidedArrowTip(screen, GE::CoachMarksManager::Instance()->GetArrowWindow()->GetDirection());
}

Tuvex::ViewBase& TopLevelOf(Tuvex::ViewBase& view) {
    Tuvex::ViewBase* top = &view;
    while (top->GetParent()) top = top->GetParent();
    return *top;
}

bool Shown(Bench& bench, const PlatformString& viewID) {
    Tuvex::ViewBase* view = bench.FindView(viewID);
    return view && view->IsVisible();
}

// The tool's button in clip options' Tools panel is on the screen and lit:
// the step that opens the tool again is there to be done.
void ExpectTheToolCanBeOpenedAgain(Bench& bench, const char* tool, const std::string& why) {
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << why;
    Tuvex::ViewBase* button = Named(*view, tool);
    ASSERT_NE(button, nullptr) << why;
    EXPECT_TRUE(button->IsVisible()) << why << ": " << tool << " is not on the screen";
    EXPECT_TRUE(button->IsPaintHighlight()) << why << ": " << tool << " is not lit";
}

// The ways a user closes a tool's window without its work: its own Cancel,
// and the desktop's close request (the window manager's close box, Alt+F4).
struct ToolCloser {
    const char* why;
    void (*close)(EditorBench::Bench& bench, Tuvex::ViewBase& tool);
};
constexpr ToolCloser kToolClosers[] = {
    {"Cancel", [](EditorBench::Bench& bench, Tuvex::ViewBase& tool) { bench.Click(CentreOf(*Named(tool, "Cancel"))); }},
    {"the desktop's close request",
     [](EditorBench::Bench& bench, Tuvex::ViewBase& tool) {
         auto* window = dynamic_cast<Tuvex::OSWindow*>(&TopLevelOf(tool));
         ASSERT_NE(window, nullptr);
         window->RequestClose();
         // The user's next click is no double click of the one before.
         bench.Advance(1000);  // not-an-id: a pause, in milliseconds
     }},
};

// Shake Reduction opens nothing: it steadies the selected clip, as one undo
// step, once.
TEST(ClipOptionsTools, EachToolsButtonStartsItsTool) {
    RegisterRealGuidedEditsFirst();
    struct Case {
        const char* tool;
        const PlatformString* view;
    };
    const Case cases[] = {
        {"Narration", &WSP::kAudioNarrationViewID},
        {"Time Remapping", &WSP::kTRViewID},
        {"Trimwise", &WSP::kMTViewID},
        {"Shake Reduction", nullptr},
    };
    ASSERT_EQ(std::size(cases), ClipOptionsBay::ToolEntries().size());
    for (const Case& c : cases) {
        Bench bench;
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        auto* view = OpenInExpert(bench);
        ASSERT_NE(view, nullptr);
        // The clip tools work on the selected clip.
        ASSERT_TRUE(bench.SelectItem(1, 0));
        bench.Click(CentreOf(*Named(*view, ClipOptionsBay::kControl_Tools)));
        ASSERT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTools);
        Tuvex::ViewBase* button = Named(*view, c.tool);
        ASSERT_NE(button, nullptr) << c.tool;
        ASSERT_TRUE(button->IsVisible()) << c.tool;
        if (!c.view) {
            const BE::Ref<BE::IComponentOwner> clip{BaySupport::SelectedVideoClip(Dravo::GetActiveSequence())};
            ASSERT_TRUE(clip);
            const auto effects = [&] { return clip->GetComponentChain()->GetEffectMatchNames(); };
            const auto before = effects();
            const auto undoBefore = bench.GetUndoHistory().undoCount;
            for (int press = 0; press < 2; ++press) {
                bench.Click(CentreOf(*button));
                bench.Settle();
            }
            auto steadied = before;
            steadied.push_back(u"Shake Reduction");
            EXPECT_EQ(effects(), steadied) << "not steadied once";
            EXPECT_EQ(bench.GetUndoHistory().undoCount, undoBefore + 1);
            EXPECT_EQ(bench.GetUndoHistory().undoName, "Shake Reduction");
            ASSERT_TRUE(Dravo::Undo());
            EXPECT_EQ(effects(), before);
            continue;
        }
        EXPECT_FALSE(Shown(bench, *c.view)) << c.tool;
        bench.Click(CentreOf(*button));
        bench.Settle();
        EXPECT_TRUE(Shown(bench, *c.view)) << c.tool;
    }
}

// The slow-motion and action-camera edits' tool steps: the tool's button
// is lit, and using it finishes the step and starts the tool.
TEST(ClipOptionsTools, TheToolStepsLightTheirToolAndEndWhenItStarts) {
    RegisterRealGuidedEditsFirst();
    struct Case {
        GE::Steps::StepID step;
        const char* tool;
        const PlatformString* view;
    };
    const Case cases[] = {
        {GE::Steps::SloMo::kHighlightTRButton, "Time Remapping", &WSP::kTRViewID},
        {GE::Steps::ActionCam::kHighlightFMButton, "Trimwise", &WSP::kMTViewID},
    };
    for (const Case& c : cases) {
        Bench bench;
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        auto* view = OpenInExpert(bench);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(bench.SelectItem(1, 0));
        const auto& map = WSP::ViewFactory::GetViewMap();
        const auto found = map.find(WSP::kClipOptionsViewID);
        ASSERT_NE(found, map.end());
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        found->second->SetCoachMarksState(c.step);
        EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTools) << c.step;
        Tuvex::ViewBase* button = Named(*view, c.tool);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsPaintHighlight()) << c.step;
        bench.Click(CentreOf(*button));
        bench.Settle();
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 1u) << c.step;
        EXPECT_TRUE(Shown(bench, *c.view)) << c.step;
        found->second->EndCoachMarksState();
    }
}

// The narration edit from its first step: Tools, then Narration, which
// opens the narration panel with Record lit; the desktop closing the panel
// there takes the edit back to Narration.
TEST(ClipOptionsTools, TheNarrationEditGoesThroughToolsToRecord) {
    namespace Steps = GE::Steps::AddNarration;
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    Tesk::Testing::SetAudioInputSourceNames({u"Microphone"});
    // From another workspace the edit opens Expert and starts at the Tools step.
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEAddNarration));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightToolButton);
    Tuvex::ViewBase* tools = BarButton(bench, ClipOptionsBay::kControl_Tools);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->IsPaintHighlight());

    bench.Click(CentreOf(*tools));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightNarrationButton);
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "Tools did not open clip options";
    Tuvex::ViewBase* narration = Named(*view, "Narration");
    ASSERT_NE(narration, nullptr);
    EXPECT_TRUE(narration->IsPaintHighlight());
    EXPECT_FALSE(Shown(bench, WSP::kAudioNarrationViewID));

    bench.Click(CentreOf(*narration));
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Steps::kStartRecording);
    ASSERT_TRUE(Shown(bench, WSP::kAudioNarrationViewID));
    Tuvex::ViewBase* record = Named(*bench.FindView(WSP::kAudioNarrationViewID), NarrationBay::kControl_Record);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsPaintHighlight());

    // Closed by the desktop at Record, the panel goes and the edit is back
    // at Tools' Narration, which opens it again at Record.
    {
        const std::string why = "the desktop's close request at Record";
        kToolClosers[1].close(bench, *bench.FindView(WSP::kAudioNarrationViewID));
        bench.Settle();
        EXPECT_FALSE(Shown(bench, WSP::kAudioNarrationViewID)) << why;
        ASSERT_EQ(bench.GetCurrentStep(), Steps::kHighlightNarrationButton) << why;
        ASSERT_NO_FATAL_FAILURE(ExpectTheToolCanBeOpenedAgain(bench, "Narration", why));
        bench.Click(CentreOf(*Named(*ClipOptions(bench), "Narration")));
        bench.Settle();
        ASSERT_EQ(bench.GetCurrentStep(), Steps::kStartRecording) << why;
        ASSERT_TRUE(Shown(bench, WSP::kAudioNarrationViewID)) << why;
        record = Named(*bench.FindView(WSP::kAudioNarrationViewID), NarrationBay::kControl_Record);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->IsPaintHighlight()) << why;
    }
    bench.EndGuidedEdit();
    Tesk::Testing::ResetAudioInput();
}

// The slow-motion and action-camera edits from their first step: the clip
// chosen, Tools, then the tool's button, which opens the tool after the
// step that points into it has begun; the tool takes that step up and lights
// its control (the tools' controls by the names they show).
TEST(ClipOptionsTools, TheToolEditsGoThroughToolsToTheToolsFirstControl) {
    struct Case {
        std::int32_t edit;
        GE::Steps::StepID toolsStep, toolStep, inToolStep;
        const char* tool;
        const PlatformString* view;
        const char* control;
        const char* arrowPicture;  // the arrow's picture for the control's side
    };
    namespace SloMo = GE::Steps::SloMo;
    namespace Cam = GE::Steps::ActionCam;
    const Case cases[] = {
        {GE::kCmdGETimeRemapping, SloMo::kHighlightToolsButton, SloMo::kHighlightTRButton, SloMo::kCreateTZButton,
         "Time Remapping", &WSP::kTRViewID, "playhead", "E_DownArrow.png"},
        {GE::kCmdGEActionCam, Cam::kHighlightToolsButton, Cam::kHighlightFMButton, Cam::kMarkZodazEvors, "Trimwise",
         &WSP::kMTViewID, "best scenes", "E_LeftArrow.png"},
    };
    for (const Case& c : cases) {
        Bench bench(RealGuidedEdits());
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        auto* view = OpenInExpert(bench);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(bench.StartGuidedEdit(c.edit)) << c.tool;
        bench.Settle();
        bench.Next();
        bench.Settle();
        ASSERT_TRUE(bench.SelectItem(1, 0));
        bench.Settle();
        ASSERT_EQ(bench.GetCurrentStep(), c.toolsStep) << c.tool;
        bench.Click(CentreOf(*Named(*view, ClipOptionsBay::kControl_Tools)));
        bench.Settle();
        ASSERT_EQ(bench.GetCurrentStep(), c.toolStep) << c.tool;
        Tuvex::ViewBase* button = Named(*view, c.tool);
        ASSERT_NE(button, nullptr);
        bench.Click(CentreOf(*button));
        bench.Settle();
        ASSERT_EQ(bench.GetCurrentStep(), c.inToolStep) << c.tool;
        ASSERT_TRUE(Shown(bench, *c.view)) << c.tool;
        Tuvex::ViewBase* control = Named(*bench.FindView(*c.view), c.control);
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_TRUE(control->IsPaintHighlight()) << c.tool << ": the tool did not light " << c.control;
        // The arrow points at the control once the tool's window shows, and
        // follows it when the window moves.
        bench.Advance(100);  // not-an-id: a pulse of the arrow, in milliseconds
        std::optional<Tuvex::Point> tip = ShownArrowTip();
        ASSERT_TRUE(tip) << c.tool << ": no arrow at " << c.control;
        EXPECT_EQ(*tip, WantedTip(*control)) << c.tool;
        EXPECT_EQ(GE::CoachMarksManager::Instance()->GetArrowWindow()->GetNode()->GetImageName().str(),
                  c.arrowPicture)
            << c.tool << ": the arrow points the way of the step before";
        Tuvex::ViewBase& window = TopLevelOf(*control);
        Tuvex::Rect moved = window.GetBounds();
        moved.x += 37;
        moved.y -= 23;
        window.SetBounds(moved);
        bench.Advance(100);  // not-an-id: a pulse of the arrow, in milliseconds
        tip = ShownArrowTip();
        ASSERT_TRUE(tip) << c.tool << ": the arrow went when the tool moved";
        EXPECT_EQ(*tip, WantedTip(*control)) << c.tool << ": the arrow did not follow the tool";
        // Hidden, the tool takes the arrow with it.
        window.Show(false);
        bench.Advance(100);  // not-an-id: a pulse of the arrow, in milliseconds
        EXPECT_FALSE(ShownArrowTip()) << c.tool << ": the arrow stayed when the tool was hidden";
        bench.EndGuidedEdit();
    }
}

}  // namespace

namespace {

namespace SloMo = GE::Steps::SloMo;
namespace Cam = GE::Steps::ActionCam;

// A guided edit walked into its tool: the clip chosen, Tools, the tool's
// button. Null unless the tool shows at the edit's first step inside it.
Tuvex::ViewBase* WalkIntoTheTool(Bench& bench, std::int32_t edit, const char* tool, const PlatformString& toolView) {
    auto* view = OpenInExpert(bench);
    if (!view || !bench.StartGuidedEdit(edit)) return nullptr;
    bench.Settle();
    bench.Next();
    if (!bench.SelectItem(1, 0)) return nullptr;
    bench.Settle();
    bench.Click(CentreOf(*Named(*view, ClipOptionsBay::kControl_Tools)));
    bench.Settle();
    Tuvex::ViewBase* button = Named(*view, tool);
    if (!button) return nullptr;
    bench.Click(CentreOf(*button));
    bench.Settle();
    return Shown(bench, toolView) ? bench.FindView(toolView) : nullptr;
}

// What the user does at a slow-motion step inside the tool to finish it
// (at the speed step, the speed of the name).
void DoTheSlowMotionStep(Bench& bench, Tuvex::ViewBase& tool, GE::Steps::StepID step, const char* speed = "2x") {
    if (step == SloMo::kCreateTZButton) {
        Tuvex::ViewBase& strip = *Named(tool, "clip");
        Tuvex::Point p(strip.ClientRect().width / 3, strip.ClientRect().height / 2);
        strip.ClientToScreen(p);
        bench.Click(p);
    } else if (step == SloMo::kCreateTZ2Button) {
        bench.Click(CentreOf(*Named(tool, "Add TimeZone")));
    } else if (step == SloMo::kEditTZ) {
        Tuvex::ViewBase& zone = *Named(tool, "zone handles");
        Tuvex::Point h(zone.ClientRect().width - 1, zone.ClientRect().height / 2);
        zone.ClientToScreen(h);
        bench.Drag(h, {h.x + 25, h.y});
    } else if (step == SloMo::kChangeTZSpeed) {
        bench.Click(CentreOf(*Named(tool, speed)));
    }
    bench.Settle();
}

// From the tool's first step to the step given, the user finishing each.
void WalkTheSlowMotionToolTo(Bench& bench, Tuvex::ViewBase& tool, GE::Steps::StepID to) {
    for (GE::Steps::StepID step = SloMo::kCreateTZButton; step < to; ++step) {
        ASSERT_EQ(bench.GetCurrentStep(), step);
        DoTheSlowMotionStep(bench, tool, step);
    }
    ASSERT_EQ(bench.GetCurrentStep(), to);
}

}  // namespace

// Slow motion inside the tool: Cancel, or the desktop's close request, at any
// of its steps goes back to the Tools panel's Time Remapping, lit, which opens the tool at its first step
// again; any play speed the tool offers finishes the speed step; Next (the
// last step's tick) works as Done: the zone is applied and the edit ends.
TEST(ClipOptionsTools, NoChoiceInsideTimeRemappingStrandsTheSlowMotionEdit) {
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const std::string before = bench.Describe();
    Tuvex::ViewBase* tool = WalkIntoTheTool(bench, GE::kCmdGETimeRemapping, "Time Remapping", WSP::kTRViewID);
    ASSERT_NE(tool, nullptr);
    const auto reopen = [&](const std::string& why) {
        ASSERT_NO_FATAL_FAILURE(ExpectTheToolCanBeOpenedAgain(bench, "Time Remapping", why));
        bench.Click(CentreOf(*Named(*ClipOptions(bench), "Time Remapping")));
        bench.Settle();
        ASSERT_EQ(bench.GetCurrentStep(), SloMo::kCreateTZButton) << why << ": Time Remapping did not go on";
        ASSERT_TRUE(Shown(bench, WSP::kTRViewID)) << why;
        EXPECT_TRUE(Named(*tool, "playhead")->IsPaintHighlight()) << why;
    };
    for (const ToolCloser& closer : kToolClosers)
        for (GE::Steps::StepID at = SloMo::kCreateTZButton; at <= SloMo::kDone; ++at) {
            ASSERT_NO_FATAL_FAILURE(WalkTheSlowMotionToolTo(bench, *tool, at));
            closer.close(bench, *tool);
            bench.Settle();
            const std::string why = std::string(closer.why) + " at " + std::to_string(at);
            EXPECT_FALSE(Shown(bench, WSP::kTRViewID)) << why;
            ASSERT_EQ(bench.GetCurrentStep(), SloMo::kHighlightTRButton) << why;
            ASSERT_NO_FATAL_FAILURE(reopen(why));
        }
    EXPECT_EQ(bench.Describe(), before) << "a cancelled tool changed the movie";

    for (const char* speed : {"Slow", "1/4x", "1/2x", "1x", "4x", "2x"}) {
        ASSERT_NO_FATAL_FAILURE(WalkTheSlowMotionToolTo(bench, *tool, SloMo::kChangeTZSpeed));
        DoTheSlowMotionStep(bench, *tool, SloMo::kChangeTZSpeed, speed);
        ASSERT_EQ(bench.GetCurrentStep(), SloMo::kDone) << speed << " did not finish the speed step";
        if (std::string(speed) == "2x") break;
        bench.Click(CentreOf(*Named(*tool, "Cancel")));
        bench.Settle();
        ASSERT_NO_FATAL_FAILURE(reopen(std::string("Cancel after ") + speed));
    }
    // The edit was started here without the workspace manager, which ends
    // it when asked: the ask is what the tick leads to.
    const auto undoBefore = bench.GetUndoHistory().undoCount;
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
    bench.Next();
    EXPECT_EQ(manager.Count<GE::GEWorkflowCompleteMessage>(), 1u) << "the last step's tick did not end the edit";
    EXPECT_FALSE(Shown(bench, WSP::kTRViewID));
    EXPECT_EQ(bench.GetUndoHistory().undoCount, undoBefore + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Time Remapping");
    bench.EndGuidedEdit();
}

// Action camera inside Trimwise: Cancel, or the desktop's close request, at
// any of its steps goes back to the Tools panel's Trimwise, lit; Export Merged before the step that asks for it
// goes on past the tool's steps all the same.
TEST(ClipOptionsTools, NoChoiceInsideTrimwiseStrandsTheActionCamEdit) {
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    Tuvex::ViewBase* tool = WalkIntoTheTool(bench, GE::kCmdGEActionCam, "Trimwise", WSP::kMTViewID);
    ASSERT_NE(tool, nullptr);
    for (const ToolCloser& closer : kToolClosers)
        for (GE::Steps::StepID at = Cam::kMarkZodazEvors; at <= Cam::kHighlightDoneButton; ++at) {
            for (GE::Steps::StepID step = Cam::kMarkZodazEvors; step < at; ++step) bench.Next();
            ASSERT_EQ(bench.GetCurrentStep(), at);
            closer.close(bench, *tool);
            bench.Settle();
            const std::string why = std::string(closer.why) + " at " + std::to_string(at);
            EXPECT_FALSE(Shown(bench, WSP::kMTViewID)) << why;
            ASSERT_EQ(bench.GetCurrentStep(), Cam::kHighlightFMButton) << why;
            ASSERT_NO_FATAL_FAILURE(ExpectTheToolCanBeOpenedAgain(bench, "Trimwise", why));
            bench.Click(CentreOf(*Named(*ClipOptions(bench), "Trimwise")));
            bench.Settle();
            ASSERT_EQ(bench.GetCurrentStep(), Cam::kMarkZodazEvors) << why << ": Trimwise did not go on";
            ASSERT_TRUE(Shown(bench, WSP::kMTViewID)) << why;
        }
    bench.Click(CentreOf(*Named(*tool, "Export Merged")));
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Cam::kHighlightEffectsButton) << "Export Merged while marking stranded the edit";
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Trim");
    bench.EndGuidedEdit();
}
