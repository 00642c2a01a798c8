// The background panel: its preset menu (and what a guided edit leaves of
// it), the rows of each kind of background, the opacity slider, the two
// buttons and the two guided-edit steps.
#include <gtest/gtest.h>

#include <iostream>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "KitPanel/BackgroundKitPanel.h"
#include "KitPanelTestSupport.h"
#include "BE/BinTree.h"
#include "Tesk/EffectFilterItems.h"
#include "Tesk/Resources.h"
#include "Varn/Testing/ModuleMakers.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/CategorySelector.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Static.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/ThemeButton.h"
#include "qelcore/messaging/Messaging.h"

namespace kitpanel_test {
namespace {

using KitPanel::BackgroundKitPanel;
using qelcore::classref::MakeRef;
using Tuvex::Rect;

// The panel's own station: the slider test sends its messages here, and another test checks that
// the station is gone once the window is destroyed.
const qelcore::utility::ImmutableString kStation("tool.backgroundKitPanel");

// The presets of the tests' background back end, by index, with the kind
// of background each gives.
struct PresetRow {
    const char16_t* name;
    Dravo::BackgroundToolBEPresetType type;
    float opacity;
};
// The order matters, because the constants below are indices into this table and a menu entry's id
// is its index + 1. The fifth row has the type and opacity of the second and differs in name by
// its trailing space alone.
const PresetRow kPresets[] = {
    {u"Color Matte", Dravo::kBackgroundToolBEPresetType_ColorMatte, 80.0f},
    {u"Freeze Frame", Dravo::kBackgroundToolBEPresetType_FreezeFrame, 100.0f},
    {u"Transparent", Dravo::kBackgroundToolBEPresetType_Transparent, 0.0f},
    {u"Video", Dravo::kBackgroundToolBEPresetType_Video, 65.0f},
    {u"Freeze Frame ", Dravo::kBackgroundToolBEPresetType_FreezeFrame, 100.0f},
};
constexpr int kColorMatte = 0, kFreezeFrame = 1, kTransparent = 2, kVideo = 3;

// Gives each test a fresh background back end holding the presets above. A test opens the panel
// itself, after adjusting the back end or starting a guided edit. The panel pointer is a typed
// view of the object that panelRef keeps alive.
class BackgroundPanelTest : public KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        backEnd = MakeBackEnd(Dravo::kBackgroundToolBEClassID);
        auto& state = State(backEnd);
        // The three lists run in parallel: one index stands for the same preset in each of them.
        for (const auto& row : kPresets) {
            state.presets.emplace_back(Dravo::Testing::MakeToolBEPreset(row.name));
            state.presetTypes.push_back(row.type);
            state.presetOpacities.push_back(row.opacity);
        }
        // The starting state agrees with row 0 of the table, including its opacity of 80.
        state.currentIndex = kColorMatte;
        state.opacity = 80.0f;
    }
    void TearDown() override {
        if (panel) {
            // Many tests destroy the window themselves, so it may already be gone by now. The
            // panel is released before the base class's TearDown runs.
            if (panel->IsCreated()) panel->Destroy();
            panel->Uninitialize();
            panelRef.Reset();
            panel = nullptr;
        }
        KitPanelTest::TearDown();
    }

    // The titler's order: initialise, then create the window at 400 x 500.
    BackgroundKitPanel& Open(int current) {
        // Set before the panel is made, because the panel takes its first selection from the back
        // end.
        State(backEnd).currentIndex = current;
        // The temporary from MakeRef lives until the end of this statement, long enough for
        // panelRef to take its own reference. Opening again replaces the previous panel, which is
        // why the loops below destroy and uninitialise each one first.
        panelRef = InterfaceRef<KitPanel::IKitPanel>(MakeRef<BackgroundKitPanel>().get());
        panel = static_cast<BackgroundKitPanel*>(panelRef.get());
        EXPECT_TRUE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("tool.background")));
        CreatePanelWindow(*panel, host, Rect(0, 0, 400, 500));
        return *panel;
    }

    Tuvex::CategorySelector& Selector() { return *panel->GetPresetSelector(); }
    std::vector<bool> EnabledEntries() {
        std::vector<bool> enabled;
        for (const auto& c : Selector().GetCategories()) enabled.push_back(c.enabled);
        return enabled;
    }
    // Starts from the middle of the view in its own coordinates and converts that to the screen,
    // where the event driver clicks.
    Tuvex::Point ScreenCentre(Tuvex::ViewBase& view) {
        Tuvex::Point p(view.GetBounds().width / 2, view.GetBounds().height / 2);
        view.ClientToScreen(p);
        return p;
    }
    // Also false when there is no info window, that is, when no guided edit runs.
    bool NextEnabled() {
        auto info = manager->GetInfoWindow();
        return info && info->GetContentView().GetNextButton().IsEnabled();
    }
    // Turns Next off, so that finding it on later shows the panel did it. Needs a running guided
    // edit, as the info window is used directly.
    void DisableNext() { manager->GetInfoWindow()->SetNextButtonState(false, true); }

    InterfaceRef<Dravo::IToolBE> backEnd;
    InterfaceRef<KitPanel::IKitPanel> panelRef;
    BackgroundKitPanel* panel = nullptr;
};

TEST_F(BackgroundPanelTest, PresetMenuListsEveryPresetAndSelectsTheCurrentOne) {
    Open(kFreezeFrame);
    const auto& categories = Selector().GetCategories();
    ASSERT_EQ(categories.size(), std::size(kPresets));
    for (std::size_t i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(categories[i].entryID, int(i + 1));
        EXPECT_EQ(categories[i].name, kPresets[i].name);
    }
    EXPECT_EQ(EnabledEntries(), std::vector<bool>(std::size(kPresets), true));
    EXPECT_EQ(Selector().GetSelectedIndex(), kFreezeFrame);
    EXPECT_EQ(panel->GetSelectedPresetIndex(), kFreezeFrame);
    // The selector spans the window less a margin on both sides: 400 - 56 = 344 at scale 1, and
    // 400 - 84 = 316 at scale 1.5.
    EXPECT_EQ(Selector().GetBounds().width, 400 - 2 * int(28 * Tuvex::GetViewScaleFactor()));
}

TEST_F(BackgroundPanelTest, AGuidedEditLeavesOnlyThePresetItWaitsFor) {
    // The exact localised name: "Freeze Frame " (trailing space) is another preset.
    const std::vector<bool> freezeOnly{false, true, false, false, false};
    // The Transparent entry is at index 2, so it alone is true here.
    const std::vector<bool> transparentOnly{false, false, true, false, false};
    const std::vector<bool> all(std::size(kPresets), true);
    // The first six steps leave a single preset open, three for each guided edit. The last two
    // belong to the same guided edits but restrict nothing, which shows that the step decides and
    // not just the running edit.
    const struct {
        std::uint32_t step;
        std::vector<bool> enabled;
    } cases[] = {{GE::Steps::MTFreezeFrame::kOpenTitlePanel, freezeOnly},
                 {GE::Steps::MTFreezeFrame::kDragDropTitle, freezeOnly},
                 {GE::Steps::MTFreezeFrame::kCustomizeText, freezeOnly},
                 {GE::Steps::SocialPostable::kDragDropTitle, transparentOnly},
                 {GE::Steps::SocialPostable::kCustomizeText, transparentOnly},
                 {GE::Steps::SocialPostable::kResizeTitle, transparentOnly},
                 {GE::Steps::MTFreezeFrame::kHighlightTitleButton, all},
                 {GE::Steps::SocialPostable::kTrimClipLeft, all}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // The guided edit starts before the panel opens, so the step is known when the menu is
        // built.
        StartGuidedEdit(c.step);
        Open(kColorMatte);
        EXPECT_EQ(EnabledEntries(), c.enabled);
        panel->Destroy();
        panel->Uninitialize();
        // Ends this guided edit so that the next case starts from none.
        manager->EndWorkflow();
    }
}

TEST_F(BackgroundPanelTest, ADisabledEntryCannotBePicked) {
    StartGuidedEdit(GE::Steps::MTFreezeFrame::kSelectFreezeFrame);
    Open(kColorMatte);
    panel->SetCoachMarksState(
        GE::Steps::MTFreezeFrame::kSelectFreezeFrame);  // the selector takes input during the step
    Tuvex::Testing::PopupMenuScript::Push(3);  // "Transparent", disabled at this step
    Tuvex::Testing::EventDriver::Click(ScreenCentre(Selector()));
    // One recorded menu proves that the click did open it, so the empty list of applies below
    // comes from the entry being disabled and not from a click that missed.
    ASSERT_EQ(Tuvex::Testing::PopupMenuScript::GetRecords().size(), 1u);
    EXPECT_TRUE(State(backEnd).applies.empty());
    EXPECT_EQ(Selector().GetSelectedIndex(), kColorMatte);
    Tuvex::Testing::PopupMenuScript::Push(2);  // "Freeze Frame"
    Tuvex::Testing::EventDriver::Click(ScreenCentre(Selector()) + Tuvex::Point(20, 0));  // no double click
    ASSERT_FALSE(State(backEnd).applies.empty());
    // Entry 2 in the menu is preset index 1, the one this step waits for, and applying it also
    // turns Next on.
    EXPECT_EQ(State(backEnd).applies.back(), std::make_pair(kFreezeFrame, false));
    EXPECT_TRUE(NextEnabled());
}

TEST_F(BackgroundPanelTest, AnAppliedPresetsEffectsAreReadByTheInstalledParser) {
    auto& state = State(backEnd);
    // The effects file name is joined to the folder of the reference path, which gives
    // /presets/Backgrounds/Video.prfpset, the path under which the tree is registered below.
    state.presets[kVideo] = InterfaceRef<>(
        Dravo::Testing::MakeToolBEPreset(u"Video", u"Video.prfpset", u"Video.prtl", u"/presets/Backgrounds/Video.xml"));
    const auto module = Varn::Testing::MakeFilterModule(u"Blur", u"Blur", BE::kMediaType_Video);
    // A root with a single filter item is the least the parser can find a module in.
    auto root = BE::TreeFactory::CreateTreeItem(u"root");
    root->AddChild(BE::TreeFactory::CreateTreeItem(u"blur", InterfaceRef<>(Tesk::EffectFilterItem::Create(module))));
    BE::Testing::SetPresetTree(u"/presets/Backgrounds/Video.prfpset", BE::TreeFactory::CreateTree(root));
    Open(kColorMatte);
    ASSERT_TRUE(Selector().PickCategory(kVideo));
    EXPECT_TRUE(state.lastParseResult);
    ASSERT_EQ(state.parsedModules.size(), 1u);
    // Compares the module itself and not its name: the parser has to hand on the very module that
    // the tree's item holds.
    EXPECT_TRUE(state.parsedModules[0] == module);
    // Takes the registered tree away again, so that later tests do not find it.
    BE::Testing::ResetPresetTrees();
}

TEST_F(BackgroundPanelTest, AUserPickAppliesThePresetAndShowsItsOpacity) {
    Open(kColorMatte);
    // A click lists the presets; the user picks the fourth entry.
    Tuvex::Testing::PopupMenuScript::Push(4);
    Tuvex::Testing::EventDriver::Click(ScreenCentre(Selector()));
    ASSERT_EQ(Tuvex::Testing::PopupMenuScript::GetRecords().size(), 1u);
    // Entry 4 of the menu is index 3. Its opacity of 65 differs from the starting 80, so the
    // slider check below shows that the value really moved.
    EXPECT_EQ(State(backEnd).applies.back(), std::make_pair(kVideo, false));
    EXPECT_EQ(panel->GetSelectedPresetIndex(), kVideo);
    EXPECT_EQ(panel->GetOpacitySlider()->GetValue(), 65.0f);
    EXPECT_TRUE(panel->GetOpacitySlider()->IsShown());
    EXPECT_FALSE(panel->GetColorSwatch().IsShown());
}

TEST_F(BackgroundPanelTest, ARefusedPresetPutsTheSelectorBack) {
    Open(kColorMatte);
    State(backEnd).refuseApply = true;
    // True here means that the entry could be picked. The refusal comes from the back end
    // afterwards, which is why the attempt is still recorded below.
    EXPECT_TRUE(Selector().PickCategory(kTransparent));
    EXPECT_EQ(State(backEnd).applies.back(), std::make_pair(kTransparent, false));
    // Everything the user sees goes back to the colour matte: the selection, the opacity of 80 and
    // the swatch.
    EXPECT_EQ(Selector().GetSelectedIndex(), kColorMatte);
    EXPECT_EQ(panel->GetSelectedPresetIndex(), kColorMatte);
    EXPECT_EQ(panel->GetOpacitySlider()->GetValue(), 80.0f);
    EXPECT_TRUE(panel->GetColorSwatch().IsShown());
}

// Expected rows at a scale: selector, colour label, swatch offset, freeze
// text, Refresh Frame, slider and the three opacity labels.
struct Rows {
    Rect selector, colorLabel;
    Tuvex::Point swatch;
    Rect freezeText, refresh;
    // One slider place for each row that can come directly above it: the colour label, the Refresh
    // Frame button or the selector.
    Rect sliderAfterColor, sliderAfterFreeze, sliderAfterSelector;
    // How many pixels the three opacity labels sit above the slider's top edge.
    int textRaise;
};

Rows ExpectedRows() {
    // Fixed metrics: "Color:" 42, "Refresh Frame" 91, "Opacity:" 56, "-" and "+" 7 pixels.
    if (Tuvex::GetViewScaleFactor() == 1.5f) {
        // The margins, gaps and row heights grow by 1.5, while the text widths 42, 91, 56 and 7
        // stay as they are. The selector ends at 78 and the next row starts 33 lower, at 111.
        return {Rect(42, 42, 316, 36),   Rect(42, 111, 42, 36),   Tuvex::Point(106, 101), Rect(42, 111, 316, 90),
                Rect(42, 234, 91, 30),   Rect(120, 180, 231, 37), Rect(120, 297, 231, 37), Rect(120, 111, 231, 37),
                4};
    }
    // Rows lie 22 apart: the selector ends at 52, the next row starts at 74, and a colour row
    // ending at 98 puts the slider at 120. The slider's x is 28 + 56 + 10 + 7 = 101, that is
    // margin, label, gap and minus sign. Its right edge at 365 leaves 7 for the plus sign before
    // the right margin at 372.
    return {Rect(28, 28, 344, 24),  Rect(28, 74, 42, 24),   Tuvex::Point(85, 67),   Rect(28, 74, 344, 60),
            Rect(28, 156, 91, 20),  Rect(101, 120, 264, 25), Rect(101, 198, 264, 25), Rect(101, 74, 264, 25), 3};
}

TEST_F(BackgroundPanelTest, RowsOfEachKindOfBackground) {
    const Rows rows = ExpectedRows();
    const auto swatchSize = Tuvex::Bitmap::GetBitmap(Tesk::GetResourceCollection(), "C_ColorSwatch_N.png").GetSize();
    // A missing image would have no size, and the swatch check below would then compare empty
    // rectangles.
    ASSERT_GT(swatchSize.width, 0);
    // Transparent has no opacity row, so its slider rectangle stays empty and is not compared.
    const struct {
        int preset;
        bool color, freeze, opacity;
        Rect slider;
    } cases[] = {
        {kColorMatte, true, false, true, rows.sliderAfterColor},
        {kFreezeFrame, false, true, true, rows.sliderAfterFreeze},
        {kTransparent, false, false, false, {}},
        {kVideo, false, false, true, rows.sliderAfterSelector},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        auto& p = Open(c.preset);
        EXPECT_EQ(Selector().GetBounds(), rows.selector);
        EXPECT_TRUE(Selector().IsShown());
        EXPECT_EQ(p.GetColorLabel().IsShown(), c.color);
        EXPECT_EQ(p.GetColorSwatch().IsShown(), c.color);
        EXPECT_EQ(p.GetFreezeFrameText().IsShown(), c.freeze);
        EXPECT_EQ(p.GetRefreshFrameButton().IsShown(), c.freeze);
        auto& slider = *p.GetOpacitySlider();
        EXPECT_EQ(slider.IsShown(), c.opacity);
        EXPECT_EQ(p.GetOpacityLabel().IsShown(), c.opacity);
        EXPECT_EQ(p.GetMinusLabel().IsShown(), c.opacity);
        EXPECT_EQ(p.GetPlusLabel().IsShown(), c.opacity);
        if (c.color) {
            EXPECT_EQ(p.GetColorLabel().GetBounds(), rows.colorLabel);
            EXPECT_EQ(p.GetColorSwatch().GetBounds(), Rect(rows.swatch.x, rows.swatch.y, swatchSize.width, swatchSize.height));
        }
        if (c.freeze) {
            EXPECT_EQ(p.GetFreezeFrameText().GetBounds(), rows.freezeText);
            EXPECT_EQ(p.GetRefreshFrameButton().GetBounds(), rows.refresh);
        }
        if (c.opacity) {
            const Rect s = c.slider;
            // The labels share one top edge. For the colour matte at scale 1 the slider is at y
            // 120 and the labels at 117.
            const int y = s.y - rows.textRaise;
            EXPECT_EQ(slider.GetBounds(), s);
            // The label starts at the left margin, while the minus and plus signs touch the
            // slider's two ends without a gap.
            EXPECT_EQ(p.GetOpacityLabel().GetBounds(), Rect(rows.selector.x, y, 56, s.height));
            EXPECT_EQ(p.GetMinusLabel().GetBounds(), Rect(s.x - 7, y, 7, s.height));
            EXPECT_EQ(p.GetPlusLabel().GetBounds(), Rect(s.Right(), y, 7, s.height));
        }
        p.Destroy();
        p.Uninitialize();
    }
}

TEST_F(BackgroundPanelTest, SomeLanguagesWidenTheLabelsAndHeightenTheFreezeText) {
    const int s10 = int(10 * Tuvex::GetViewScaleFactor());
    const int freeze = int(60 * Tuvex::GetViewScaleFactor());
    // Japanese adds 10 to both labels and Chinese adds 10 and 15, whatever the scale. German keeps
    // the label widths and only gains freeze text height, so the two adjustments are separate.
    const struct {
        const char16_t* language;
        int color, opacity, freezeHeight;
    } cases[] = {{u"en_US", 42, 56, freeze},
                 {u"ja_JP", 52, 66, freeze + s10},
                 {u"zh_CN", 52, 71, freeze + s10},
                 {u"de_DE", 42, 56, freeze + s10}};
    for (const auto& c : cases) {
        // Copies exactly five characters, so a language code in this table has to be that long.
        SCOPED_TRACE(std::string(c.language, c.language + 5));
        // Set before the panel opens, because the sizes checked here are read straight after
        // opening.
        Kasp::SetLanguageString(c.language);
        auto& p = Open(kColorMatte);
        EXPECT_EQ(p.GetColorLabel().GetBounds().width, c.color);
        EXPECT_EQ(p.GetOpacityLabel().GetBounds().width, c.opacity);
        // The freeze text is hidden for a colour matte but has its height all the same, so no
        // second preset needs to be opened.
        EXPECT_EQ(p.GetFreezeFrameText().GetBounds().height, c.freezeHeight);
        p.Destroy();
        p.Uninitialize();
    }
}

TEST_F(BackgroundPanelTest, SliderAndButtonsReachTheBackEnd) {
    Open(kFreezeFrame);
    // Drops the calls made while opening, so that the full list compared at the end holds just
    // what this test causes.
    Dravo::Testing::ClearCalls();
    // Id 1005 is the opacity slider's. The second message has another id and must be ignored, so
    // the opacity stays at 40 and not 10.
    qelcore::messaging::BroadcastMessage(kStation, Tuvex::FloatSliderControlChangedMessage(40.0f, 1005));
    qelcore::messaging::BroadcastMessage(kStation, Tuvex::FloatSliderControlChangedMessage(10.0f, 1006));
    EXPECT_EQ(State(backEnd).opacity, 40.0f);

    // Refresh Frame applies the selected preset again, then follows the
    // back end's freeze-frame state.
    State(backEnd).freezeFrameWorkflowEnabled = false;
    auto& refresh = panel->GetRefreshFrameButton();
    ASSERT_TRUE(refresh.IsEnabled());
    Tuvex::Testing::EventDriver::Click(ScreenCentre(refresh));
    // The flag is true for a refresh and false for a pick from the menu, although both go through
    // the same back-end call.
    EXPECT_EQ(State(backEnd).applies.back(), std::make_pair(kFreezeFrame, true));
    EXPECT_FALSE(refresh.IsEnabled());

    // The swatch of a colour matte.
    ASSERT_TRUE(Selector().PickCategory(kColorMatte));
    Tuvex::Testing::EventDriver::Click(ScreenCentre(panel->GetColorSwatch()));
    // Compares the whole sequence, so an extra call fails the test as well as a missing one; the
    // ignored slider message leaves no trace in it.
    EXPECT_EQ(Dravo::Testing::GetCalls("BackgroundToolBE::"),
              (std::vector<std::string>{"BackgroundToolBE::SetOpacityValue(40)",
                                        "BackgroundToolBE::ApplyPresetAtIndex(1, true)",
                                        "BackgroundToolBE::ApplyPresetAtIndex(0, false)",
                                        "BackgroundToolBE::ChangeColorOfColorMatte()"}));
    // The refresh button's control id is no command.
    EXPECT_FALSE(panel->ObeyCommand(Tuvex::Command(KitPanel::BackgroundKitPanel::kRefreshFrameControlID)));
}

// The pointer over Refresh Frame lights its rollover pieces, not the
// disabled ones.
TEST_F(BackgroundPanelTest, AHoveredRefreshFrameShowsItsRolloverPieces) {
    Open(kFreezeFrame);
    auto& refresh = panel->GetRefreshFrameButton();
    ASSERT_TRUE(refresh.IsShown() && refresh.IsEnabled());
    // Used to carry a row of the button over to the matching row of the image, as the two may
    // differ in height.
    const int height = refresh.GetBounds().height;
    // Above the title, half way along: the centre piece's second row.
    const auto row = [&](const char* name) {
        const Tuvex::Bitmap piece = Tuvex::BitmapDB::Get(name);
        // Row 2 of the button, scaled to the image: with an image 40 high and a button 20 high
        // this reads row 4.
        return piece.GetPixels()->At(1, 2 * piece.GetSize().height / height);
    };
    const Tuvex::Color rollover = row(Tuvex::kResTuvexButtonCenterBitmapR);
    const Tuvex::Color disabled = row(Tuvex::kResTuvexButtonCenterBitmapD);
    const auto distance = [](const Tuvex::Color& a, const Tuvex::Color& b) {
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
    };
    // If the two images were nearly alike here, the comparison at the end would prove nothing.
    ASSERT_GT(distance(rollover, disabled), 30);
    // Two pixels below the top edge, in line with the row sampled from the images.
    Tuvex::Point probe(refresh.GetBounds().width / 2, 2);
    refresh.ClientToScreen(probe);
    Tuvex::Testing::EventDriver::MouseMove(probe);
    ASSERT_TRUE(refresh.IsHovered());
    Tuvex::Point local = probe;
    host.ScreenToClient(local);
    // The snapshot is addressed in device pixels, so the point in the host's coordinates is
    // multiplied by the scale first.
    const float scale = Tuvex::GetScaleFactor();
    const Tuvex::Color seen =
        Tuvex::Testing::Desktop::Get().SnapshotWindow(host).At(int(float(local.x) * scale), int(float(local.y) * scale));
    // Asks which image is nearer instead of demanding equal colours, since stretching the image
    // may shift them a little.
    EXPECT_LT(distance(seen, rollover), distance(seen, disabled));
}

// Each background step (the social post's Transparent, the freeze frame's
// Freeze Frame) points at the presets until the one it asks for is applied.
TEST_F(BackgroundPanelTest, TheBackgroundStepsPointAtThePresetsUntilTheirsIsApplied) {
    const struct {
        std::uint32_t step;
        int preset;
    } cases[] = {{GE::Steps::SocialPostable::kSelectTransparentBackground, kTransparent},
                 {GE::Steps::MTFreezeFrame::kSelectFreezeFrame, kFreezeFrame}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        StartGuidedEdit(c.step);
        // Opens on a preset that neither step asks for, so the step has something to wait for.
        Open(kColorMatte);
        // Away from the window's left edge, as the editor shows its title panels,
        // so that an arrow left of the selector has room in the window.
        auto* window = dynamic_cast<Tuvex::OSWindow*>(panel->GetView());
        ASSERT_NE(window, nullptr);
        window->SetBounds(Rect(200, 0, 400, 500));
        DisableNext();
        panel->SetCoachMarksState(c.step);
        auto arrow = manager->GetArrowWindow();
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(arrow->IsArrowVisible());
        EXPECT_EQ(arrow->GetDirection(), GE::kArrowRight);
        // The arrow lies left of the point, vertically centred on it.
        Rect selector = Selector().GetBounds();
        panel->ClientToScreen(selector);
        const Rect arrowRect = arrow->GetGlobalWindowRect();
        // The arrow ends 2 pixels short of the selector's left edge.
        EXPECT_EQ(arrowRect.Right(), selector.x - 2);
        EXPECT_EQ(arrowRect.y + arrowRect.height / 2, (selector.y + selector.Bottom()) / 2);
        // During the step the selector is registered as an active view, which lets it take input
        // while the guided edit runs.
        EXPECT_TRUE(Tuvex::ActiveView::IsActiveViewRegistered(&Selector()));
        EXPECT_FALSE(NextEnabled());

        // A refused pick leaves the step waiting.
        State(backEnd).refuseApply = true;
        Selector().PickCategory(c.preset);
        EXPECT_FALSE(NextEnabled());
        EXPECT_TRUE(arrow->IsArrowVisible());

        State(backEnd).refuseApply = false;
        Selector().PickCategory(c.preset);
        // The same pick as above, now accepted: applying the preset, not choosing it in the menu,
        // is what completes the step.
        EXPECT_TRUE(NextEnabled());
        EXPECT_FALSE(arrow->IsArrowVisible());
        panel->Destroy();
        panel->Uninitialize();
        // The arrow and the Next button belong to this guided edit, so it ends before the next
        // case starts its own.
        manager->EndWorkflow();
    }
}

TEST_F(BackgroundPanelTest, AStepWhoseBackgroundIsThereEnablesNextAtOnce) {
    const struct {
        std::uint32_t step;
        int preset;
    } cases[] = {{GE::Steps::SocialPostable::kSelectTransparentBackground, kTransparent},
                 {GE::Steps::MTFreezeFrame::kSelectFreezeFrame, kFreezeFrame}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        StartGuidedEdit(c.step);
        // The preset the step asks for is already the current one when the panel opens.
        Open(c.preset);
        DisableNext();
        panel->SetCoachMarksState(c.step);
        // Next was turned off just before, so it can only be on because SetCoachMarksState saw
        // that the step was already met.
        EXPECT_TRUE(NextEnabled());
        // The arrow window exists during a guided edit even when no arrow is shown.
        EXPECT_FALSE(manager->GetArrowWindow()->IsArrowVisible());
        panel->Destroy();
        panel->Uninitialize();
        manager->EndWorkflow();
    }
}

TEST_F(BackgroundPanelTest, NoDestroyedControlStaysAnActiveView) {
    StartGuidedEdit(GE::Steps::MTFreezeFrame::kSelectFreezeFrame);
    Open(kFreezeFrame);
    panel->SetCoachMarksState(GE::Steps::MTFreezeFrame::kSelectFreezeFrame);
    // Collected before Destroy; afterwards the pointers serve only as keys for the lookup.
    Tuvex::ActiveView* controls[] = {&Selector(), panel->GetOpacitySlider(), &panel->GetRefreshFrameButton()};
    for (auto* control : controls) EXPECT_TRUE(Tuvex::ActiveView::IsActiveViewRegistered(control));
    panel->Destroy();
    for (auto* control : controls) EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewRegistered(control));
    // Destroying the window also removes the panel's station, not just its controls.
    EXPECT_FALSE(qelcore::messaging::StationExists(kStation));
}

TEST_F(BackgroundPanelTest, OtherStepsAndNoGuidedEditChangeNothing) {
    Open(kColorMatte);
    panel->SetCoachMarksState(
        GE::Steps::SocialPostable::kSelectTransparentBackground);  // no guided edit runs: no arrow, no error
    // Without a guided edit there is no arrow window at all, unlike the hidden one checked at the
    // end of this test.
    EXPECT_FALSE(manager->GetArrowWindow());
    StartGuidedEdit(GE::Steps::AddNarration::kWelcome);
    panel->SetCoachMarksState(GE::Steps::AddNarration::kWelcome);
    // A step of an unrelated guided edit must not register the selector for input either.
    EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewRegistered(&Selector()));
    EXPECT_FALSE(manager->GetArrowWindow()->IsArrowVisible());
}

TEST_F(BackgroundPanelTest, EmptyOrOutOfRangePresetListsSelectNothing) {
    // One index below the list and one beyond its five entries.
    for (int current : {-1, 7}) {
        SCOPED_TRACE(current);
        Open(current);
        EXPECT_EQ(Selector().GetSelectedIndex(), -1);
        // With no selection the kind of background is unknown: the colour row stays hidden, while
        // the opacity slider is still offered.
        EXPECT_FALSE(panel->GetColorSwatch().IsShown());
        EXPECT_TRUE(panel->GetOpacitySlider()->IsShown());
        panel->Destroy();
        panel->Uninitialize();
    }
    // An empty list must still give a working window, with a menu that has nothing to pick.
    State(backEnd).presets.clear();
    Open(-1);
    EXPECT_TRUE(Selector().GetCategories().empty());
    EXPECT_FALSE(Selector().PickCategory(0));
}

TEST_F(BackgroundPanelTest, HundredsOfPresetsAreListed) {
    auto& state = State(backEnd);
    // These come on top of the five from SetUp, which makes 505. Only the preset list grows; the
    // type and opacity lists keep their five entries.
    for (int i = 0; i < 500; ++i) state.presets.emplace_back(Dravo::Testing::MakeToolBEPreset(u""));
    Open(300);
    EXPECT_EQ(Selector().GetCategories().size(), 505u);
    // Ids count on from 1 without a gap or a limit, so the last one equals the number of presets.
    EXPECT_EQ(Selector().GetCategories().back().entryID, 505);
    EXPECT_EQ(Selector().GetSelectedIndex(), 300);
}

TEST_F(BackgroundPanelTest, WithoutABackEndTheWindowCannotBeMade) {
    panelRef = InterfaceRef<KitPanel::IKitPanel>(MakeRef<BackgroundKitPanel>().get());
    panel = static_cast<BackgroundKitPanel*>(panelRef.get());
    // Initialize is left out on purpose. The exception has to come through window creation to the
    // caller, and TearDown then copes with a panel that may have no window.
    EXPECT_THROW(CreatePanelWindow(*panel, host, Rect(0, 0, 400, 500)), qelcore::classref::NullInterfaceException);
}

// Snapshots at scale 1 of the three layouts with rows of their own.
TEST_F(BackgroundPanelTest, Snapshots) {
    // The check below relies on point (10, 10) of the picture lying inside the panel's margin of
    // 28, so other scales are skipped.
    if (Tuvex::GetViewScaleFactor() != 1.0f) GTEST_SKIP() << "drawn at scale 1";
    const struct {
        int preset;
        const char* file;
    } cases[] = {{kColorMatte, "background-colormatte.png"},
                 {kFreezeFrame, "background-freezeframe.png"},
                 {kTransparent, "background-transparent.png"}};
    for (const auto& c : cases) {
        auto& p = Open(c.preset);
        const std::string png = ::testing::TempDir() + c.file;
        // The picture is written for a person to look at. It is not compared with a stored one;
        // the test itself checks a single pixel of a second snapshot.
        ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, &host));
        std::cout << "snapshot: " << png << "\n";
        const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(host);
        // The panel's white ground, inside the margin.
        EXPECT_EQ(pixels.At(10, 10), Tuvex::Color(255, 255, 255));
        p.Destroy();
        p.Uninitialize();
    }
}

}  // namespace
}  // namespace kitpanel_test
