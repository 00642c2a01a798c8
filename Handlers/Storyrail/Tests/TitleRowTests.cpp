// The title row: caption bubbles and their icons, the add-text spot, the
// read-only band with its expert-edit button, and the icon hit test, in what
// was drawn, at the display scale the test runs at.
#include <optional>
#include <string>
#include <vector>

#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace StoryrailBay::Testing {
namespace {

using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::DrawRecorder;

// Turns a layout measure into whole pixels at the current view scale. Each call yields a whole
// number by itself, so TitleU(14) + TitleU(4) can differ from TitleU(18) at a fractional scale.
// The expected rectangles keep such sums split for that reason.
std::int32_t TitleU(float n) { return ScaledSize(n, float(Tuvex::GetViewScaleFactor())); }

// Drawn colours are compared exactly with these two. Blue serves both as the outline of a hovered
// caption and as the fill of a selected one.
const Tuvex::Color kBlue(78, 124, 191);
const Tuvex::Color kBand(219, 197, 154);

class StoryrailTitleRow : public StoryrailWindowTest {
protected:
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        // Runs after the base set-up, so commands posted while it ran do not enter the counts the
        // tests take.
        Tuvex::Testing::ClearPostedCommands();
    }
    // Clips with these names are captions (title media).
    static void Captions(ProjectBuilder& b, std::initializer_list<const char*> names) {
        BE::MediaDescription title;
        title.content = BE::ContentType::kTitle;
        title.hasAudio = false;
        // The tests call this before Add, so that the title description is in place when the
        // timeline text names the clip.
        for (const char* name : names) b.SetMedia(name, title);
    }
    // The window size is scaled too, so the layout keeps its proportions at each display scale.
    // The row goes away with the handler: do not use the returned reference after Close().
    StoryrailTitleTrackView& Open(ProjectBuilder& b) {
        return *OpenHandler(b, Rect(0, 0, TitleU(900), TitleU(300))).GetStoryrailView()->GetTitleRow();
    }
    StoryrailTitleTrackView& Row() { return *mHandler->GetStoryrailView()->GetTitleRow(); }
    void Paint() {
        // Without this, Redraw could find nothing to paint when the row has not changed. A
        // DrawRecorder has to exist before Paint() is called, or the drawing goes unrecorded.
        Row().Invalidate();
        mHandler->Redraw();
    }
    // A row rectangle (row coordinates) as the recorder sees it (window coordinates).
    Rect InWindow(Rect r) {
        // Both origins are taken to screen coordinates, and their difference is the row's place in
        // the window. With the row at (110, 250) and the window at (100, 200) on screen, a
        // rectangle moves by (10, 50).
        Point row(0, 0), window(0, 0);
        Row().ClientToScreen(row);
        mHandler->ClientToScreen(window);
        r.x += row.x - window.x;
        r.y += row.y - window.y;
        return r;
    }
    // The title item of the clip: its caption, or its empty place when caption is false.
    static std::shared_ptr<StoryrailTitleTrackItem> TitleOver(const BE::Ref<BE::ITrackItem>& clip, bool caption) {
        // A caption and an empty place can refer to the same clip, so the clip alone does not
        // settle the match: the type of the track item tells them apart. Items without a track
        // item are passed over, and the result is null when nothing fits.
        for (const auto& item : *GetCommonInfo()->GetTitleItems())
            if (item->GetClipTrackItem() == clip && item->PeekTrackItem() &&
                (item->PeekTrackItem()->GetType() == BE::kTrackItemType_Clip) == caption)
                return item;
        return nullptr;
    }
    static void SelectCells(std::initializer_list<std::size_t> cells) {
        auto selection = GetSelectionHandler();
        // Clearing first makes the given cells the whole selection. The numbers are indexes into
        // the video items, so 1 is the second clip.
        selection->ClearSelection();
        for (const std::size_t i : cells) selection->SelectTrackItem((*GetCommonInfo()->GetVideoItems())[i], 0x01);
    }
    static Rect RowRect(const std::shared_ptr<StoryrailGenericTrackItem>& item) {
        // Item rectangles are in model coordinates. Adding the scroll offset gives the place in
        // the row that painting uses, while the hit test takes the model rectangle as it is.
        const Rect r = item->GetRect();
        return Rect(r.x + GetCommonInfo()->scrollOffset(), r.y, r.width, r.height);
    }
    static Tuvex::Extent PictureSize(const char* name) {
        // Expected icon sizes come from the loaded picture itself, so they follow whichever size
        // the resources supply.
        return Tuvex::Bitmap::GetBitmap(GetResourceCollection(), name).GetSize();
    }
    // Takes a point in row coordinates through the screen to the window, then multiplies by the
    // scale factor, because the snapshot is indexed in device pixels. An offset of 10 at scale 1.5
    // reads pixel 15. Paint first if the state has changed.
    Tuvex::Color RowPixel(Point p) {
        Row().ClientToScreen(p);
        Point origin(0, 0);
        mHandler->ClientToScreen(origin);
        const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(*mHandler);
        const float s = float(Tuvex::GetScaleFactor());
        return pixels.At(int(float(p.x - origin.x) * s), int(float(p.y - origin.y) * s));
    }
    std::string SnapshotPath(const char* name) const {
        // The scale in percent is part of the name, so runs at different scales do not overwrite
        // each other's pictures: 1.5 gives 150.png at the end.
        return ::testing::TempDir() + name + std::to_string(int(Tuvex::GetViewScaleFactor() * 100)) + ".png";
    }
    static bool Has(const std::vector<Tuvex::Testing::DrawOp>& ops, const Rect& r) {
        for (const auto& op : ops)
            if (op.rect == r) return true;
        return false;
    }
};

TEST_F(StoryrailTitleRow, ReadOnlyCaptionsShowOnlyTheBandItsAlertAndTheExpertButton) {
    ProjectBuilder b;
    Captions(b, {"T"});
    b.Add("V1: A[0,2) B[2,4) C[4,6)\nV3: T[1,3)");  // over two clips: read-only
    auto& row = Open(b);
    DrawRecorder recorder;
    Paint();
    const Rect last = GetCommonInfo()->GetVideoItems()->back()->GetRect();
    const Rect client = row.ClientRect();
    std::vector<Rect> bands;
    for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
        if (op.color == kBand) bands.push_back(op.rect);
    // The band starts right of a fixed margin and ends at the right edge of the last clip cell,
    // hence the margin is taken off the width. A strip of TitleU(6) stays free at the bottom.
    const Rect band(TitleU(14) + TitleU(4), 0, last.x + last.width - (TitleU(14) + TitleU(4)),
                    client.height - TitleU(6));
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0], InWindow(band));
    EXPECT_TRUE(Has(recorder.Ops(DrawOpKind::kImage), InWindow(Rect(band.x, 0, TitleU(14), TitleU(14)))));
    // Caption bubbles are outlined with polygons, so an empty list shows that no bubble was drawn.
    EXPECT_TRUE(recorder.Ops(DrawOpKind::kPolygon).empty());

    // Hovering answers nothing and writes no part.
    std::int32_t part = 77;
    const auto caption = (*GetCommonInfo()->GetTitleItems())[0];
    const Rect r = caption->GetRect();
    EXPECT_FALSE(row.HitTestItemPart(Point(r.x + TitleU(6), r.y + TitleU(5)), caption, kHitModeHover, part, false));
    EXPECT_EQ(part, 77);

    // The button sits over the band, centred on it.
    const auto& button = row.GetExpertEditButton();
    EXPECT_TRUE(button.IsShown());
    // The row's own width limits the value, so a long timeline cannot push the button out of view.
    // At scale 1, with the last cell ending at 500 in a row 900 wide, x is 18 + (500 - 120) / 2 =
    // 208.
    const std::int32_t w = std::min(last.x + last.width, client.width);
    EXPECT_EQ(button.GetBounds().x, TitleU(14) + TitleU(4) + (w - TitleU(120)) / 2);
    EXPECT_EQ(button.GetBounds().width, TitleU(120));

    // Once no caption is read-only, the next layout hides it.
    for (const auto& title : *GetCommonInfo()->GetTitleItems())
        if (title->GetTitleKind() == 2) title->SetTitleKind(1);
    row.LayoutExpertEditButton();
    EXPECT_FALSE(button.IsShown());
}

TEST_F(StoryrailTitleRow, WithoutClipsTheReadOnlyBandIsOneCellWide) {
    ProjectBuilder b;
    Captions(b, {"T"});
    b.Add("V1: A[0,2)\nV3: T[1,3)");
    Open(b);
    // The model keeps the read-only title after its clip; take the clip cells away.
    GetCommonInfo()->GetVideoItems()->clear();
    DrawRecorder recorder;
    Paint();
    std::vector<Rect> bands;
    for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
        if (op.color == kBand) bands.push_back(op.rect);
    ASSERT_EQ(bands.size(), 1u);
    // With no last cell to end at, the band takes the cell width, cut to whole pixels for the
    // comparison.
    EXPECT_EQ(bands[0].width, std::int32_t(GetCommonInfo()->GetCellWidth()));
}

TEST_F(StoryrailTitleRow, TheExpertCommandAnswersAtOnceAndSwitchesAfterThePump) {
    ProjectBuilder b("V1: A[0,2)");
    auto& row = Open(b);
    // Counts just the workspace switch, so other commands in the posted list do not disturb the
    // result.
    const auto posted = [] {
        std::size_t n = 0;
        for (const auto& r : Tuvex::Testing::GetPostedCommands()) n += r.id == WSP::kCmdExpertWorkspace ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(row.ObeyCommand(Tuvex::Command(kCmdEditCaptionsInExpert)));
    EXPECT_EQ(posted(), 0u);
    // The switch waits in the main thread queue. The count is 0 before this call and 1 after it,
    // which proves that the command handler itself posts nothing directly.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(posted(), 1u);
}

TEST_F(StoryrailTitleRow, BubblesAreOutlinedAndFilledByHoverAndSelection) {
    ProjectBuilder b;
    Captions(b, {"T"});
    b.Add("V1: A[0,2) B[2,4)\nV3: T[0,1)");
    auto& row = Open(b);
    const auto caption = TitleOver(b.Item("A"), true);
    ASSERT_TRUE(caption);
    ASSERT_EQ(caption->GetTitleKind(), 1);
    const Rect r = RowRect(caption);
    const std::int32_t t = TitleU(1);
    // The body is the item without its outline on each side and without the strip of TitleU(6)
    // below. At scale 1, an item of 100 x 40 has a body of 98 x 32.
    const Rect body(r.x + t, r.y + t, r.width - 2 * t, r.height - TitleU(6) - 2 * t);
    const struct {
        const char* name;
        bool hovered;
        bool selected;
        // No value means that no outline may be drawn at all, as for a caption that is selected
        // but not hovered.
        std::optional<Tuvex::Color> outline;
        Tuvex::Color fill;
    } cases[] = {
        {"plain", false, false, Tuvex::Color(0, 0, 0), Tuvex::Color(255, 255, 255)},
        {"hovered", true, false, kBlue, Tuvex::Color(255, 255, 255)},
        {"selected", false, true, std::nullopt, kBlue},
        {"selected and hovered", true, true, kBlue, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so selection and hover from the previous case have to be
        // reset before the next paint.
        GetSelectionHandler()->ClearSelection();
        if (c.selected) GetSelectionHandler()->SelectTrackItem(caption, 0);
        row.SetHoverItem(c.hovered ? caption : nullptr);
        DrawRecorder recorder;
        Paint();
        std::vector<Tuvex::Color> outlines;
        // The recorded outline rectangle is one pixel wider and higher than the item. Matching the
        // whole rectangle keeps other polygons out of the count.
        for (const auto& op : recorder.Ops(DrawOpKind::kPolygon))
            if (op.rect == InWindow(Rect(r.x, r.y, r.width + 1, r.height + 1))) outlines.push_back(op.color);
        if (c.outline) {
            ASSERT_EQ(outlines.size(), 1u);
            EXPECT_EQ(outlines[0], *c.outline);
        } else {
            EXPECT_TRUE(outlines.empty());
        }
        // Each matching fill overwrites the flag, so the last one painted over the body decides,
        // as it would on screen.
        bool filled = false;
        for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
            if (op.rect == InWindow(body)) filled = op.color == c.fill;
        EXPECT_TRUE(filled);
    }
}

TEST_F(StoryrailTitleRow, TheCaptionIconsLieWhereTheBodyPutsThem) {
    ProjectBuilder b;
    Captions(b, {"T"});
    b.Add("V1: A[0,2) B[2,4)\nV3: T[0,1)");
    Open(b);
    const Rect r = RowRect(TitleOver(b.Item("A"), true));
    const std::int32_t t = TitleU(1);
    const Rect body(r.x + t, r.y + t, r.width - 2 * t, r.height - TitleU(6) - 2 * t);
    const auto duration = PictureSize("E_Duration_iconCaption.png");
    const auto edit = PictureSize("E_Edit_iconCaption.png");
    const auto menu = PictureSize("E_Caption_DropDown_N.png");
    DrawRecorder recorder;
    Paint();
    const auto images = recorder.Ops(DrawOpKind::kImage);
    EXPECT_TRUE(Has(images, InWindow(Rect(body.x + TitleU(4), body.y + TitleU(3), duration.width, duration.height))));
    // Both halves are cut to whole pixels separately. A body 98 wide and an icon 15 wide give 49 -
    // 7 = 42, whereas (98 - 15) / 2 would give 41, so keep the expression in this form.
    EXPECT_TRUE(Has(images, InWindow(Rect(body.x + body.width / 2 - edit.width / 2, body.y + TitleU(3), edit.width,
                                          edit.height))));
    // The menu icon is placed from the right edge of the body, and it sits twice as far down as
    // the other two icons.
    EXPECT_TRUE(Has(images, InWindow(Rect(body.x + body.width - TitleU(3) - TitleU(4) - menu.width,
                                          body.y + 2 * TitleU(3), menu.width, menu.height))));
}

TEST_F(StoryrailTitleRow, TheAddTextSpotShowsOnlyOverTheSingleSelectedPlainClip) {
    ProjectBuilder b;
    Captions(b, {"T", "U"});
    b.Add("V1: A[0,2) B[2,4) C[4,6)\nV3: T[0,2) U[4,5)");  // the gap over B is its empty place
    Open(b);
    const auto spot = TitleOver(b.Item("B"), false);
    ASSERT_TRUE(spot);
    const Rect r = RowRect(spot);
    const std::int32_t t = TitleU(1);
    const Rect body(r.x + t, r.y + t, r.width - 2 * t, r.height - TitleU(6) - 2 * t);
    const Rect icon(body.x + body.width / 2 - TitleU(12), body.y + TitleU(3), TitleU(24), TitleU(24));
    // B is the clip without a caption. C alone shows nothing because U lies over it, and B
    // together with C shows nothing because two clips are selected.
    const struct {
        const char* name;
        std::vector<std::size_t> cells;
        bool shown;
    } cases[] = {{"B alone", {1}, true}, {"nothing", {}, false}, {"B and C", {1, 2}, false}, {"C alone", {2}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto selection = GetSelectionHandler();
        selection->ClearSelection();
        for (const std::size_t i : c.cells)
            selection->SelectTrackItem((*GetCommonInfo()->GetVideoItems())[i], c.cells.size() > 1 ? 0x01 : 0);
        DrawRecorder recorder;
        Paint();
        EXPECT_EQ(Has(recorder.Ops(DrawOpKind::kImage), InWindow(icon)), c.shown);
        // The enabled state must agree with the drawing, so that the spot does not react where no
        // icon is visible.
        EXPECT_EQ(spot->IsEnabled(), c.shown);
    }
}

// A clip with nothing over it has its add-text place, whether the title
// track is empty or its captions end before the clip.
TEST_F(StoryrailTitleRow, AClipWithNothingOverItHasItsAddTextPlace) {
    const struct {
        const char* what;
        const char* text;
        const char* snapshot;
    } cases[] = {
        {"an empty title track", "V1: A[0,2) B[2,4)", "storyrail-title-spot-empty-track-scale"},
        {"captions ending before the clip", "V1: A[0,2) B[2,4)\nV3: T[0,2)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b;
        Captions(b, {"T"});
        b.Add(c.text);
        Open(b);
        const auto spot = TitleOver(b.Item("B"), false);
        ASSERT_TRUE(spot) << "no title place over the clip";
        // Kind 0 is the empty place, in contrast to 1 for an ordinary caption and 2 for a
        // read-only one.
        EXPECT_EQ(spot->GetTitleKind(), 0);
        SelectCells({1});
        const Rect r = RowRect(spot);
        const std::int32_t t = TitleU(1);
        const Rect body(r.x + t, r.y + t, r.width - 2 * t, r.height - TitleU(6) - 2 * t);
        const Rect icon(body.x + body.width / 2 - TitleU(12), body.y + TitleU(3), TitleU(24), TitleU(24));
        DrawRecorder recorder;
        Paint();
        EXPECT_TRUE(spot->IsEnabled());
        EXPECT_TRUE(Has(recorder.Ops(DrawOpKind::kImage), InWindow(icon))) << "no add-text icon";
        if (c.snapshot) {
            ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(SnapshotPath(c.snapshot), mHandler));
        }
        // Each case builds its own project and window, so this one is closed before the next is
        // opened.
        Close();
    }
}

TEST_F(StoryrailTitleRow, HoverFlagsFollowTheIconsAndRepaintOnlyOnAChange) {
    ProjectBuilder b;
    Captions(b, {"T"});
    b.Add("V1: A[0,2) B[2,4)\nV3: T[0,1)");
    auto& row = Open(b);
    const auto caption = TitleOver(b.Item("A"), true);
    const Rect r = caption->GetRect();  // model coordinates, as the row's handlers pass them
    const Point onDuration(r.x + TitleU(4) + 1, r.y + TitleU(3) + 1);
    // Halfway across but near the bottom of the item, below the row of icons.
    const Point offIcons(r.x + r.width / 2, r.y + r.height - TitleU(8));
    // Clears any repaint still pending from opening, so the invalid state checked below can come
    // only from the hit test.
    mHandler->Redraw();
    std::int32_t part = 0;
    // A press stores the hover state 1.
    EXPECT_TRUE(row.HitTestItemPart(onDuration, caption, kHitModePress, part, false));
    EXPECT_EQ(part, kItemPartCaptionDurationIcon);
    EXPECT_EQ(caption->Hover().duration, 1);
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
    mHandler->Redraw();
    // The same answer again changes nothing and repaints nothing.
    EXPECT_TRUE(row.HitTestItemPart(onDuration, caption, kHitModeHover, part, false));
    EXPECT_FALSE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
    // Leaving the icons clears the flag.
    EXPECT_FALSE(row.HitTestItemPart(offIcons, caption, kHitModeHover, part, false));
    // Here the part is written back to none although the answer is false. A read-only caption
    // differs: its hit test leaves the caller's value alone.
    EXPECT_EQ(part, kItemPartNone);
    EXPECT_EQ(caption->Hover().duration, 0);
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
}

TEST_F(StoryrailTitleRow, ALowRowPaintsNothingButTheBand) {
    ProjectBuilder b;
    Captions(b, {"T", "U"});
    b.Add("V1: A[0,2) B[2,4)\nV3: T[0,1)");
    auto& row = Open(b);
    const Rect bounds = row.GetBounds();
    // The first rectangle is one pixel lower than TitleU(20), and the second is high enough but
    // has no width. In both, PaintItems must draw nothing.
    for (const Rect low : {Rect(bounds.x, bounds.y, bounds.width, TitleU(20) - 1), Rect(bounds.x, bounds.y, 0, 40)}) {
        row.SetBounds(low);
        // The drawing surface is kept at least one pixel in each direction, since the second
        // rectangle has a width of 0.
        Tuvex::DC dc(std::max(1, low.width), std::max(1, low.height), 1.0f);
        DrawRecorder recorder;
        row.PaintItems(dc, true, false, false, false);
        EXPECT_TRUE(recorder.Ops().empty());
    }
}

TEST_F(StoryrailTitleRow, ATitleViewClosingAfterTheRowIsGoneReachesNobody) {
    ProjectBuilder b("V1: A[0,2)");
    Open(b);
    const auto closedPosts = [] {
        std::size_t n = 0;
        for (const auto& r : Tuvex::Testing::GetPostedCommands()) n += r.id == kCmdTitleViewClosed ? 1 : 0;
        return n;
    };
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleViewClose, Dravo::TitleViewClosingMessage());
    // At least one, not exactly one: the test depends on the row answering the message, not on how
    // often the command is posted.
    EXPECT_GE(closedPosts(), 1u);
    // Gone, the row hears the title stations no more.
    Close();
    // Drops the posts from the first broadcast and from closing, so the final count covers the
    // second broadcast alone.
    Tuvex::Testing::ClearPostedCommands();
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleViewClose, Dravo::TitleViewClosingMessage());
    // Lets delayed work run before counting, otherwise a late post would be missed and the zero
    // would prove nothing.
    Tuvex::Testing::Loop::RunUntilIdle();
    EXPECT_EQ(closedPosts(), 0u);
}

TEST_F(StoryrailTitleRow, ASnapshotShowsPlainSelectedAndHoveredCaptionsAndTheAddTextSpot) {
    ProjectBuilder b;
    Captions(b, {"T", "U", "W"});
    b.Add("V1: A[0,2) B[2,4) C[4,6) D[6,8)\nV3: T[0,2) U[2,4) W[6,8)");
    auto& row = Open(b);
    const auto selected = TitleOver(b.Item("B"), true);
    GetSelectionHandler()->SelectTrackItem(selected, 0);
    const auto hovered = TitleOver(b.Item("A"), true);
    row.SetHoverItem(hovered);
    // Sets the edit icon's hover flag directly, so the picture shows the hovered icon without a
    // mouse move.
    hovered->Hover().edit = 1;
    Paint();
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(SnapshotPath("storyrail-title-row-scale"), mHandler));
    // A point near the lower left corner of the body, away from the icons and inside the outline.
    // At scale 1, an item 40 high has body rows 1 to 32, and this reads row 31.
    const auto bodyCorner = [](const std::shared_ptr<StoryrailTitleTrackItem>& item) {
        const Rect r = RowRect(item);
        return Point(r.x + TitleU(1) + 1, r.y + r.height - TitleU(6) - TitleU(1) - 2);
    };
    EXPECT_EQ(RowPixel(bodyCorner(selected)), kBlue);
    EXPECT_EQ(RowPixel(bodyCorner(hovered)), Tuvex::Color(255, 255, 255));
    const Rect h = RowRect(hovered);
    EXPECT_EQ(RowPixel(Point(h.x, h.y + 2)), kBlue);  // the hovered outline
    const Rect w = RowRect(TitleOver(b.Item("D"), true));
    EXPECT_EQ(RowPixel(Point(w.x, w.y + 2)), Tuvex::Color(0, 0, 0));
    // A clip selected alone shows its add-text spot (a selection holds one row's items).
    SelectCells({2});
    // The selection has moved from a caption to a clip, so the row is painted again before its
    // pixels are read.
    Paint();
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(SnapshotPath("storyrail-title-spot-scale"), mHandler));
    EXPECT_TRUE(TitleOver(b.Item("C"), false)->IsEnabled());
    EXPECT_EQ(RowPixel(bodyCorner(TitleOver(b.Item("C"), false))), Tuvex::Color(255, 255, 255));
}

TEST_F(StoryrailTitleRow, ASnapshotShowsTheReadOnlyBandAndItsButton) {
    ProjectBuilder b;
    Captions(b, {"T"});
    b.Add("V1: A[0,2) B[2,4) C[4,6)\nV3: T[1,3)");
    Open(b);
    Paint();
    ASSERT_TRUE(
        Tuvex::Testing::Desktop::Get().WriteSnapshot(SnapshotPath("storyrail-title-readonly-scale"), mHandler));
    // The point must miss the alert icon, which is TitleU(14) wide and high at the band's left
    // end. 16 units in and 20 down is past it both ways, so the plain band colour is read.
    EXPECT_EQ(RowPixel(Point(TitleU(14) + TitleU(4) + TitleU(16), TitleU(20))), kBand);
}

}  // namespace
}  // namespace StoryrailBay::Testing
