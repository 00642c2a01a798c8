// The image and shape tool panels: the contract values, the no-presets
// message, the hosted presets view, and a snapshot.
#include <gtest/gtest.h>

#include <iostream>

#include "CoachMarks/GEStepIDs.h"
#include "KitPanel/ImageKitPanel.h"
#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "KitPanel/PresetsView.h"
#include "KitPanel/TitleShapeKitPanel.h"
#include "KitPanelTestSupport.h"
#include "PresetsTestSupport.h"
#include "Tesk/MediaListView.h"
#include "Tesk/Testing/RenderFrames.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"

namespace presets_test {
namespace {

using KitPanel::IKitPanel;
using KitPanel::ImageKitPanel;
using KitPanel::TitleShapeKitPanel;
using qelcore::classref::InterfaceRef;


// The shape panel answers to this id in QueryInterface and refuses its own class id. The image
// panel does the reverse.
const qelcore::utility::Guid kShapeSecondID("{DE70F3DA-23C5-4E38-9829-F014531FDB5C}");

// Fixture that keeps hold of the panels a test makes and supplies preset pictures on disk, so a
// test that stops at a failed ASSERT still has its windows closed.
class GraphicsPanelTest : public kitpanel_test::KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        Tesk::Testing::ResetRenderFrames();
    }
    // For each panel the window goes first, then the initialised state, then the reference, all
    // before the base teardown. The checks are needed because a test may end with a panel in any
    // state, such as never shown or already uninitialised.
    void TearDown() override {
        for (auto& panel : panels) {
            if (auto* window = dynamic_cast<Tuvex::OSWindow*>(panel->GetView()); window && window->IsCreated())
                window->Destroy();
            if (panel->IsInitialized()) panel->Uninitialize();
        }
        panels.clear();
        KitPanelTest::TearDown();
    }
    // Creates the panel through the class factory from its id alone, and records it for TearDown
    // before handing it out.
    InterfaceRef<IKitPanel> Make(const qelcore::utility::Guid& classID) {
        auto panel = qelcore::classref::CreateClassInstanceRef<IKitPanel>(classID);
        panels.push_back(panel);
        return panel;
    }
    // Adds n presets to the back end's state, each with a one-colour picture in the temporary
    // folder. Call it before the panel is initialised if the list is to show them from the start.
    void AddPresets(const InterfaceRef<Dravo::IToolBE>& backEnd, int n) {
        // The colours repeat from the seventh preset on. The first, with red E0, green 40 and blue
        // 40, is the one Snapshot looks for.
        const std::uint32_t colors[] = {0xFFE04040u, 0xFF40A0E0u, 0xFF50C060u, 0xFFE0C040u, 0xFF9050D0u, 0xFF404040u};
        for (int i = 0; i < n; ++i) {
            const std::string file = "g" + std::to_string(i) + ".png";
            // Widths cycle through 160, 200 and 240 while heights alternate between 90 and 120, so
            // the first six pictures all differ in size. For i = 4 the result is 200 by 90.
            WritePNG(dir / file, 160 + 40 * (i % 3), 90 + 30 * (i % 2), colors[i % 6]);
            // Files count from 0 and display names from 1, so g0.png belongs to "Graphic 1".
            State(backEnd).presets.push_back(BE::Ref<>(Dravo::Testing::MakeToolBEPreset(
                u"Graphic " + qelcore::utility::UTF8to16(std::to_string(i + 1)), u"none.xml",
                qelcore::utility::UTF8to16(file), P(dir / "graphics.ref"))));
        }
    }

    OpenProject project;
    TempFolder dir;
    std::vector<InterfaceRef<IKitPanel>> panels;
};

TEST_F(GraphicsPanelTest, ContractValues) {
    const struct {
        qelcore::utility::Guid classID;
        qelcore::utility::Guid toolBE;
        // The id besides IKitPanel's that QueryInterface must accept; only for the image panel is
        // it the class id.
        qelcore::utility::Guid secondID;
        qelcore::utility::Guid notAnswered;
        // Holds only until a window exists. Afterwards the height depends on the presets view, as
        // the tests below show.
        int heightBeforeWindow;
    } cases[] = {
        {KitPanel::kImageKitPanelClassID, Dravo::kImageToolBEClassID, KitPanel::kImageKitPanelClassID, kShapeSecondID,
         S(75)},
        {KitPanel::kTitleShapeKitPanelClassID, Dravo::kTitleShapeToolBEClassID, kShapeSecondID,
         KitPanel::kTitleShapeKitPanelClassID, S(200)},
    };
    for (const auto& c : cases) {
        auto panel = Make(c.classID);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->GetClassID(), c.classID);
        EXPECT_EQ(panel->GetToolBEClassID(), c.toolBE);
        // Both panels carry the same display name, so it cannot be used to tell them apart.
        EXPECT_EQ(panel->GetDisplayName(), u"Graphics");
        void* out = nullptr;
        EXPECT_EQ(panel->QueryInterface(c.secondID, &out), qelcore::classref::kResult_OK);
        EXPECT_EQ(out, static_cast<IKitPanel*>(panel.get()));
        EXPECT_EQ(panel->QueryInterface(IKitPanel::GetIID(), &out), qelcore::classref::kResult_OK);
        // The variable still holds the panel from the query before, so the null checked next shows
        // that a refusal clears it.
        EXPECT_EQ(panel->QueryInterface(c.notAnswered, &out), qelcore::classref::kResult_NoInterface);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(panel->GetPanelHeight(), c.heightBeforeWindow);

        // Initialize: true, false (now uninitialised), true.
        auto backEnd = MakeBackEnd(c.toolBE);
        EXPECT_TRUE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("graphics")));
        EXPECT_EQ(State(backEnd).parsingCallback, &KitPanel::ParseEffectPresetBin);
        EXPECT_FALSE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("graphics")));
        EXPECT_FALSE(panel->IsInitialized());
        EXPECT_TRUE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("graphics")));
        EXPECT_TRUE(panel->Uninitialize());
        // There is nothing left to end, hence false. The panel is now uninitialised, so the
        // refusals below are due to the back end and not to a repeated Initialize, which also
        // returns false.
        EXPECT_FALSE(panel->Uninitialize());
        // A back end of another tool lacks the interface.
        EXPECT_FALSE(panel->Initialize(&host, MakeBackEnd(Dravo::kTextToolBEClassID), {}));
        EXPECT_FALSE(panel->Initialize(&host, {}, {}));
    }
}

TEST_F(GraphicsPanelTest, ImagePanelWithoutPresetsShowsTheMessage) {
    auto panel = Make(KitPanel::kImageKitPanelClassID);
    auto backEnd = MakeBackEnd(Dravo::kImageToolBEClassID);
    ASSERT_TRUE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("image")));
    kitpanel_test::KitPanelTest::CreatePanelWindow(*panel, host, Tuvex::Rect(0, 0, 400, 120));
    auto& image = static_cast<ImageKitPanel&>(*panel);
    EXPECT_TRUE(image.HasNoPresets());
    // With no presets the view is never created, and the panel keeps the fixed height it had
    // before its window.
    EXPECT_FALSE(image.GetPresetsView().IsCreated());
    EXPECT_EQ(panel->GetPanelHeight(), S(75));
    // Both calls must cope with a presets view that has no window, and neither may change the
    // height or apply anything.
    panel->Refresh();
    panel->SetCoachMarksState(GE::Steps::MTFreezeFrame::kSelectFreezeFrame);
    EXPECT_EQ(panel->GetPanelHeight(), S(75));
    EXPECT_TRUE(State(backEnd).applies.empty());

    // The picture file is written at scale 1 only, but the pixel checks after it run at every
    // scale.
    if (Tuvex::GetViewScaleFactor() == 1.0f) {
        const std::string png = ::testing::TempDir() + "image-panel-no-presets.png";
        ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, &host));
        std::cout << "snapshot: " << png << "\n";
    }
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(host);
    // Counts the pixels that have exactly the message's grey. Blended edge pixels do not match, so
    // the bar is low: more than 20 of the 48,000 examined.
    int grey = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 400; ++x) grey += pixels.At(x, y) == Tuvex::Color(175, 175, 175);
    EXPECT_GT(grey, 20);
    // A point near the corner, clear of the message, shows the plain white background.
    EXPECT_EQ(pixels.At(2, 2), Tuvex::Color(255, 255, 255));
}

TEST_F(GraphicsPanelTest, ShapePanelShowsAnEmptyList) {
    auto panel = Make(KitPanel::kTitleShapeKitPanelClassID);
    auto backEnd = MakeBackEnd(Dravo::kTitleShapeToolBEClassID);
    ASSERT_TRUE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("shape")));
    kitpanel_test::KitPanelTest::CreatePanelWindow(*panel, host, Tuvex::Rect(0, 0, 400, 300));
    auto& shape = static_cast<TitleShapeKitPanel&>(*panel);
    // Unlike the image panel, this one creates its presets view even when there is nothing to
    // list.
    ASSERT_TRUE(shape.GetPresetsView().IsCreated());
    EXPECT_EQ(shape.GetPresetsView().GetName(), "TitleShapeToolPresetsView");
    EXPECT_EQ(shape.GetPresetsView().GetBounds(), Tuvex::Rect(0, 0, 400, 300));
    EXPECT_TRUE(shape.GetPresetsView().GetListView()->GetEntries().empty());
    // The height was S(200) before the window existed; with an empty list on show it drops to 0.
    EXPECT_EQ(panel->GetPanelHeight(), 0);
    // The presets view fills the panel, so it has to follow a change of size.
    dynamic_cast<Tuvex::OSWindow*>(panel->GetView())->SetBounds({0, 0, 300, 250});
    EXPECT_EQ(shape.GetPresetsView().GetBounds(), Tuvex::Rect(0, 0, 300, 250));
}

TEST_F(GraphicsPanelTest, ImagePanelListsAndRefreshesThroughItsPresetsView) {
    auto panel = Make(KitPanel::kImageKitPanelClassID);
    auto backEnd = MakeBackEnd(Dravo::kImageToolBEClassID);
    AddPresets(backEnd, 3);
    // Starts on the first preset, so that the selection of the third one later can only come from
    // Refresh.
    State(backEnd).currentIndex = 0;
    ASSERT_TRUE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("image")));
    kitpanel_test::KitPanelTest::CreatePanelWindow(*panel, host, Tuvex::Rect(0, 0, 600, 300));
    auto& view = static_cast<ImageKitPanel&>(*panel).GetPresetsView();
    EXPECT_EQ(view.GetName(), "ImageToolPresetsView");
    // With presets to show, the height follows the view's preferred height and no longer the fixed
    // S(75).
    EXPECT_EQ(panel->GetPanelHeight(), view.GetPreferredHeight());
    // Only the back end changes here; the list's selection is brought into line by the Refresh
    // that follows.
    State(backEnd).currentIndex = 2;
    panel->Refresh();
    ASSERT_EQ(view.GetListView()->GetSelection().size(), 1u);
    EXPECT_TRUE(view.GetListView()->GetSelection()[0].IsSameObject(view.GetListView()->GetEntries()[2]));
    // Apply acts on the back end handed to Initialize.
    EXPECT_TRUE(view.ObeyCommand(Tuvex::Command(KitPanel::PresetsView::kApplyCommand)));
    // Exactly one apply is recorded, for index 2, the preset selected by the Refresh above.
    EXPECT_EQ(State(backEnd).applies, (std::vector<std::pair<std::int32_t, bool>>{{2, false}}));
}

// Six graphic presets, the second hovered (play button), at scale 1.
TEST_F(GraphicsPanelTest, Snapshot) {
    // The sizes and mouse offsets below are plain pixel numbers that are not scaled.
    if (Tuvex::GetViewScaleFactor() != 1.0f) GTEST_SKIP() << "drawn at scale 1";
    auto panel = Make(KitPanel::kImageKitPanelClassID);
    auto backEnd = MakeBackEnd(Dravo::kImageToolBEClassID);
    AddPresets(backEnd, 6);
    // The current preset is the fifth and the hovered one the second, so the first thumbnail is
    // neither and its middle stays uncovered for the colour check.
    State(backEnd).currentIndex = 4;
    ASSERT_TRUE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("image")));
    kitpanel_test::KitPanelTest::CreatePanelWindow(*panel, host, Tuvex::Rect(0, 0, 480, 420));
    auto* window = dynamic_cast<Tuvex::OSWindow*>(panel->GetView());
    window->SetBounds({0, 0, 480, 420});
    auto* list = static_cast<ImageKitPanel&>(*panel).GetPresetsView().GetListView();
    const auto thumb = list->GetThumbnailRect(1);
    // Aims at the middle of the second thumbnail. The added 100 and 50 turn the list's coordinates
    // into those the mouse uses: a thumbnail at (10, 20) sized 100 by 60 would give (160, 100).
    Tuvex::Testing::EventDriver::MouseMove({100 + thumb.x + thumb.width / 2, 50 + thumb.y + thumb.height / 2});
    const std::string png = ::testing::TempDir() + "image-panel-presets.png";
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, &host));
    std::cout << "snapshot: " << png << "\n";
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(host);
    // The first thumbnail shows its picture's colour.
    const auto first = list->GetThumbnailRect(0);
    // No offset is added here, because the snapshot is of the host window and the panel sits at
    // its origin.
    EXPECT_EQ(pixels.At(first.x + first.width / 2, first.y + first.height / 2), Tuvex::Color(0xE0, 0x40, 0x40));
}

}  // namespace
}  // namespace presets_test
