// The Adjust panel inside the whole editor: a thumbnail clicked changes the
// selected clip as one undo step and the monitor shows it; and the
// brightness-and-colour guided edit walked through the panel's sections to
// its end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "ClipOptionsBay/AdjustPanel.h"
#include "ClipOptionsBay/AdjustPanelControls.h"
#include "ClipOptionsBay/AdjustPanelSettings.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "Tuvex/Color.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;
namespace AdjustStep = GE::Steps::AdjustColorContrast;

Tuvex::ViewBase& Control(Tuvex::ViewBase& root, const char* name) {
    Tuvex::ViewBase* control = GE::FindNamedControl(root, name);
    EXPECT_NE(control, nullptr) << name;
    return control ? *control : root;
}

// The thumbnail of a section's row at a value (by its place in the row).
Tuvex::ViewBase& Thumbnail(Tuvex::ViewBase& view, const char* row, float value) {
    Tuvex::ViewBase& thumbnails = Control(view, row);
    const auto children = thumbnails.GetChildren();
    for (std::size_t i = 0; i < std::size(ClipOptionsBay::kAdjustThumbnailValues) && i < children.size(); ++i)
        if (ClipOptionsBay::kAdjustThumbnailValues[i] == value) return *children[i];
    ADD_FAILURE() << "no thumbnail " << value << " in " << row;
    return thumbnails;
}

// The brightness the Adjust panel set on the selected clip.
float SelectedBrightness() {
    const auto sequence = Dravo::GetActiveSequence();
    const BE::Ref<BE::ITrackItemGroup> selection{sequence ? sequence->GetCurrentSelection()
                                                          : BE::Ref<BE::ITrackItemSelection>()};
    const auto items = selection ? selection->GetAllItems() : std::vector<BE::Ref<BE::ITrackItem>>();
    for (const auto& setting : ClipOptionsBay::AdjustSettings())
        if (std::string_view(setting.name) == "Brightness" && !items.empty())
            return ClipOptionsBay::AdjustmentValue(items.front(), setting);
    return NAN;
}

int Luma(const Tuvex::Color& c) { return (299 * c.red + 587 * c.green + 114 * c.blue) / 1000; }

TEST(ClipOptionsAdjust, AThumbnailChangesTheSelectedClipAsOneUndoStepAndTheMonitorShowsIt) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = OpenInExpert(bench);
    ASSERT_NE(view, nullptr);
    bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_Adjust)));
    ASSERT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kAdjust);
    Tuvex::ViewBase& value = Control(*view, ClipOptionsBay::kControl_AdjustValue);
    ASSERT_TRUE(value.IsVisible());
    ASSERT_TRUE(Control(*view, ClipOptionsBay::kControl_LightingThumbnails).IsVisible());

    // Nothing selected: a thumbnail does nothing.
    const auto history = bench.GetUndoHistory();
    bench.Click(CentreOf(Thumbnail(*view, ClipOptionsBay::kControl_LightingThumbnails, 50)));
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount);

    ASSERT_TRUE(bench.SelectItem(1, 0));
    const Tuvex::Point monitor = bench.ScreenPoint(WSP::kMonitorViewID);
    const int plain = Luma(bench.PixelAt(monitor));
    bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_Adjust)));  // shows the selection's values
    bench.Click(CentreOf(Thumbnail(*view, ClipOptionsBay::kControl_LightingThumbnails, 50)));
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Adjust Brightness");
    EXPECT_EQ(SelectedBrightness(), 50);
    const int brighter = Luma(bench.PixelAt(monitor));
    EXPECT_GT(brighter, plain + 20) << "the monitor does not show the brighter clip";
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-adjust-brightness.png"));

    // The same thumbnail again changes nothing; the Contrast tab's is a step
    // of its own on the same effect.
    bench.Click(CentreOf(Thumbnail(*view, ClipOptionsBay::kControl_LightingThumbnails, 50)));
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    bench.Click(CentreOf(Control(*view, "Contrast")));
    bench.Click(CentreOf(Thumbnail(*view, ClipOptionsBay::kControl_LightingThumbnails, -25)));
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 2);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Adjust Contrast");

    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount);
    EXPECT_EQ(SelectedBrightness(), 0);
    EXPECT_LE(std::abs(Luma(bench.PixelAt(monitor)) - plain), 2) << "undone, the monitor shows the clip as it was";
}

// The settings the brightness-and-colour steps name beside the first tabs
// (Lighting's Exposure; Color's Hue, Lightness and Vibrance, and its Auto
// Color button): each a step of its own that the monitor shows.
TEST(ClipOptionsAdjust, TheSettingsTheStepsNameChangeThePicture) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = OpenInExpert(bench);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(bench.SelectItem(1, 0));
    bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_Adjust)));
    const Tuvex::Point monitor = bench.ScreenPoint(WSP::kMonitorViewID);
    const struct {
        const char* section;
        const char* thumbnails;
        const char* tab;  // or the button that sets it
        float value;
        const char* undoName;
    } steps[] = {
        {ClipOptionsBay::kControl_AdjustLighting, ClipOptionsBay::kControl_LightingThumbnails, "Exposure", 50,
         "Adjust Exposure"},
        {ClipOptionsBay::kControl_AdjustColor, ClipOptionsBay::kControl_ColorThumbnails, "Hue", 50, "Adjust Hue"},
        {ClipOptionsBay::kControl_AdjustColor, ClipOptionsBay::kControl_ColorThumbnails, "Lightness", -50,
         "Adjust Lightness"},
        {ClipOptionsBay::kControl_AdjustColor, ClipOptionsBay::kControl_ColorThumbnails, "Vibrance", -50,
         "Adjust Vibrance"},
        {ClipOptionsBay::kControl_AdjustColor, nullptr, ClipOptionsBay::kControl_AutoColor, 0, "Auto Color"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tab);
        bench.Click(CentreOf(Control(*view, step.section)));
        const Tuvex::Color before = bench.PixelAt(monitor);
        const auto history = bench.GetUndoHistory();
        // In the panel: the Effects list has a "Vibrance" of its own.
        Tuvex::ViewBase& tab = Control(Control(*view, "AdjustPanel"), step.tab);
        ASSERT_TRUE(tab.IsVisible());
        bench.Click(CentreOf(tab));
        if (step.thumbnails) bench.Click(CentreOf(Thumbnail(*view, step.thumbnails, step.value)));
        EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
        EXPECT_EQ(bench.GetUndoHistory().undoName, step.undoName);
        const Tuvex::Color after = bench.PixelAt(monitor);
        EXPECT_GT(std::abs(after.red - before.red) + std::abs(after.green - before.green) +
                      std::abs(after.blue - before.blue),
                  12)
            << "the monitor does not show it";
    }
    // Auto Color is on the clip once.
    const auto history = bench.GetUndoHistory();
    bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_AutoColor)));
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount);
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-adjust-colour.png"));
}

// Steps 1053 to 1057: Adjust on the action bar, then in the panel
// Lighting, a brightness thumbnail, Color, a saturation thumbnail; each lit
// where it points, on to "You're Done!".
TEST(ClipOptionsAdjust, TheBrightnessAndColourGuidedEditIsFinishedInThePanel) {
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEAdjustColorContrast));
    for (int i = 0; i < 4 && bench.GetCurrentStep() != AdjustStep::kSelectClip; ++i) ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), AdjustStep::kSelectClip);
    ASSERT_TRUE(bench.SelectItem(1, 0));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), AdjustStep::kHighlightAdjust);
    // Adjust on the action bar opens the panel.
    Tuvex::ViewBase* adjust = BarButton(bench, ClipOptionsBay::kControl_Adjust);
    ASSERT_NE(adjust, nullptr);
    EXPECT_TRUE(adjust->IsPaintHighlight());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-adjust-1053.png"));
    bench.Click(CentreOf(*adjust));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), AdjustStep::kHighlightLighting);
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "Adjust did not open clip options";
    const auto history = bench.GetUndoHistory();

    const struct {
        const char* control;
        const char* lit;
        GE::Steps::StepID next;
        float value;  // a thumbnail of the row, or a button (NaN)
    } steps[] = {
        {ClipOptionsBay::kControl_AdjustLighting, ClipOptionsBay::kControl_AdjustLighting, AdjustStep::kTweakLighting,
         NAN},
        {ClipOptionsBay::kControl_LightingThumbnails, ClipOptionsBay::kControl_LightingThumbnails,
         AdjustStep::kHighlightColor, 25},
        {ClipOptionsBay::kControl_AdjustColor, ClipOptionsBay::kControl_AdjustColor, AdjustStep::kTweakColor, NAN},
        {ClipOptionsBay::kControl_ColorThumbnails, ClipOptionsBay::kControl_ColorThumbnails, AdjustStep::kDone, -50},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.control);
        Tuvex::ViewBase& lit = Control(*view, step.lit);
        EXPECT_TRUE(lit.IsVisible());
        EXPECT_TRUE(lit.IsPaintHighlight()) << "the step's control is not lit";
        EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-adjust-" +
                                        std::to_string(bench.GetCurrentStep()) + ".png"));
        bench.Click(CentreOf(std::isnan(step.value) ? lit : Thumbnail(*view, step.control, step.value)));
        bench.Settle();
        ASSERT_EQ(bench.GetCurrentStep(), step.next);
    }
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 2) << "one step per thumbnail";
    EXPECT_EQ(SelectedBrightness(), 25);
    bench.EndGuidedEdit();
}

}  // namespace
