// The video row: thumbnails through the generator and the waiting requests,
// the cells' parts, the title drop cell and the Add Media box, in pixels and
// in what was drawn, at the display scale the test runs at.
#include <cmath>
#include <string>

#include "BE/IClip.h"
#include "BE/ISelection.h"
#include "Dravo/ClipSpeed.h"
#include "DravoMedia/StaticImageFactory.h"
#include "DravoMedia/Testing/StaticImages.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Launchers.h"
#include "Tesk/Testing/Thumbnails.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/Loop.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::Loop;
using Answer = Tesk::Testing::ThumbnailAnswer;

// Turns design pixels into pixels at the current view scale, so that the tests hold at other
// scales. The result is a whole number, so U(11) + U(6) need not equal U(17); the sums below are
// scaled part by part for that reason.
std::int32_t U(float n) { return ScaledSize(n, float(Tuvex::GetViewScaleFactor())); }

// Runs the video row in a real window against a scripted thumbnail generator and static picture
// source. Painting is what asks for thumbnails, so a test sets the answer first, opens the row,
// calls Paint, and then reads the waiting requests, the recorded drawing or the window's pixels.
class StoryrailVideoRow : public StoryrailWindowTest {
protected:
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        // The scripted answers are kept outside the fixture and would otherwise carry over from
        // one test to the next.
        Tesk::Testing::ResetThumbnails();
        Dravo::Testing::ResetStaticImages();
    }
    void TearDown() override {
        // The window closes first, so the resets and the work still queued in the loop no longer
        // meet a living row.
        StoryrailWindowTest::TearDown();
        Tesk::Testing::ResetThumbnails();
        Dravo::Testing::ResetStaticImages();
        Loop::RunUntilIdle();
    }
    // A window of width x 300 design pixels, grown with the view scale.
    StoryrailVideoTrackView& OpenRow(ProjectBuilder& b, int width = 900) {
        return *OpenHandler(b, Rect(0, 0, U(float(width)), U(300))).GetStoryrailView()->GetVideoRow();
    }
    // Redraws at once, without waiting for the loop. The row is invalidated first so that it is
    // painted even if nothing in it has changed.
    void Paint() {
        mHandler->GetStoryrailView()->GetVideoRow()->Invalidate();
        mHandler->Redraw();
    }
    // Hands out a share of the cell, read afresh from the model. The index isn't checked and must
    // be below the number of cells.
    static std::shared_ptr<StoryrailVideoTrackItem> Cell(std::size_t i) {
        return (*GetCommonInfo()->GetVideoItems())[i];
    }
    // The cell's thumbnail rectangle in row coordinates (unscrolled).
    static Rect Thumb(std::size_t i) {
        // The thumbnail's rectangle is relative to its cell: a cell at x 17 with a thumbnail at x
        // 4 gives 21 in the row.
        const Rect r = Cell(i)->GetRect();
        const Rect& t = Cell(i)->GetThumbnailRect();
        return Rect(r.x + t.x, r.y + t.y, t.width, t.height);
    }
    // The snapshot covers the whole handler window, so the point goes from the row to the screen,
    // then relative to the handler, and is scaled last. With the row 80 below the handler's top,
    // (10, 5) becomes (10, 85), and pixel (20, 170) at scale 2.
    Tuvex::Color RowPixel(const StoryrailVideoTrackView& row, Point p) {
        row.ClientToScreen(p);
        Point origin(0, 0);
        mHandler->ClientToScreen(origin);
        const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(*mHandler);
        const float s = float(Tuvex::GetScaleFactor());
        return pixels.At(int(float(p.x - origin.x) * s), int(float(p.y - origin.y) * s));
    }
    // Counts the clip cells at least partly of interest to a paint, by the row's own visibility
    // check, as the upper bound for requests.
    static std::size_t VisibleClipCells(const StoryrailVideoTrackView& row) {
        std::size_t n = 0;
        for (const auto& item : *GetCommonInfo()->GetVideoItems()) n += row.IsRectVisible(item->GetRect()) ? 1 : 0;
        return n;
    }

    qelcore::testing::FakeClock mClock;
};

// The limit is inclusive: A lasts 1.5 s and shows its in point, B lasts exactly 2 s and already
// shows the frame two seconds in, as does C with 4.5 s.
TEST_F(StoryrailVideoRow, AClipShowsItsInPointOrTwoSecondsInWhenItIsThatLong) {
    ProjectBuilder b("V1: A[0,1.5) B[1.5,3.5) C[3.5,8)");
    // With answers held back the requests stay in the waiting list, where the time asked for can
    // be checked.
    Tesk::Testing::SetThumbnailAnswer(Answer::kPending);
    auto& row = OpenRow(b);
    Paint();
    const auto& requests = row.ThumbnailRequests();
    const auto inPoint = [&](const char* name) {
        return BE::Ref<BE::IClipTrackItem> { b.Item(name) } -> GetChildClip()->GetClip()->GetMediaInPoint();
    };
    EXPECT_TRUE(requests.IsWaiting(b.Item("A"), inPoint("A")));
    EXPECT_TRUE(requests.IsWaiting(b.Item("B"), inPoint("B") + Seconds(2)));
    EXPECT_TRUE(requests.IsWaiting(b.Item("C"), inPoint("C") + Seconds(2)));
    EXPECT_FALSE(requests.IsWaiting(b.Item("A"), inPoint("A") + Seconds(2)));
    // Three in all, so no cell has asked for a second frame besides its own.
    EXPECT_EQ(requests.Count(), 3u);
}

// Slowed to half speed, A's one and a half seconds of media last three in
// the movie: its frame is still the in point, for there is no frame two
// seconds into its media.
TEST_F(StoryrailVideoRow, ASlowedDownClipShowsAFrameWithinItsMedia) {
    ProjectBuilder b("V1: A[0,1.5) B[1.5,3.5)");
    Tesk::Testing::SetThumbnailAnswer(Answer::kPending);
    auto& row = OpenRow(b);
    // Stands in for the user: it picks half speed and confirms by returning true.
    struct HalfSpeed final : Dravo::IClipSpeedDialog {
        bool Run(Dravo::ClipSpeedChoice& choice) override {
            choice.speed = 0.5;
            return true;
        }
    } halfSpeed;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(b.Item("A"));
    ASSERT_TRUE(Dravo::DoClipSpeed(nullptr, b.Project(), b.Sequence(), selection, false, halfSpeed));
    Tuvex::Testing::Loop::RunUntilIdle();
    // Makes sure the clip really became longer; without that the checks below would only repeat
    // the case of a short clip.
    ASSERT_EQ(b.Item("A")->GetEnd(), Seconds(3));
    Paint();
    const auto in = BE::Ref<BE::IClipTrackItem>{b.Item("A")}->GetChildClip()->GetClip()->GetMediaInPoint();
    EXPECT_TRUE(row.ThumbnailRequests().IsWaiting(b.Item("A"), in));
    EXPECT_FALSE(row.ThumbnailRequests().IsWaiting(b.Item("A"), in + Seconds(2)));
}

TEST_F(StoryrailVideoRow, ThumbnailsAreTheFrameTheStaticPictureOrGreyWithWhiteEdges) {
    ProjectBuilder b("V1: A[0,2)");
    const struct {
        const char* name;
        Answer answer;
        bool staticSource;
    } cases[] = {{"ready", Answer::kReady, false},
                 {"pending", Answer::kPending, false},
                 {"failing", Answer::kFail, false},
                 {"pending, static source", Answer::kPending, true}};
    auto& row = OpenRow(b);
    const Rect t = Thumb(0);
    const Point middle(t.x + t.width / 2, t.y + t.height / 4);
    const auto staticFrame = Dravo::StaticImageFactory::LoadVarnStaticImageAtNaturalSize(2);
    ASSERT_TRUE(staticFrame);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One row serves all the cases, so the scripted answers and the generator are reset and
        // the layout is marked dirty. Otherwise a picture from the case before could still be
        // shown.
        Tesk::Testing::ResetThumbnails();
        Tesk::GetThumbnailGenerator()->Reset();
        row.SetLayoutDirty(true);
        Tesk::Testing::SetThumbnailAnswer(c.answer);
        Dravo::Testing::SetSourcesUseStaticImage(c.staticSource);
        Tuvex::Testing::DrawRecorder recorder;
        Paint();
        const Tuvex::Color inside = RowPixel(row, middle);
        const Tuvex::Color edge = RowPixel(row, Point(t.x + t.width / 2, t.y));
        EXPECT_EQ(edge, Tuvex::Color(255, 255, 255));
        bool greyDrawn = false;
        // The grey fill is looked for among the drawing operations as well as in the pixels, since
        // its opacity, 254 of 255, can't be told from a single pixel.
        for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
            if (op.color == Tuvex::Color(153, 153, 153) && op.rect == t) {
                greyDrawn = true;
                EXPECT_NEAR(op.opacity * 255.0f, 254.0f, 0.01f);
            }
        // Grey is the last resort: it appears only when there is neither a finished frame nor a
        // static picture.
        const bool grey = c.answer != Answer::kReady && !c.staticSource;
        EXPECT_EQ(greyDrawn, grey);
        if (grey) {
            EXPECT_EQ(inside, Tuvex::Color(153, 153, 153));
        }
        if (c.answer == Answer::kReady) {
            // The generator's test frame has a colour derived from the master clip. It is packed
            // with alpha on top, so 0xFF336699 unpacks to 0x33, 0x66 and 0x99.
            const std::uint32_t argb = Tesk::Testing::PatternColor(b.Master("A").get());
            EXPECT_EQ(inside, Tuvex::Color((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
        }
        if (c.staticSource) {
            EXPECT_NE(inside, Tuvex::Color(153, 153, 153));
        }
        // An error is asked again by the next paint, never kept.
        EXPECT_EQ(row.ThumbnailRequests().Count(), c.answer == Answer::kPending ? 1u : 0u);
    }
    // A dimmed selected cell (the drag picture) shows the empty thumbnail at alpha 76.
    Dravo::Testing::SetSourcesUseStaticImage(false);
    Tesk::Testing::SetThumbnailAnswer(Answer::kPending);
    row.SetLayoutDirty(true);
    GetSelectionHandler()->SelectTrackItem(Cell(0), 0);
    Tuvex::Testing::DrawRecorder recorder;
    Tuvex::DC dc(row.ClientRect().width, row.ClientRect().height, 1.0f);
    // Painted straight into a DC of the row's size. The last argument is true here, unlike in the
    // undimmed paints of the other tests.
    row.PaintItems(dc, false, true, false, true);
    bool dimmed = false;
    // Opacity is kept from 0 to 1, so alpha 76 is about 0.298; it is scaled back to 255 to compare
    // it.
    for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
        if (op.color == Tuvex::Color(153, 153, 153)) dimmed = std::abs(op.opacity * 255.0f - 76.0f) < 0.01f;
    EXPECT_TRUE(dimmed);
}

// M is a Trimwise clip around S. The pixel must have the colour made from S, which shows that the
// frame was taken from the clip inside and not from M.
TEST_F(StoryrailVideoRow, ATrimwiseClipShowsAFrameOfTheClipInside) {
    ProjectBuilder b;
    b.Trimwise("M", "S");
    b.Add("V1: M[0,4)");
    auto& row = OpenRow(b);
    Paint();
    const Rect t = Thumb(0);
    const std::uint32_t argb = Tesk::Testing::PatternColor(b.Master("S").get());
    EXPECT_EQ(RowPixel(row, Point(t.x + t.width / 2, t.y + t.height / 4)),
              Tuvex::Color((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
}

// Completions remove requests one by one, but a repaint for each would be wasteful with many
// cells. Only 100 ms have passed here, so the first completion leaves the window valid, and the
// second repaints because nothing is left to wait for.
TEST_F(StoryrailVideoRow, OnlyTheCompletionThatEmptiesTheListRepaintsWithinTheInterval) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Tesk::Testing::SetThumbnailAnswer(Answer::kPending);
    auto& row = OpenRow(b);
    Paint();
    ASSERT_EQ(row.ThumbnailRequests().Count(), 2u);
    // The window must be clean at this point, or the checks for an invalid window would say
    // nothing about the completions.
    ASSERT_FALSE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
    const auto frame = Tesk::RenderStill(b.Master("A"), Seconds(0), 16, 9);
    // Sends what the generator would send: a message to this row's station, whose cookie names the
    // request. The ids 1 and 2 belong to the two requests of the first paint.
    const auto complete = [&](std::uint64_t id) {
        qelcore::messaging::BroadcastMessage(
            row.GetRowStation(), Tesk::ThumbnailGenerationCompleted(frame, StoryrailThumbnailRequests::CookieOf(id)));
    };
    mClock.AdvanceMilliseconds(100);
    complete(1);
    EXPECT_EQ(row.ThumbnailRequests().Count(), 1u);
    EXPECT_FALSE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
    // Unknown and repeated completions change nothing.
    complete(1);
    complete(77);
    EXPECT_EQ(row.ThumbnailRequests().Count(), 1u);
    EXPECT_FALSE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
    complete(2);
    EXPECT_TRUE(row.ThumbnailRequests().Empty());
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
}

// The pulsing highlight repaints the row over and over, and each paint meets cells without a
// picture. 10000 / 70 gives 142 ticks, so a request added by every paint would soon exceed the
// number of visible cells.
TEST_F(StoryrailVideoRow, PulsesOverAWaitingOrFailingGeneratorKeepOneRequestPerVisibleCell) {
    ProjectBuilder b(Clips(30));
    for (const Answer answer : {Answer::kPending, Answer::kFail}) {
        SCOPED_TRACE(int(answer));
        Tesk::Testing::SetThumbnailAnswer(answer);
        auto& row = OpenRow(b);
        row.SetPaintHighlight(true);
        for (int tick = 0; tick < 10000 / 70; ++tick) {
            Loop::AdvanceBy(mClock, 70);
            mHandler->Redraw();
        }
        // Counted after the pulses and required to be above zero, so that the bounds below aren't
        // met by an empty row.
        const std::size_t visible = VisibleClipCells(row);
        EXPECT_GT(visible, 0u);
        EXPECT_LE(row.ThumbnailRequests().Count(), visible);
        EXPECT_LE(Tesk::Testing::PendingThumbnailCount(), visible);
        // The highlight is stopped before Close, after which the row reference must not be used.
        row.SetPaintHighlight(false);
        Close();
        // Completions posted after the row went reach nobody.
        Tesk::Testing::CompletePendingThumbnails();
        Loop::RunUntilIdle();
        Tesk::Testing::ResetThumbnails();
    }
}

// Walks one badge through hover, press and the click itself. The last argument of HitTestItemPart
// decides whether the part's action runs; without it only the part code and the badge's look
// change.
TEST_F(StoryrailVideoRow, TheAdjustmentsBadgeSelectsTheClipAloneAndOpensItsPanelAfterThePump) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& row = OpenRow(b);
    auto selection = GetSelectionHandler();
    selection->SelectTrackItem(Cell(1), 0);
    Cell(0)->Flags().hasListedEffects = true;
    Cell(0)->Flags().hasOtherEffects = true;
    const Rect r = Cell(0)->GetRect();
    const float s = float(Tuvex::GetViewScaleFactor());
    // A point inside the first badge: half a badge across and 2 px down. At scale 1 that is 1 + 2
    // + 9 = 12 right of the cell's corner and 2 + 3 + 2 = 7 below it.
    const Point badge(std::int32_t(float(r.x + U(1)) + 2 * s) + U(18) / 2,
                      std::int32_t(float(r.y + 2 * U(1)) + 3 * s) + 2);
    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    std::int32_t part = -1;
    EXPECT_TRUE(row.HitTestItemPart(badge, Cell(0), kHitModeHover, part, false));
    EXPECT_EQ(part, kItemPartAdjustmentsIcon);
    EXPECT_EQ(Cell(0)->PartStates().adjust, 1);
    EXPECT_TRUE(row.HitTestItemPart(badge, Cell(0), kHitModePress, part, false));
    EXPECT_EQ(Cell(0)->PartStates().adjust, 2);
    // B was selected before, so the click has to replace the selection, not add to it.
    EXPECT_TRUE(row.HitTestItemPart(badge, Cell(0), kHitModeHover, part, true));
    EXPECT_TRUE(selection->IsTrackItemSelected(Cell(0)));
    EXPECT_FALSE(selection->IsTrackItemSelected(Cell(1)));
    // The panel is opened by a posted call, so there is no message until the loop has run once.
    EXPECT_EQ(workspace.Count<WSP::OpenViewMessage>(), 0u);
    Loop::PumpOnce();
    ASSERT_EQ(workspace.Count<WSP::OpenViewMessage>(), 1u);
    EXPECT_EQ(workspace.Last<WSP::OpenViewMessage>()->GetViewID(), WSP::kAdjustPropertiesViewID);
    // The applied-effects badge sits one badge further right.
    EXPECT_TRUE(row.HitTestItemPart(Point(badge.x + U(18), badge.y), Cell(0), kHitModeHover, part, true));
    EXPECT_EQ(part, kItemPartAppliedEffectsIcon);
    // Moving on to the neighbouring badge returns the first one to its normal state.
    EXPECT_EQ(Cell(0)->PartStates().adjust, 0);
    Loop::PumpOnce();
    EXPECT_EQ(workspace.Last<WSP::OpenViewMessage>()->GetViewID(), WSP::kAppliedEffectsViewID);
    // Leaving the row drops every state.
    row.HitTestItemPart(Point(0, 0), Cell(0), kHitModeLeft, part, false);
    EXPECT_EQ(Cell(0)->PartStates().appliedEffects, 0);
}

// Sizes one selected cell by hand around the room a badge needs, which at scale 1 is 18 plus 1 on
// either side. A width of 19 gives no badge and 20 gives one; a height of 20 is still too low for
// the overlay.
TEST_F(StoryrailVideoRow, ShortOrNarrowCellsStopTheOverlay) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    // A waiting thumbnail is painted as a grey fill, not an image, so the image counts hold only
    // badges, drop-down and icon.
    Tesk::Testing::SetThumbnailAnswer(Answer::kPending);
    auto& row = OpenRow(b);
    Cell(0)->Flags().hasListedEffects = true;
    GetSelectionHandler()->SelectTrackItem(Cell(0), 0);
    const Rect full = Cell(0)->GetRect();
    const struct {
        const char* what;
        std::int32_t width, height;
        std::size_t images, strings;
    } cases[] = {
        {"whole cell: badge, drop-down, icon and time", full.width, full.height, 3, 1},
        {"as short as a badge", full.width, 2 * U(1) + U(18), 0, 0},
        {"too narrow for a badge", 2 * U(1) + U(18) - 1, full.height, 0, 0},
        {"room for one badge only", 2 * U(1) + U(18), full.height, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cell(0)->SetRect(Rect(full.x, full.y, c.width, c.height));
        Tuvex::Testing::DrawRecorder recorder;
        Tuvex::DC dc(row.ClientRect().width, row.ClientRect().height, 1.0f);
        row.PaintItems(dc, false, true, false, false);
        EXPECT_EQ(recorder.Ops(DrawOpKind::kImage).size(), c.images);
        EXPECT_EQ(recorder.Ops(DrawOpKind::kString).size(), c.strings);
        // The thumbnail shows in every case.
        bool thumbnail = false;
        for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
            thumbnail = thumbnail || op.color == Tuvex::Color(153, 153, 153);
        EXPECT_TRUE(thumbnail);
    }
    Cell(0)->SetRect(full);
}

// Both flags claim a place in the hit test, so pointing there gives their part codes although no
// picture is drawn.
TEST_F(StoryrailVideoRow, TrimmedAndTrimwiseBadgesTakeRoomOnlyInTheHitTest) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& row = OpenRow(b);
    Cell(0)->Flags().trimmed = true;
    Cell(0)->Flags().motionTitle = true;
    const Rect r = Cell(0)->GetRect();
    const float s = float(Tuvex::GetViewScaleFactor());
    const Point first(std::int32_t(float(r.x + U(1)) + 2 * s) + 2, std::int32_t(float(r.y + 2 * U(1)) + 3 * s) + 2);
    std::int32_t part = 0;
    EXPECT_TRUE(row.HitTestItemPart(first, Cell(0), kHitModeHover, part, false));
    EXPECT_EQ(part, kItemPartTrimmedIcon);
    EXPECT_TRUE(row.HitTestItemPart(Point(first.x + U(18), first.y), Cell(0), kHitModeHover, part, false));
    EXPECT_EQ(part, kItemPartTrimwiseClipIcon);
    // The painter shows neither: the thumbnail, the drop-down and the type icon are the pictures.
    Tuvex::Testing::DrawRecorder recorder;
    Tuvex::DC dc(row.ClientRect().width, row.ClientRect().height, 1.0f);
    row.PaintItems(dc, false, true, false, false);
    GetSelectionHandler()->SelectTrackItem(Cell(0), 0);
    // Drops the record of the first paint, where the cell wasn't selected, so the three images are
    // those of the selected cell's paint alone.
    recorder.Clear();
    row.PaintItems(dc, false, true, false, false);
    EXPECT_EQ(recorder.Ops(DrawOpKind::kImage).size(), 3u);
}

TEST_F(StoryrailVideoRow, TheAddMediaBoxStartsAfterTheCellsOrTheTitleDropCell) {
    {
        ProjectBuilder empty;
        auto& row = OpenRow(empty);
        Paint();
        const Rect box = GetCommonInfo()->ViewState().GetGuidingCellRect();
        // An empty row has no cell to follow: the box starts at 11 + 6 = 17 at scale 1.
        EXPECT_EQ(box.x, U(11) + U(6));
        EXPECT_EQ(box.width, std::int32_t(GetCommonInfo()->GetCellWidth()));
        (void)row;
        Close();
    }
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& row = OpenRow(b);
    Paint();
    const Rect last = Cell(1)->GetRect();
    // One place in the row is a cell's width and three gaps. With cells 100 wide at scale 1 that
    // is 118, so the drop cell stands 118 after the last cell and pushes the box on to 236.
    const std::int32_t step = last.width + 3 * U(6);
    EXPECT_EQ(GetCommonInfo()->ViewState().GetGuidingCellRect().x, last.x + step);
    row.ShowTitleDropCell(true, false);
    Paint();
    EXPECT_TRUE(GetCommonInfo()->ViewState().IsTitleDropShown());
    EXPECT_EQ(GetCommonInfo()->ViewState().GetTitleDropRect().x, last.x + step);
    EXPECT_EQ(GetCommonInfo()->ViewState().GetGuidingCellRect().x, last.x + 2 * step);
    // While a gesture runs, a scroll takes the drop target along at once.
    {
        // The least a running gesture needs: no row and no target inside the storyboard, only
        // BeginDrag having been called.
        StoryrailItemDragRecord record;
        record.rowKind = kRowKindNone;
        record.dragAction = kDragActionOutside;
        GetMouseEventHandler()->BeginDrag(record);
        GetCommonInfo()->SetScrollOffset(-U(40));
        mHandler->GetStoryrailView()->LayoutTrackViews();
        // The expected x is the same number as before the scroll, as the rectangle is compared
        // with the cells' own places, which leave the scroll out.
        EXPECT_EQ(GetCommonInfo()->ViewState().GetTitleDropRect().x, last.x + step);
        // A gesture keeps the cell unless forced.
        row.ShowTitleDropCell(false, false);
        EXPECT_TRUE(row.IsTitleDropCellShown());
        // The gesture is ended and the scroll taken back before the clicks below, which are
        // computed from the unscrolled box.
        GetMouseEventHandler()->CancelDrag();
        GetCommonInfo()->SetScrollOffset(0);
        Paint();
    }
    // The box's drop-down opens the welcome control.
    Rect box = row.GetGuidingBoxScreenRect();
    row.ScreenToClient(box);
    const Tuvex::Extent media = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("Media.png")).GetSize();
    // The drop-down stands right of the centred picture. In a box 100 wide with a picture of 40 at
    // scale 1 it is hit at 30 + 40 + 5 + 2 = 77.
    const Point dropDown(box.x + (box.width - media.width) / 2 + media.width + U(5) + 2, box.y + box.height / 2 + 2);
    EXPECT_TRUE(row.HandleGuidingBoxClick(dropDown));
    EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "StoryrailWelcome");
    EXPECT_TRUE(row.IsTitleDropCellShown());
    // A click on the box outside its drop-down hides the drop cell.
    EXPECT_FALSE(row.HandleGuidingBoxClick(Point(box.x + 2, box.y + 2)));
    // True from the click handler means the drop-down took the click and left the drop cell alone;
    // false goes with hiding it.
    EXPECT_FALSE(row.IsTitleDropCellShown());
    EXPECT_FALSE(GetCommonInfo()->ViewState().IsTitleDropShown());
}

// One window is made wider and then narrower without opening it again, so an offset left from the
// former width would show up as a cell painted in the wrong place.
TEST_F(StoryrailVideoRow, CellsSitAtTheirModelPlaceLessTheScrollAlsoAfterAResize) {
    ProjectBuilder b(Clips(20));
    OpenRow(b, 700);
    auto* bar = mHandler->GetScrollBar();
    ASSERT_GT(bar->GetMaxPosition(), 0);
    for (const int width : {700, 1100, 500}) {
        SCOPED_TRACE(width);
        mHandler->SetBounds(Rect(0, 0, U(float(width)), U(300)));
        bar->SetPosition(bar->GetMaxPosition() / 2);
        const auto model = GetCommonInfo();
        // The scroll stays within the content.
        EXPECT_LE(-model->scrollOffset(), bar->GetMaxPosition());
        EXPECT_GE(model->scrollOffset(), -bar->GetMaxPosition());
        Tuvex::Testing::DrawRecorder recorder;
        Paint();
        std::size_t checked = 0;
        // White frames are the cells' own borders. Each has to match a model rectangle moved by
        // the offset: a cell at 300 with an offset of -120 is painted at 180.
        for (const auto& op : recorder.Ops(DrawOpKind::kFrameRect)) {
            if (op.color != Tuvex::Color(255, 255, 255)) continue;
            bool matches = false;
            for (const auto& item : *model->GetVideoItems()) {
                const Rect r = item->GetRect();
                matches = matches || op.rect == Rect(r.x + model->scrollOffset(), r.y, r.width, r.height);
            }
            EXPECT_TRUE(matches) << op.rect.x;
            ++checked;
        }
        // Without a single white frame the loop would pass having compared nothing.
        EXPECT_GT(checked, 0u);
        EXPECT_EQ(-model->scrollOffset(), bar->GetPosition());
    }
}

// Sets the flags, selection, hover and drop cell by hand before one paint, so that the picture
// holds them all together; the pixel checks then cover three of its fills.
TEST_F(StoryrailVideoRow, ASnapshotShowsThumbnailsBadgesSelectionHoverJunctionsAndTheEndCells) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,5.5) {B|C 1 0.5}");
    auto& row = OpenRow(b, 1400);
    Cell(0)->Flags().hasListedEffects = true;
    Cell(1)->Flags().hasOtherEffects = true;
    Cell(1)->Flags().autoMovie = true;
    GetSelectionHandler()->SelectTrackItem(Cell(1), 0);
    row.SetHoverItem(Cell(2));
    row.ShowTitleDropCell(true, false);
    Paint();
    const std::string png = ::testing::TempDir() + "storyrail-video-row-scale" +
                            std::to_string(int(Tuvex::GetViewScaleFactor() * 100)) + ".png";
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, mHandler));
    // The selected cell's band is the selection blue; an unselected one's the cell fill.
    const Rect selected = Cell(1)->GetRect();
    const Rect plain = Cell(0)->GetRect();
    // Four units above the cell's bottom edge, a height at which the cell's own fill shows.
    const std::int32_t bandY = selected.y + selected.height - U(4);
    EXPECT_EQ(RowPixel(row, Point(selected.x + selected.width / 2, bandY)), Tuvex::Color(78, 124, 191));
    EXPECT_EQ(RowPixel(row, Point(plain.x + plain.width / 2, bandY)), Tuvex::Color(245, 245, 245));
    // The title drop cell is filled blue.
    const Rect drop = GetCommonInfo()->ViewState().GetTitleDropRect();
    // Three pixels in from the corner, to read the fill and not the edge.
    EXPECT_EQ(RowPixel(row, Point(drop.x + 3, drop.y + 3)), Tuvex::Color(50, 100, 255));
}

}  // namespace
}  // namespace StoryrailBay::Testing
