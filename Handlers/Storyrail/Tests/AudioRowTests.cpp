// The audio row: blocks and their labels, the Add Music zone and the import
// button beside it, the menu icon's hit test, in what was drawn, at the
// display scale the test runs at.
#include <string>
#include <vector>

#include "Glimmet/Testing/GlimmetRecords.h"
#include "StoryrailBay/StoryrailAudioTrackItem.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/Theme.h"
#include "qelcore/config/Localizer.h"

namespace StoryrailBay::Testing {
namespace {

using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::DrawRecorder;

// Converts a length given at scale 1 to pixels at the running display scale, so expectations hold
// at any scale. Convert each length on its own, as the row does: at 1.5, two lengths of 5 make 14
// px together, while one of 10 makes 15.
std::int32_t AudioU(float n) { return ScaledSize(n, float(Tuvex::GetViewScaleFactor())); }

// The label test picks block labels out of the recorded strings by this colour alone, so it has to
// match what the row paints them with.
const Tuvex::Color kLabelColor(57, 57, 57);

// Answers the Add Music key with a text of its own, every other key as usual.
class AddMusicLocalizer final : public qelcore::config::Localizer {
public:
    // Matches by substring, so the key may carry more around that name. The text is read at each
    // call, which lets a test change addMusic between two paints.
    qelcore::utility::PlatformString Localize(const char* text) override {
        if (std::string(text).find("WelcomeStringAddMusic") != std::string::npos) return addMusic;
        return qelcore::config::DefaultLocalize(text);
    }
    qelcore::utility::PlatformString addMusic = u"Add Music";
};

class StoryrailAudioRow : public StoryrailWindowTest {
protected:
    void TearDown() override {
        // The localizer set by a test is a local of its body and is already destroyed here, so the
        // global pointer is cleared before the window goes down.
        qelcore::config::Localizer::Set(nullptr);
        // Fixed metrics are global too; left on, they would change text widths in later tests.
        Tuvex::Testing::EnableFixedFontMetrics(false);
        StoryrailWindowTest::TearDown();
    }
    // Takes the width at scale 1 and scales both sides, so a window holds the same share of the
    // timeline at each scale.
    StoryrailAudioTrackView& Open(ProjectBuilder& b, int width = 900) {
        return *OpenHandler(b, Rect(0, 0, AudioU(float(width)), AudioU(300))).GetStoryrailView()->GetAudioRow();
    }
    StoryrailAudioTrackView& Row() { return *mHandler->GetStoryrailView()->GetAudioRow(); }
    // The row is invalidated first so that the redraw really repaints it. State such as the import
    // button's visibility is settled during the paint, so call this before reading it.
    void Paint() {
        Row().Invalidate();
        mHandler->Redraw();
    }
    // The box is reported in screen coordinates and converted in place, to be compared with block
    // rectangles and the row's client area.
    Rect ZoneInRow() {
        Rect zone = Row().GetGuidingBoxScreenRect();
        Row().ScreenToClient(zone);
        return zone;
    }
    // The index is not checked: the project must have more than i audio items.
    static std::shared_ptr<StoryrailAudioTrackItem> Block(std::size_t i) { return (*GetCommonInfo()->GetAudioItems())[i]; }
};

TEST_F(StoryrailAudioRow, AnEmptyRowCentresTheZoneWithTheImportButtonBesideIt) {
    ProjectBuilder b("V1: A[0,2)");
    auto& row = Open(b);
    Paint();
    const Rect client = row.ClientRect();
    const Rect zone = ZoneInRow();
    EXPECT_EQ(zone.width, row.GetAddMusicZoneWidth());
    // Whole-pixel centring: with a client 900 px wide and a zone of 126, x is 387. An odd
    // remainder leaves its extra pixel on the right.
    EXPECT_EQ(zone.x, (client.width - zone.width) / 2);
    EXPECT_EQ(zone.y, (client.height - AudioU(26)) / 2);
    EXPECT_EQ(zone.height, AudioU(26));
    const Rect button = row.GetImportButton().GetBounds();
    EXPECT_EQ(button.x, zone.x + zone.width + AudioU(10));
    EXPECT_EQ(button.y - client.y, client.y + client.height - (button.y + button.height));
    EXPECT_TRUE(row.GetImportButton().IsShown());
    // Hovered (and held down) it shows its hover picture; the dimmed one is
    // only for a disabled button.
    const auto& pictures = row.GetImportButton().GetBitmaps();
    // Buffers are compared by address, not by content. This check comes first because a missing
    // hover picture would also differ from the other two.
    ASSERT_NE(pictures.rollover.GetPixels(), nullptr);
    EXPECT_NE(pictures.rollover.GetPixels(), pictures.normal.GetPixels());
    EXPECT_NE(pictures.rollover.GetPixels(), pictures.disabled.GetPixels());
}

TEST_F(StoryrailAudioRow, TheZoneFollowsTheLastBlockAndNotTheScroll) {
    ProjectBuilder b(Clips(30) + "\nA5: m[0,3) n[3,6)");
    Open(b);
    Paint();
    const Rect last = Block(1)->GetRect();
    const Rect before = ZoneInRow();
    EXPECT_EQ(before.x, last.x + last.width + AudioU(5));
    // Repaints under a recorder of its own and keeps the fills in the colour of an unselected
    // block. The recorder must exist before the paint to catch it.
    const auto blocks = [&] {
        DrawRecorder recorder;
        Paint();
        std::vector<Rect> out;
        for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
            if (op.color == Tuvex::Color(203, 203, 203)) out.push_back(op.rect);
        return out;
    };
    const auto unscrolled = blocks();
    GetCommonInfo()->SetScrollOffset(-AudioU(200));
    const auto scrolled = blocks();
    EXPECT_EQ(ZoneInRow(), before);
    EXPECT_EQ(scrolled, unscrolled);
    // Two empty lists would compare equal as well, so the count proves that both blocks were
    // drawn.
    EXPECT_EQ(scrolled.size(), 2u);
}

TEST_F(StoryrailAudioRow, LabelsAreCutBeforeTheLastDotAndShortenedWhenTooWide) {
    Tuvex::Testing::EnableFixedFontMetrics(true);  // every character 7 px wide
    // At 7 px a character the second name needs 2100 px, more than the whole 900 px window at
    // scale 1, while the first fits easily.
    ProjectBuilder b("V1: A[0,10)\nA5: Song.mp3[0,5) " + std::string(300, 'W') + ".wav[5,10)");
    Open(b);
    DrawRecorder recorder;
    Paint();
    std::vector<Tuvex::Testing::DrawOp> labels;
    for (const auto& op : recorder.Ops(DrawOpKind::kString))
        if (op.color == kLabelColor) labels.push_back(op);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, u"Song");
    EXPECT_EQ(labels[0].truncate, int(Tuvex::Truncate::kEnd));
    EXPECT_EQ(labels[1].truncate, int(Tuvex::Truncate::kEllipsisEnd));
    // Without its extension the name is exactly 300 characters, so fewer means that it was really
    // shortened.
    EXPECT_LT(labels[1].text.size(), 300u);
    const Rect r = Block(1)->GetRect();
    const float s = Tuvex::GetViewScaleFactor();
    // The two scaled lengths come off as whole pixels, the last 20 as a float, and the result is
    // truncated once. At scale 1 a block 200 px wide leaves 159.
    EXPECT_EQ(labels[1].rect.width,
              std::int32_t(float(r.width - AudioU(3) - AudioU(18)) - 20.0f * s));
}

TEST_F(StoryrailAudioRow, ItemNamesKeepAllBeforeTheirLastDot) {
    const struct {
        std::string name;
        std::u16string label;
    } cases[] = {{"SONG.MP3", u"SONG"}, {"noext", u"noext"}, {".mp3", u""}, {"x.tar.wav", u"x.tar"},
                 {"a.mp3.", u"a.mp3"}, {std::string(10000, 'a'), std::u16string(10000, u'a')}};
    // Each name gets its own one-second slot so that the items don't overlap: the fourth becomes
    // x.tar.wav[3,4).
    std::string line = "A5:";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        line += " " + cases[i].name + "[" + std::to_string(i) + "," + std::to_string(i + 1) + ")";
    ProjectBuilder b("V1: A[0,2)\n" + line);
    // No window is opened here: the label is worked out from the track item alone.
    for (const auto& c : cases) EXPECT_EQ(StoryrailAudioTrackView::GetAudioItemName(b.Item(c.name)), c.label);
    EXPECT_EQ(StoryrailAudioTrackView::GetAudioItemName(nullptr), u"");
}

TEST_F(StoryrailAudioRow, ALongAddMusicTextWidensTheZoneOnceAndForAll) {
    Tuvex::Testing::EnableFixedFontMetrics(true);
    AddMusicLocalizer localizer;
    qelcore::config::Localizer::Set(&localizer);
    ProjectBuilder b("V1: A[0,2)");
    auto& row = Open(b);
    Paint();
    const std::int32_t initial = row.GetAddMusicZoneWidth();
    EXPECT_EQ(initial, AudioU(126));
    // Forty characters at 7 px are 280 px, by themselves wider than the first zone of 126 at scale
    // 1.
    localizer.addMusic = std::u16string(40, u'M');
    Paint();
    const std::int32_t wide = row.GetAddMusicZoneWidth();
    // Icon, text and a side margin on either side; at 1.5 two margins are a
    // pixel narrower than one double gap.
    const auto text =
        std::int32_t(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0)).StringWidth(localizer.addMusic));
    const std::int32_t icon =
        Tuvex::Bitmap::LoadBitmapW(StoryrailBay::GetResourceCollection(), std::string("E_music_iconwatermark.png")).GetSize().width;
    EXPECT_EQ(wide, icon + text + 2 * AudioU(5));
    EXPECT_EQ(ZoneInRow().width, wide);
    localizer.addMusic = u"Add";
    Paint();
    // The zone grows to fit a longer text but does not shrink back for a shorter one.
    EXPECT_EQ(row.GetAddMusicZoneWidth(), wide);
}

TEST_F(StoryrailAudioRow, TheMenuIconAnswersHoverPressAndClick) {
    ProjectBuilder b("V1: A[0,6)\nA5: m[0,3) n[3,6)");
    auto& row = Open(b);
    Paint();
    const auto item = Block(0);
    const Rect r = item->GetRect();
    // The inset of the icon from the block's edge, halved in whole pixels: 1 at scale 1, 2 at
    // scale 2. At scale 1, a block from x 0 to 100 puts onIcon at x 83, two pixels inside the 18
    // px icon.
    const std::int32_t d = AudioU(1) / 2 + 1;
    const Point onIcon(r.x + r.width - d - AudioU(18) + 2, r.y + d + 2);
    const Point offIcon(r.x + d + 2, r.y + r.height - d - 2);
    std::int32_t part = -1;
    EXPECT_TRUE(row.HitTestItemPart(onIcon, item, kHitModeHover, part, false));
    EXPECT_EQ(part, kItemPartMediaIcon);
    EXPECT_EQ(item->GetMenuHoverState(), 1);
    // A press on the icon is answered but names no part; only the hover state moves, from 1 to 2.
    // The miss below sets it back to 0.
    EXPECT_TRUE(row.HitTestItemPart(onIcon, item, kHitModePress, part, false));
    EXPECT_EQ(part, kItemPartNone);
    EXPECT_EQ(item->GetMenuHoverState(), 2);
    EXPECT_FALSE(row.HitTestItemPart(offIcon, item, kHitModeHover, part, false));
    EXPECT_EQ(item->GetMenuHoverState(), 0);
    // A click selects the item alone.
    GetSelectionHandler()->SelectTrackItem(Block(1), 0);
    // The last argument makes this a click, though the mode is still hover. The other block was
    // selected beforehand to show that the click replaces the selection.
    EXPECT_TRUE(row.HitTestItemPart(onIcon, item, kHitModeHover, part, true));
    EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(item));
    EXPECT_FALSE(GetSelectionHandler()->IsTrackItemSelected(Block(1)));
}

TEST_F(StoryrailAudioRow, LowOrNarrowItemsReportNoPart) {
    ProjectBuilder b("V1: A[0,6)\nA5: m[0,3)");
    auto& row = Open(b);
    const auto item = Block(0);
    const Rect original = item->GetRect();
    // The limits differ: a height of exactly 18 is already too low, while the width fails at one
    // pixel under 18.
    for (const Rect r : {Rect(original.x, original.y, original.width, AudioU(18)),
                         Rect(original.x, original.y, AudioU(18) - 1, original.height)}) {
        item->SetRect(r);
        item->SetMenuHoverState(1);
        std::int32_t part = -1;
        EXPECT_FALSE(row.HitTestItemPart(Point(r.x + r.width - 3, r.y + 3), item, kHitModeHover, part, false));
        EXPECT_EQ(part, kItemPartNone);
        // The state stays 1 because such an item is turned down before its hover state is touched;
        // a miss on a large enough block resets it to 0.
        EXPECT_EQ(item->GetMenuHoverState(), 1);
    }
}

TEST_F(StoryrailAudioRow, MusicIsCountedOncePerNewItem) {
    // The records are global, so they are cleared and switched on before the window opens, or a
    // count made while opening would be lost.
    Glimmet::Testing::ClearRecords();
    Glimmet::Testing::SetRecording(true);
    ProjectBuilder b("V1: A[0,6)\nA5: m[0,3) n[3,6)");
    Open(b);
    Paint();
    // The second paint meets the same two items and must add no usage.
    Paint();
    std::size_t usages = 0;
    for (const auto& r : Glimmet::Testing::GetRecords())
        if (r.kind == Glimmet::Testing::GlimmetRecord::Kind::kUsage && r.key == "NumberOfMusicOnStoryrail") ++usages;
    EXPECT_EQ(usages, 2u);
    EXPECT_EQ(GetCommonInfo()->GetItemCount(), 2);
    Glimmet::Testing::SetRecording(false);
}

TEST_F(StoryrailAudioRow, ADragOverHidesTheImportButtonUntilThePaintAfterIt) {
    ProjectBuilder b("V1: A[0,2)");
    auto& row = Open(b);
    Paint();
    ASSERT_TRUE(row.GetImportButton().IsShown());
    GetCommonInfo()->SetDragOverActive(true);
    DrawRecorder recorder;
    Paint();
    EXPECT_FALSE(row.GetImportButton().IsShown());
    GetCommonInfo()->SetDragOverActive(false);
    // Clearing the flag alone changes nothing: the button's visibility is decided in the paint.
    EXPECT_FALSE(row.GetImportButton().IsShown());
    Paint();
    EXPECT_TRUE(row.GetImportButton().IsShown());
}

TEST_F(StoryrailAudioRow, ASnapshotShowsBlocksLabelsAndTheZone) {
    ProjectBuilder b("V1: A[0,10)\nA5: Morning.mp3[0,3) Evening_Song_With_A_Long_Name.wav[3,5) Night.mp3[5,8)");
    auto& row = Open(b);
    // Puts the three blocks in different states: the first plain, the second selected, the third
    // hovered with its menu icon lit. Each has its own fill colour below.
    GetSelectionHandler()->SelectTrackItem(Block(1), 0);
    row.SetHoverItem(Block(2));
    Block(2)->SetMenuHoverState(1);
    Paint();
    // The scale is part of the name, 150 for 1.5, so runs at different scales keep separate
    // pictures.
    const std::string png = ::testing::TempDir() + "storyrail-audio-row-scale" +
                            std::to_string(int(Tuvex::GetViewScaleFactor() * 100)) + ".png";
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, mHandler));
    // Goes from row to screen coordinates, takes off the handler's origin and multiplies by the
    // scale factor to reach snapshot pixels: screen x 130 with the origin at 100 and a factor of 2
    // reads column 60.
    const auto pixel = [&](Point p) {
        row.ClientToScreen(p);
        Point origin(0, 0);
        mHandler->ClientToScreen(origin);
        const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(*mHandler);
        const float s = float(Tuvex::GetScaleFactor());
        return pixels.At(int(float(p.x - origin.x) * s), int(float(p.y - origin.y) * s));
    };
    // Samples just inside the corner opposite the menu icon, where the block's fill shows.
    const auto bottomLeft = [](const Rect& r) { return Point(r.x + 3, r.y + r.height - 3); };
    EXPECT_EQ(pixel(bottomLeft(Block(0)->GetRect())), Tuvex::Color(203, 203, 203));
    EXPECT_EQ(pixel(bottomLeft(Block(1)->GetRect())), Tuvex::Color(78, 124, 191));
    EXPECT_EQ(pixel(bottomLeft(Block(2)->GetRect())), Tuvex::Color(255, 255, 255));
    const Rect zone = ZoneInRow();
    EXPECT_EQ(pixel(Point(zone.x, zone.y + zone.height / 2)), Tuvex::Color(150, 150, 150));
}

}  // namespace
}  // namespace StoryrailBay::Testing
