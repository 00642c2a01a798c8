// The social post on the editor's own views, from Titles & Text on: the
// template dropped on the monitor opens the titler at its steps, and however
// the titler closes there (Done, Escape, the desktop's close request) the
// edit is left where the user can go on.
#include <gtest/gtest.h>

#include <string>

#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/TitlesPanel.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoWindow.h"
#include "EditorBench/EditorBench.h"
#include "KitPanel/BackgroundKitPanel.h"
#include "MonitorBay/MonitorControls.h"
#include "TitlerBay/TitlerControls.h"
#include "TitlerBay/TitlerView.h"
#include "Tuvex/CategorySelector.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Workspace/WorkspaceIDs.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;
namespace Post = GE::Steps::SocialPostable;

Tuvex::ViewBase* PostControl(Tuvex::ViewBase& root, const char* name) { return GE::FindNamedControl(root, name); }

TitlerBay::TitlerView* PostTitler(Bench& bench) {
    bench.Settle();
    return dynamic_cast<TitlerBay::TitlerView*>(bench.FindView(WSP::kRichTitleMainViewID));
}

bool PostNextIsOn() {
    const auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
    return info && info->GetContentView().GetNextButton().IsEnabled();
}

// The social post in Expert walked to its first step in the titler: Titles &
// Text, then the template dropped on the monitor's picture.
void WalkToTheTitler(Bench& bench, const char* titleTemplate) {
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGESocialPostable));
    for (int i = 0; i < 4 && bench.GetCurrentStep() != Post::kHighlightTitleButton; ++i) ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Post::kHighlightTitleButton);
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr);
    bench.Click(CentreOf(*PostControl(*view, ClipOptionsBay::kControl_Titles)));
    ASSERT_EQ(bench.GetCurrentStep(), Post::kOpenTitlePanel);
    Tuvex::ViewBase* tile = PostControl(*view, titleTemplate);
    Tuvex::ViewBase* monitor = bench.FindView(WSP::kMonitorViewID);
    Tuvex::ViewBase* picture = monitor ? PostControl(*monitor, MonitorBay::kControl_Picture) : nullptr;
    ASSERT_TRUE(tile && picture);
    DragTileTo(bench, *tile, CentreOf(*picture));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Post::kDragDropTitle) << bench.Describe();
    ASSERT_NE(PostTitler(bench), nullptr) << "the title's step did not open the titler";
}

// The ways a user closes the titler.
struct TitlerCloser {
    const char* why;
    void (*close)(Bench& bench, TitlerBay::TitlerView& titler);
};
constexpr TitlerCloser kTitlerClosers[] = {
    {"Done", [](Bench& bench, TitlerBay::TitlerView& titler) {
         bench.Click(CentreOf(*PostControl(titler, TitlerBay::kControl_Done)));
     }},
    {"Escape",
     [](Bench& bench, TitlerBay::TitlerView& titler) {
         // The keyboard is the titler's as it opens (its text field's).
         (void)titler;
         bench.Key(Tuvex::VK::kEscape);
     }},
    {"the desktop's close request",
     [](Bench& bench, TitlerBay::TitlerView& titler) {
         Tuvex::ViewBase* top = &titler;
         while (top->GetParent()) top = top->GetParent();
         auto* window = dynamic_cast<Tuvex::OSWindow*>(top);
         ASSERT_NE(window, nullptr);
         window->RequestClose();
     }},
};

// The titler closed at a step that waits for it before its work is done:
// the edit is back at the template's step, whose Next (on, the step having
// been passed) opens the titler again at its first step with its arrow.
void ExpectTheTitlerCanBeOpenedAgain(Bench& bench, const std::string& why) {
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Post::kOpenTitlePanel) << why;
    EXPECT_EQ(PostTitler(bench), nullptr) << why << ": the titler still shows";
    EXPECT_TRUE(PostNextIsOn()) << why << ": Next is off at the template's step";
    ClickNext(bench);
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Post::kDragDropTitle) << why << ": Next did not go on";
    TitlerBay::TitlerView* titler = PostTitler(bench);
    ASSERT_NE(titler, nullptr) << why << ": the titler did not open again";
    EXPECT_EQ(titler->GetGuidedMarks().Marks().GetLit(), TitlerBay::kControl_TitleArt) << why;
}

TEST(SocialPost, ClosingTheTitlerAtItsStepsNeverStrandsTheEdit) {
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    // A template with a background of its own, which the edit asks to make
    // transparent.
    ASSERT_NO_FATAL_FAILURE(WalkToTheTitler(bench, "Banner"));
    // The titler's first step: the highlighted area not clicked yet.
    for (const TitlerCloser& closer : kTitlerClosers) {
        const std::string why = std::string(closer.why) + " at the highlighted area's step";
        closer.close(bench, *PostTitler(bench));
        bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
        ASSERT_NO_FATAL_FAILURE(ExpectTheTitlerCanBeOpenedAgain(bench, why));
    }
    // The background's step before Transparent is picked.
    const auto backgroundTool = [&](TitlerBay::TitlerView& titler) {
        auto* tool =
            dynamic_cast<KitPanel::BackgroundKitPanel*>(titler.GetTools().Panel(TitlerBay::Tool::kBackground));
        EXPECT_TRUE(tool && tool->GetPresetSelector());
        return tool;
    };
    for (const TitlerCloser& closer : kTitlerClosers) {
        const std::string why = std::string(closer.why) + " at the background's step";
        TitlerBay::TitlerView* titler = PostTitler(bench);
        ASSERT_NE(titler, nullptr) << why;
        bench.Click(CentreOf(titler->GetCanvas()));
        ASSERT_EQ(bench.GetCurrentStep(), Post::kSelectTransparentBackground) << why;
        ASSERT_FALSE(PostNextIsOn()) << why;
        closer.close(bench, *titler);
        bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
        ASSERT_NO_FATAL_FAILURE(ExpectTheTitlerCanBeOpenedAgain(bench, why));
    }
    // Transparent picked, the background's step is done: closing the titler
    // leaves it with Next on, and the text's step (Next on too) opens the
    // titler again; closed there, the edit stays with Next on.
    TitlerBay::TitlerView* titler = PostTitler(bench);
    bench.Click(CentreOf(titler->GetCanvas()));
    ASSERT_TRUE(backgroundTool(*titler)->GetPresetSelector()->PickCategory(0));
    bench.Settle();
    ASSERT_TRUE(PostNextIsOn());
    kTitlerClosers[0].close(bench, *titler);
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Post::kSelectTransparentBackground);
    EXPECT_TRUE(PostNextIsOn());
    ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Post::kCustomizeText);
    ASSERT_NE(PostTitler(bench), nullptr);
    kTitlerClosers[2].close(bench, *PostTitler(bench));
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Post::kCustomizeText);
    EXPECT_EQ(PostTitler(bench), nullptr);
    EXPECT_TRUE(PostNextIsOn());
    ClickNext(bench);
    EXPECT_EQ(bench.GetCurrentStep(), Post::kResizeTitle);
    bench.EndGuidedEdit();
}

}  // namespace
