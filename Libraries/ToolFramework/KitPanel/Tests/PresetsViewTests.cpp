// The presets view: listing a back end's presets, selection, Apply and
// double clicks, its preferred height, indents and separator.
#include <gtest/gtest.h>

#include "KitPanel/PresetItem.h"
#include "KitPanel/PresetsView.h"
#include "KitPanelTestSupport.h"
#include "PresetsTestSupport.h"
#include "Tesk/MediaListView.h"
#include "Tesk/Testing/RenderFrames.h"
#include "Tuvex/Command.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "qelcore/testing/ContractRecorder.h"

namespace presets_test {
namespace {

using KitPanel::PresetItem;
using KitPanel::PresetsView;
using qelcore::classref::InterfaceRef;

// Width a thumbnail takes with its indent on both sides: 130 + 2 * 15 = 160 at scale 1. S
// truncates to int, so the terms must be scaled one by one: at scale 1.25 they give 162 + 2 * 18 =
// 198, while S(160) would give 200.
int Cell() { return S(130) + 2 * S(15); }
// One pixel wider on each side than Cell, so 162 at scale 1. The preferred height is tested
// against this width, the indents against Cell.
int ColumnWidth() { return S(130) + 2 * (S(15) + 1); }
// Button strip, a fixed 60 pixels, then the rows. The 60 and the 20 in each row are not scaled. At
// scale 1 a row is 73 + 20 + 30 = 123, so one row gives 223 and two give 346.
int Height(int rows) { return S(40) + 60 + rows * (S(73) + 20 + 2 * S(15)); }

// The queried reference ends with the return, so the pointer owns nothing and is good only while
// the entry keeps its object.
const PresetItem* ItemOf(const BE::Ref<BE::ITreeItem>& entry) {
    return qelcore::classref::QueryInterfaceRef<PresetItem>(entry->GetObject().get()).get();
}

class PresetsViewTest : public kitpanel_test::KitPanelTest {
protected:
    // The render count lives outside the fixture, and one test compares it with absolute numbers,
    // so it starts from zero here.
    void SetUp() override {
        KitPanelTest::SetUp();
        Tesk::Testing::ResetRenderFrames();
        backEnd = MakeBackEnd(Dravo::kImageToolBEClassID);
    }
    // The view is a child of the host window, which the base class destroys, so the view has to go
    // first. A test that never opened a view leaves the pointer null.
    void TearDown() override {
        if (view && view->IsCreated()) view->Destroy();
        view.reset();
        backEnd.Reset();
        KitPanelTest::TearDown();
    }
    // n presets "Preset i" of real pictures beside a reference file; the
    // effects file of preset 0 exists, the others' do not.
    void AddPresets(int n) {
        WriteText(dir / "fx0.xml", EffectsFile("Glow", "Tint"));
        // Presets are appended, so a test that wants a fresh list clears it beforehand.
        auto& presets = State(backEnd).presets;
        for (int i = 0; i < n; ++i) {
            const std::string file = "p" + std::to_string(i) + ".png";
            // Red steps by 0x30 to tell the pictures apart: preset 0 is 0xFF304080, preset 1 is
            // 0xFF604080. From i = 5 the product passes 0xFF (0x120), but the extra bit falls into
            // the alpha byte, which is already 0xFF, so the pictures stay opaque.
            WritePNG(dir / file, 64, 36, 0xFF000000u | (0x30u * (i + 1) << 16) | 0x4080u);
            presets.push_back(BE::Ref<>(Dravo::Testing::MakeToolBEPreset(
                u"Preset " + qelcore::utility::UTF8to16(std::to_string(i)),
                qelcore::utility::UTF8to16("fx" + std::to_string(i) + ".xml"), qelcore::utility::UTF8to16(file),
                P(dir / "presets.ref"))));
        }
    }
    // Replaces any earlier view. The tests fill in the presets and the current index before this
    // call; a later change of index reaches the list through RefreshSelection.
    PresetsView& Open(int width, int height) {
        view = std::make_unique<PresetsView>(&host, backEnd);
        view->Create("PresetsView", static_cast<Tuvex::OSWindow*>(&host), Tuvex::Rect(0, 0, width, height));
        view->Show(true);
        return *view;
    }
    std::vector<BE::Ref<BE::ITreeItem>> Entries() const { return view->GetListView()->GetEntries(); }

    OpenProject project;
    TempFolder dir;
    InterfaceRef<Dravo::IToolBE> backEnd;
    std::unique_ptr<PresetsView> view;
};

TEST_F(PresetsViewTest, ListsThePresetsInOrderWithTheCurrentOneSelected) {
    AddPresets(5);
    State(backEnd).currentIndex = 2;
    auto& v = Open(600, 400);
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i]->GetName(), u"Preset " + qelcore::utility::UTF8to16(std::to_string(i)));
        EXPECT_EQ(ItemOf(entries[i])->GetPresetIndex(), i);
        EXPECT_EQ(ItemOf(entries[i])->GetPath(), P(dir / ("p" + std::to_string(i) + ".png")));
    }
    const auto selection = v.GetListView()->GetSelection();
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_TRUE(selection[0].IsSameObject(entries[2]));
    // The list's settings, in the order made.
    EXPECT_EQ(v.GetListView()->GetSettings(), (std::array<int, 9>{1, 1, 1, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(v.GetListView()->GetConstructionFlags(),
              (std::array<bool, 9>{true, false, false, false, true, false, true, false, false}));
    EXPECT_EQ(v.GetListView()->GetName(), "PresetsListView");
    // Only preset 0's effects file exists: its preview carries effects.
    const auto preview = const_cast<PresetItem*>(ItemOf(entries[0]))->GetMediaItemPreviewMasterClip();
    ASSERT_TRUE(preview);
    // The sequence is what tells the two kinds of preview apart: preset 1 names fx1.xml, which was
    // never written, and still gets a master clip, but one without a sequence.
    EXPECT_TRUE(preview->GetSequence());
    EXPECT_FALSE(const_cast<PresetItem*>(ItemOf(entries[1]))->GetMediaItemPreviewMasterClip()->GetSequence());
}

// Preset file names that would leave the presets folder name no file; the
// preset is still listed.
TEST_F(PresetsViewTest, FileNamesOutsideThePresetsFolderNameNothing) {
    // Each name serves as both effects file and picture. "a/../../p.png" starts inside the folder
    // and climbs out only once resolved, to "../p.png"; the last two begin at a root. The path
    // must come back empty, not just point at a missing file.
    const char16_t* names[] = {u"", u"..", u"../p.png", u"a/../../p.png", u"/etc/hosts", u"\\x.png"};
    for (const auto* name : names)
        State(backEnd).presets.push_back(
            BE::Ref<>(Dravo::Testing::MakeToolBEPreset(u"Bad", name, name, P(dir / "presets.ref"))));
    Open(600, 400);
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), std::size(names));
    for (const auto& entry : entries) {
        EXPECT_TRUE(ItemOf(entry)->GetPath().empty());
        EXPECT_FALSE(const_cast<PresetItem*>(ItemOf(entry))->IsMediaPreviewAvailable());
    }
}

TEST_F(PresetsViewTest, PreferredHeightCountsWholeRows) {
    // The 5 spare pixels are too few for a fourth column, so rows are presets / 3 rounded up: 5
    // presets need 2 rows, 7 need 3.
    const int threeColumns = 3 * ColumnWidth() + 5;
    const struct {
        int presets;
        int rows;  // 0: no entries
    } cases[] = {{5, 2}, {4, 2}, {3, 1}, {1, 1}, {7, 3}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presets);
        State(backEnd).presets.clear();
        AddPresets(c.presets);
        view = std::make_unique<PresetsView>(&host, backEnd);
        // Until its window is created the view answers a fixed height, whatever the number of
        // presets.
        EXPECT_EQ(view->GetPreferredHeight(), S(200));
        Open(threeColumns, 500);
        EXPECT_EQ(view->GetPreferredHeight(), c.rows ? Height(c.rows) : 0);
        view->Destroy();
    }
    // Too narrow for a column: one row.
    AddPresets(2);
    // The last round left the list empty, so there are two presets here. One pixel short of a
    // column, the view answers a single row, not one row for each preset.
    Open(ColumnWidth() - 1, 300);
    EXPECT_EQ(view->GetPreferredHeight(), Height(1));
}

TEST_F(PresetsViewTest, IndentsSpreadTheThumbnails) {
    AddPresets(3);
    auto& v = Open(Cell() - 1, 300);
    // Laid out on every size change, not at creation.
    EXPECT_EQ(v.GetThumbnailIndent().x, S(15));
    // At scale 1 the width is 360, which holds two cells of 160. What the two thumbnails leave
    // over is shared by their four sides: (360 - 260) / 4 = 25.
    v.SetBounds({0, 0, 2 * Cell() + 40, 300});
    const int spread = (2 * Cell() + 40 - 2 * S(130)) / 4;
    EXPECT_EQ(v.GetThumbnailIndent().x, spread);
    // An exact fit of three cells leaves nothing to spread: (480 - 390) / 6 = 15, the plain
    // indent.
    v.SetBounds({0, 0, 3 * Cell(), 300});
    EXPECT_EQ(v.GetThumbnailIndent().x, S(15));
    EXPECT_EQ(v.GetListView()->GetThumbnailIndent().x, S(15));
    // Going back to the spread indent first makes the next check tell something: a width below one
    // cell keeps the indent of the last layout, 25 at scale 1, and does not fall back to 15.
    v.SetBounds({0, 0, 2 * Cell() + 40, 300});
    v.SetBounds({0, 0, Cell() - 1, 300});
    EXPECT_EQ(v.GetThumbnailIndent().x, spread);
    // The list leaves the button strip free; Apply sits centred in it.
    EXPECT_EQ(v.GetListView()->GetBounds(), Tuvex::Rect(0, 0, Cell() - 1, 300 - S(40)));
    EXPECT_EQ(v.GetApplyButton().GetBounds(),
              Tuvex::Rect((Cell() - 1) / 2 - S(80) / 2, 300 - S(40) + (S(40) - S(20)) / 2, S(80), S(20)));
}

TEST_F(PresetsViewTest, ApplyAndDoubleClickApplyThePresetAtItsIndex) {
    AddPresets(4);
    State(backEnd).currentIndex = 1;
    auto& v = Open(700, 400);
    auto& applies = State(backEnd).applies;
    EXPECT_TRUE(v.ObeyCommand(Tuvex::Command(PresetsView::kApplyCommand)));
    EXPECT_EQ(applies, (std::vector<std::pair<std::int32_t, bool>>{{1, false}}));
    EXPECT_FALSE(v.ObeyCommand(Tuvex::Command(1010)));

    auto* list = v.GetListView();
    // With single selection off, entry 3 joins entry 1. Apply needs exactly one selected entry, so
    // it refuses both two and none, and the count of applies stays at 1.
    list->SetSingleSelection(false);
    list->Select(Entries()[3], true);
    EXPECT_FALSE(v.ObeyCommand(Tuvex::Command(PresetsView::kApplyCommand)));
    list->ClearSelection();
    EXPECT_FALSE(v.ObeyCommand(Tuvex::Command(PresetsView::kApplyCommand)));
    EXPECT_EQ(applies.size(), 1u);

    // A double click on entry 3 applies it whatever is selected.
    list->Select(Entries()[0], true);
    const auto thumb = list->GetThumbnailRect(3);
    // The driver takes screen coordinates: the host's client origin is at (100, 50), and view and
    // list both start at its corner. The extra 5 pixels land inside the thumbnail.
    Tuvex::Testing::EventDriver::DoubleClick({100 + thumb.x + 5, 50 + thumb.y + 5});
    EXPECT_EQ(applies.back(), (std::pair<std::int32_t, bool>{3, false}));
    // An empty item is ignored, so no third apply is recorded.
    v.OnItemDoubleClicked({});
    EXPECT_EQ(applies.size(), 2u);
}

TEST_F(PresetsViewTest, SelectionFollowsTheCurrentPresetOnRefresh) {
    AddPresets(3);
    // Index 7 matches none of the three presets, which leaves the selection empty.
    State(backEnd).currentIndex = 7;
    auto& v = Open(600, 300);
    EXPECT_TRUE(v.GetListView()->GetSelection().empty());
    State(backEnd).currentIndex = 1;
    v.RefreshSelection();
    ASSERT_EQ(v.GetListView()->GetSelection().size(), 1u);
    EXPECT_TRUE(v.GetListView()->GetSelection()[0].IsSameObject(Entries()[1]));
    EXPECT_TRUE(v.FindTreeItemForPresetIndex(v.GetRootBin(), 2).IsSameObject(Entries()[2]));
    EXPECT_FALSE(v.FindTreeItemForPresetIndex(v.GetRootBin(), -1));
    // An index without a match, such as -1 above, just gives an empty reference. A null bin breaks
    // the input contract: it is reported once and then thrown, so the recorder must be in place
    // before the call.
    qelcore::testing::ContractRecorder contracts;
    EXPECT_THROW(v.FindTreeItemForPresetIndex({}, 0), qelcore::classref::NullInterfaceException);
    EXPECT_EQ(contracts.Count(), 1u);
    ASSERT_EQ(contracts.Errors().size(), 1u);
    EXPECT_EQ(contracts.Errors()[0], qelcore::debug::kInputContractViolationKey);
}

// Thumbnails are rendered once, when their cell first shows; scrolling
// shows the rest.
TEST_F(PresetsViewTest, ThumbnailsRenderOnceWhenFirstVisible) {
    AddPresets(12);
    // Room for two full rows of three above the button strip, so 6 of the 12 thumbnails show at
    // first.
    auto& v = Open(3 * Cell(), S(40) + 2 * (S(73) + 20 + 2 * S(15)));
    auto* list = v.GetListView();
    ASSERT_EQ(list->GetColumnCount(), 3);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EXPECT_EQ(Tesk::Testing::RenderFrameRequestCount(), 6u);
    list->Invalidate();
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EXPECT_EQ(Tesk::Testing::RenderFrameRequestCount(), 6u);
    // Code 7 scrolls far enough to show the other two rows, which adds 6 requests to the first 6.
    // Code 6 below returns to position 0.
    list->OnVScroll(7, 0);
    EXPECT_GT(list->GetScrollPosition(), 0);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EXPECT_EQ(Tesk::Testing::RenderFrameRequestCount(), 12u);
    list->OnVScroll(6, 0);
    EXPECT_EQ(list->GetScrollPosition(), 0);
}

TEST_F(PresetsViewTest, SeparatorIsABorderLineInsetByFivePercent) {
    auto& v = Open(400, 300);
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(host);
    const auto border = Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.effectscontrols.border"));
    // The line is the top pixel row of the button strip. Five percent of 400 is 20, so 21 lies on
    // the line, while 17 and 383 lie beyond its ends and show the background.
    const int y = 300 - S(40);
    EXPECT_EQ(pixels.At(200, y), border);
    EXPECT_EQ(pixels.At(21, y), border);
    EXPECT_EQ(pixels.At(17, y), Tuvex::Color(255, 255, 255));
    EXPECT_EQ(pixels.At(383, y), Tuvex::Color(255, 255, 255));
    EXPECT_EQ(v.GetPreferredHeight(), 0);
}

}  // namespace
}  // namespace presets_test
