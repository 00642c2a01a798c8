// The model's rows, cells and time mapping, at the display scale the test runs with.
#include <cmath>
#include <limits>

#include "BE/Preferences/IProperties.h"
#include "Dravo/MediaRelinking.h"
#include "Dravo/Stations.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/ZoomLimiter.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace StoryrailBay::Testing {
namespace {

// The helpers here repeat the layout arithmetic from the same scaled values the model uses, so an
// expectation built on them holds at whatever display scale the test runs with. Expectations
// written as plain pixel numbers, such as 12 or 40, don't change with the scale.
class StoryrailModel : public StoryrailTest {
protected:
    // The video row height of a 300-pixel-high window.
    static int VideoRowHeight(int height = 300) {
        // The scroll bar's size comes off the window height first, then the parts above and below
        // the row. There is no clamp, so a very low window would give a negative result here,
        // while the model is expected to stop at 0.
        const int content = height - Tuvex::ScrollBar::GetDefaultSize();
        const int titleBottom = M().s14 + M().s1 + M().s38;
        return content - M().s1 - M().s38 - 2 * M().s1 - titleBottom;
    }
    // The multiplication must come before the integer division. A row of 192 gives 192 * 166 / 126
    // = 252 with the fraction dropped; dividing first would give 1 * 166.
    static int CellWidth(int height = 300) { return VideoRowHeight(height) * M().s166 / M().s126; }
    static Rect Cell(const BE::Ref<StoryrailCommonInfo>& model, std::size_t i) {
        return model->GetVideoItems()->at(i)->GetRect();
    }
    // Writes the property on the sequence directly and not through the model. GetTimePerPixel sees
    // the new value at once, but tests that check cell positions or widths call RebuildTrackItems
    // afterwards.
    static void SetTimePerPixel(const BE::Ref<BE::ISequence>& sequence, double value) {
        BE::Ref<BE::IProperties> {
            sequence
            } -> SetValue(qelcore::utility::ImmutableString("TL.SQTimePerPixel"), BE::SerializeableValue(value), false);
    }
};

// A 1000 x 300 window at each scale the tests run with: the video row's
// height, the clip cell width, the four cells, the glyphs at A|B and the row
// width, worked out by hand from the layout rules.
struct EqualWidthLayout {
    // Compared with == when the layout is looked up, which works because 1, 1.25 and 1.5 are exact
    // in binary. A scale such as 1.1 would need care with its float form.
    float scale;
    int rowHeight;
    int cellWidth;
    // In row order A, B, the gap, C. Each starts where the one before ends plus the scaled
    // spacing: 18 + 252 + 4 = 274 at scale 1, 22 + 221 + 5 = 248 at scale 1.25. The height is one
    // less than rowHeight.
    Rect cells[4];
    // The left glyph ends one pixel before A's right edge and the right one starts one pixel after
    // B's left edge. At scale 1 that is 260 + 9 = 269 against 270, and 275 against 274. Both start
    // at half the row height.
    Rect glyphLeft;
    Rect glyphRight;
    // Reaches well past the end of C: 1409 at scale 1, where C ends at 609 + 252 = 861.
    int rowWidth;
};
// Clips share one width whatever their length, while the gap's cell comes to three tenths of it
// with the fraction dropped: 252 gives 75, 221 gives 66 and 184 gives 55. A new scale needs a full
// row here, or the test below stops at its first assertion.
const EqualWidthLayout kEqualWidthLayouts[] = {
    {1.0f, 192, 252, {{18, 0, 252, 191}, {274, 0, 252, 191}, {530, 0, 75, 191}, {609, 0, 252, 191}},
     {260, 96, 9, 18}, {275, 96, 9, 18}, 1409},
    {1.25f, 168, 221, {{22, 0, 221, 167}, {248, 0, 221, 167}, {474, 0, 66, 167}, {545, 0, 221, 167}},
     {231, 84, 11, 22}, {249, 84, 11, 22}, 1263},
    {1.5f, 140, 184, {{27, 0, 184, 139}, {217, 0, 184, 139}, {407, 0, 55, 139}, {468, 0, 184, 139}},
     {197, 70, 13, 27}, {218, 70, 13, 27}, 1086},
};

TEST_F(StoryrailModel, CellsOfEqualWidthEmptyCellsAndTransitionGlyphs) {
    const EqualWidthLayout* expected = nullptr;
    for (const auto& layout : kEqualWidthLayouts)
        if (layout.scale == M().scale) expected = &layout;
    // Stops the test before expected is dereferenced when the display scale has no row in the
    // table.
    ASSERT_TRUE(expected) << "no worked layout for scale " << M().scale;
    // B lasts 120 s and A only 2 s, so equal cell widths show that duration doesn't count. The
    // hole from 122 to 125 s makes the gap cell.
    ProjectBuilder b("V1: A[0,2) B[2,122) C[125,126) {A|B 1 0.5}");
    Activate(b);
    auto model = Model();
    EXPECT_EQ(model->GetVideoRowRect().height, expected->rowHeight);
    ASSERT_EQ(int(model->GetCellWidth()), expected->cellWidth);
    const auto cells = model->GetVideoItems();
    ASSERT_EQ(cells->size(), 4u);  // A, B, the gap, C; the trailing item makes no cell
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Cell(model, i), expected->cells[i]) << i;
    // The two parts are scaled one by one and then added. At scale 1.25 that is 5 + 17 = 22, the x
    // of the first cell in the table.
    EXPECT_EQ(M().rowStart, ScaledSize(4, M().scale) + ScaledSize(14, M().scale));

    // One glyph per junction plus the one after the last cell.
    const auto transitions = model->GetTransitionItems(0);
    ASSERT_EQ(transitions->size(), 5u);
    // Index 1 gives a null pointer here, not an empty list, so a caller has to test the pointer
    // before it reads the size.
    EXPECT_FALSE(model->GetTransitionItems(1));
    EXPECT_TRUE((*transitions)[0]->HasNoTransition());  // nothing before A
    EXPECT_FALSE((*transitions)[1]->HasNoTransition());  // A|B
    EXPECT_TRUE((*transitions)[2]->HasNoTransition());
    EXPECT_EQ((*transitions)[1]->GetAlignmentKind(), 1);
    EXPECT_EQ((*transitions)[4]->GetAlignmentKind(), 2);
    // A junction that has a transition leaves its plain rect empty and keeps its place in the left
    // and right rects. GetBounds spans the two: 275 + 9 - 260 = 24 at scale 1.
    EXPECT_EQ((*transitions)[1]->GetRect(), Rect());
    EXPECT_EQ((*transitions)[1]->GetLeftRect(), expected->glyphLeft);
    EXPECT_EQ((*transitions)[1]->GetRightRect(), expected->glyphRight);
    EXPECT_EQ((*transitions)[1]->GetBounds().width,
              expected->glyphRight.x + expected->glyphRight.width - expected->glyphLeft.x);

    // Clip flags only for clips; GetItemsOfKind copies and knows no kind 3.
    EXPECT_TRUE(model->GetItemsOfKind(static_cast<RowKind>(3))->empty());
    EXPECT_EQ(model->GetItemsOfKind(kRowVideo)->size(), 4u);
    EXPECT_NE(model->GetItemsOfKind(kRowVideo), model->GetItemsOfKind(kRowVideo));
    EXPECT_EQ(model->GetVideoRowRect().width, expected->rowWidth);
    // Building the whole layout must leave the user's undo list as it was.
    EXPECT_EQ(UndoCount(b.Sequence()), 0u);
}

// The storyboard needs two video tracks and a title track: a sequence with
// fewer than two gets tracks up to three; two or more are left as they are.
TEST_F(StoryrailModel, ASequenceWithFewerThanTwoVideoTracksGrowsToThree) {
    const struct {
        std::int32_t kept, expected;
    } cases[] = {{0, 3}, {1, 3}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        ProjectBuilder b;
        b.KeepVideoTracks(c.kept);
        // With no video track kept there is no V1 to hold a clip, so that case expects three new
        // tracks and an empty cell list.
        if (c.kept > 0) b.Add("V1: A[0,2)");
        Activate(b);
        auto model = Model();
        EXPECT_EQ(b.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrackCount(), c.expected);
        EXPECT_EQ(model->GetVideoItems()->size(), c.kept > 0 ? 1u : 0u);
        // Ends the case by hand so that the next project starts afresh. The framework calls
        // TearDown once more after the test body, so it has to stand being run twice.
        TearDown();
    }
}

TEST_F(StoryrailModel, AudioPastTheVideoAddsTheExtraCell) {
    // The audio runs 3 s beyond the end of the video at 2 s. That stretch is the overhang, which
    // starts at the video's end and stops at the audio's.
    ProjectBuilder b("V1: A[0,2)\nA1: a[0,5)");
    Activate(b);
    auto model = Model();
    const auto extra = model->GetExtraVideoItem();
    ASSERT_TRUE(extra);
    // 3 s at the default 0.25 s per pixel.
    EXPECT_EQ(extra->GetRect().width, 12);
    EXPECT_EQ(extra->GetRect().x, M().rowStart + CellWidth() + M().s4);
    EXPECT_EQ(model->GetOverhangStart(), Seconds(2));
    EXPECT_EQ(model->GetOverhangEnd(), Seconds(5));
    // The extra cell is kept apart from the video list, so a loop over GetVideoItems doesn't meet
    // it.
    EXPECT_EQ(model->GetVideoItems()->size(), 1u);

    // Half the time per pixel doubles the width: 3 s / 0.125 = 24 pixels. The cell is read again
    // after the rebuild because its rect comes from the layout.
    SetTimePerPixel(b.Sequence(), 0.125);
    model->RebuildTrackItems();
    EXPECT_EQ(model->GetExtraVideoItem()->GetRect().width, 24);

    // Audio that ends exactly with the video has no overhang, and the rebuild must drop the extra
    // cell left from the project before. The same model object serves both projects.
    ProjectBuilder shorter("V1: A[0,2)\nA1: a[0,2)");
    Activate(shorter);
    model->RebuildTrackItems();
    EXPECT_FALSE(model->GetExtraVideoItem());
}

TEST_F(StoryrailModel, ThumbnailsKeepThePictureShapeInSquarePixels) {
    struct Case {
        const char* what;
        qelmediatypes::PixelAspectRatio par;
        // The media width times the pixel aspect ratio: 720 * 9 / 10 = 648 and 720 * 6 / 5 = 864.
        // The height stays 480.
        int squareWidth;  // 720 x 480 media in square pixels
    };
    const Case cases[] = {
        {"square", {1, 1}, 720},
        {"0.9", {9, 10}, 648},
        {"1.2", {6, 5}, 864},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b;
        BE::MediaDescription media;
        media.name = u"A";
        media.width = 720;
        media.height = 480;
        media.pixelAspect = c.par;
        b.SetMedia("A", media);
        // The audio overhang is there for the extra cell, whose thumbnail is checked at the end of
        // the loop.
        b.Add("V1: A[0,2)\nA1: a[0,5)");
        Activate(b);
        auto model = Model();
        const Rect cell = Cell(model, 0);
        const Rect r = model->GetVideoItems()->at(0)->GetThumbnailRect();
        const int thumbnailHeight = VideoRowHeight() - M().s34 - M().s1 - M().s0;
        // Fitted: fills the cell's width or the thumbnail height, keeps the
        // square-pixel shape to within a pixel's rounding, and is centred.
        EXPECT_TRUE(r.width == cell.width || r.height == thumbnailHeight) << r.width << " x " << r.height;
        // The two shapes are compared by cross multiplication, which avoids a division. A height
        // that is one pixel off moves the difference by squareWidth, so that is the allowance: 648
        // for the 0.9 case.
        EXPECT_LE(std::abs(r.width * 480 - r.height * c.squareWidth), c.squareWidth) << r.width << " x " << r.height;
        // The thumbnail's rect is relative to its cell, so cell.x takes no part in the centring.
        // Both halves drop a fraction when the space left over is odd.
        EXPECT_EQ(r.x, (cell.width - r.width) / 2);
        EXPECT_EQ(r.y, (thumbnailHeight - r.height) / 2);

        // The extra cell's thumbnail is the scratch frame: square, 8-bit BGRA.
        const auto& frame = model->GetScratchFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetPixelFormat(), qelmediatypes::kPixelFormat_BGRA_4444_8u);
        EXPECT_EQ(frame->GetBounds().width, frame->GetBounds().height);
        EXPECT_GT(frame->GetBounds().width, 0);
        ASSERT_TRUE(model->GetExtraVideoItem());
        EXPECT_EQ(model->GetExtraVideoItem()->GetThumbnailRect(), frame->GetBounds());
    }
}

TEST_F(StoryrailModel, TitleKindsAndTheirEnabledState) {
    ProjectBuilder b;
    BE::MediaDescription title;
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    for (const char* name : {"T1", "T2", "T3"}) b.SetMedia(name, title);
    // T1 covers A exactly. T2 runs from 3 to 5 s and so overlaps half of B and half of C, which
    // gives it two items. T3 lies beyond the end of the video at 8 s. Three titles and one empty
    // place therefore make five items.
    b.Add("V1: A[0,2) B[2,4) C[4,6) D[6,8)\nV3: T1[0,2) T2[3,5) T3[9,10)");
    Activate(b);
    auto model = Model();
    const auto titles = model->GetTitleItems();
    ASSERT_EQ(titles->size(), 5u);
    const std::int32_t kinds[] = {1, 2, 2, 0, 2};  // T1 in A, T2 over B and C, the empty place over D, T3 after
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ((*titles)[i]->GetTitleKind(), kinds[i]) << i;
    EXPECT_TRUE((*titles)[0]->IsEnabled());
    EXPECT_FALSE((*titles)[1]->IsEnabled());
    EXPECT_FALSE((*titles)[3]->IsEnabled());
    EXPECT_EQ((*titles)[3]->GetRect().x, Cell(model, 3).x);
    // The item past the video isn't placed over a cell: it starts at x 0, spans the overall width
    // and holds no clip track item.
    EXPECT_EQ((*titles)[4]->GetRect(), Rect(0, 0, model->GetOverallBounds().width, M().s38));
    EXPECT_FALSE((*titles)[4]->GetClipTrackItem());

    b.Sequence()->GetCurrentSelection()->Add(b.Item("D"));
    // The enabled state is worked out from the selection when this is called. Selecting D is what
    // turns on the empty title place above it.
    model->UpdateTitleItemsEnabled();
    EXPECT_TRUE((*titles)[3]->IsEnabled());
    EXPECT_TRUE((*titles)[3]->GetSecondFlag());
    model->CountItemsInActiveSequence();
    EXPECT_EQ(model->ViewState().GetSelectedItemCount(), 1);  // D; its empty title place does not count
}

TEST_F(StoryrailModel, AudioClipsShareANarrowRow) {
    ProjectBuilder many("A5: m0[0,1) m1[1,2) m2[2,3) m3[3,4) m4[4,5) m5[5,6) m6[6,7) m7[7,8) m8[8,9) m9[9,10)");
    Activate(many);
    // Ten clips share the 400 pixels left beyond s300, 40 for each. The spacing between them comes
    // on top and isn't taken out of the 40.
    auto model = Model(int(M().s300) + 400);
    const auto audio = model->GetAudioItems();
    ASSERT_EQ(audio->size(), 10u);
    for (const auto& item : *audio) EXPECT_EQ(item->GetRect().width, 40);
    EXPECT_EQ((*audio)[1]->GetRect().x, M().rowStart + 40 + M().s3);
    EXPECT_EQ((*audio)[0]->GetRect().y, M().s8);

    ProjectBuilder few("A5: m0[0,1) m1[1,2)");
    Activate(few);
    model->SetBounds({0, 0, 3000, 300});
    // In a wide window the width stops at 1.2 times a video cell. The fraction is dropped once, at
    // the end: 192 * 166 * 1.2 / 126 gives 303, whereas starting from the truncated cell width of
    // 252 would give 302.
    const int wide = int(std::trunc(double(VideoRowHeight()) * M().s166 * 1.2 / M().s126));
    for (const auto& item : *model->GetAudioItems()) EXPECT_EQ(item->GetRect().width, wide);
}

TEST_F(StoryrailModel, LowWindowsBuildWithoutWrapping) {
    // The audio outlasts the video by 5 s, so the extra cell exists at each height and its
    // thumbnail can be checked.
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA1: a[0,9)\nV3: T[0,1)");
    Activate(b);
    // At these heights the fixed parts of the layout need more room than there is. The differences
    // must stop at 0, above all for the cell width, which is unsigned and would otherwise become
    // huge.
    for (int height : {0, 1, 50}) {
        SCOPED_TRACE(height);
        auto model = Model(1000, height);
        EXPECT_GE(model->GetVideoRowRect().height, 0);
        EXPECT_GE(model->GetAudioRowRect().height, 0);
        EXPECT_GE(model->GetContentRect().height, 0);
        for (const auto& cell : *model->GetVideoItems()) EXPECT_GE(cell->GetRect().height, 0);
        if (height <= 1) {
            EXPECT_EQ(model->GetCellWidth(), 0u);
            EXPECT_EQ(model->GetScratchFrameSize(), 0);
            ASSERT_TRUE(model->GetExtraVideoItem());
            EXPECT_EQ(model->GetExtraVideoItem()->GetThumbnailRect(), Rect());
        }
        // These calls have no expected value; they need only return. A position inside a cell is
        // mapped in proportion to its width, which is 0 in the lowest windows.
        TickTime t;
        model->PixelToTime(t, 500);
        model->TimeToPixel(Seconds(3), false);
    }
}

TEST_F(StoryrailModel, TimeToPixelAndBack) {
    ProjectBuilder b("V1: A[0,2) B[2,122)");
    Activate(b);
    auto model = Model();
    const Rect a = Cell(model, 0), bc = Cell(model, 1);
    // Time runs evenly inside a cell, at a rate of its own. One second is the middle of A, while
    // in B the middle is 2 + 60 = 62 s.
    EXPECT_EQ(model->TimeToPixel(Seconds(1), false), a.x + a.width / 2);
    EXPECT_EQ(model->TimeToPixel(Seconds(62), false), bc.x + bc.width / 2);
    // Two seconds is both A's end and B's start, which lie apart on screen. The flag picks the
    // side: false gives B's left edge, true gives A's right edge.
    EXPECT_EQ(model->TimeToPixel(Seconds(2), false), bc.x);
    EXPECT_EQ(model->TimeToPixel(Seconds(2), true), a.x + a.width);
    // Past the last cell 4 pixels are a second at 0.25 s per pixel.
    EXPECT_EQ(model->TimeToPixel(Seconds(123), false), bc.x + bc.width + 4);
    TickTime t;
    EXPECT_EQ(model->PixelToTime(t, bc.x + bc.width + 4), Seconds(123));
    // Pixels before the row's start read as time 0, not as a negative time.
    EXPECT_EQ(model->PixelToTime(t, 0), Seconds(0));
    EXPECT_EQ(model->PixelToTime(t, M().rowStart), Seconds(0));
    // In the gap: the nearer edge, A's end on a tie.
    const int g = a.x + a.width;
    EXPECT_EQ(model->PixelToTime(t, g), Seconds(2));
    EXPECT_EQ(model->PixelToTime(t, bc.x - 1), Seconds(2));  // B's start is 2 s as well
    // A tie needs an even gap. Gaps of 4 and 6 pixels have a middle pixel equally far from both
    // edges, a gap of 5 has none.
    if (M().s4 % 2 == 0) { EXPECT_EQ(model->PixelToTime(t, g + M().s4 / 2), Seconds(2)); }
    // Inside a cell: proportional, on a frame.
    model->PixelToTime(t, bc.x + bc.width / 2);
    // One pixel of B stands for 120 / width seconds, about 0.48 s at a width of 252. The 0.05
    // leaves room for the move to a frame.
    EXPECT_NEAR(t.GetSeconds(), 62, 120.0 / bc.width + 0.05);
    qelmediatypes::FrameRate rate;
    model->GetSequenceFrameRate(rate);
    ASSERT_TRUE(rate.IsValid());
    EXPECT_EQ(t, t.AlignToFrame(rate));
    // The result is an x, not an item. In a gap it is the nearer cell edge, before the row it is
    // the row's start, and inside a cell it is the x passed in.
    EXPECT_EQ(model->FindVideoItemAtX(g + 1), (1 < M().s4 - 1) ? g : bc.x);
    EXPECT_EQ(model->FindVideoItemAtX(5), M().rowStart);
    EXPECT_EQ(model->FindVideoItemAtX(a.x + 3), a.x + 3);
}

TEST_F(StoryrailModel, EmptySequenceMapsLinearly) {
    ProjectBuilder b;
    Activate(b);
    auto model = Model();
    TickTime t;
    // With no cells the time scale applies from the row's start: 8 pixels * 0.25 s = 2 s, and the
    // same way back.
    EXPECT_EQ(model->PixelToTime(t, M().rowStart + 8), Seconds(2));
    EXPECT_EQ(model->TimeToPixel(Seconds(2), false), M().rowStart + 8);
}

TEST_F(StoryrailModel, StoredTimePerPixelThatIsNoNumberReadsAsDefault) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto model = Model();
    // Each of these would spoil a division by the time per pixel. The last is positive but so
    // small that 3 s would come to far more pixels than an int can hold.
    for (double stored :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0, 0.0, 1e-300}) {
        SetTimePerPixel(b.Sequence(), stored);
        EXPECT_EQ(model->GetTimePerPixel(), 0.25) << stored;
        model->RebuildTrackItems();
        EXPECT_EQ(model->TimeToPixel(Seconds(3), false), Cell(model, 0).x + Cell(model, 0).width + 4);
    }
    // A value of the wrong type, here a string, must read as the default too.
    BE::Ref<BE::IProperties> {
        b.Sequence()
        } -> SetValue(qelcore::utility::ImmutableString("TL.SQTimePerPixel"),
                      BE::SerializeableValue(std::string("wide")), false);
    EXPECT_EQ(model->GetTimePerPixel(), 0.25);
}

TEST_F(StoryrailModel, ZoomSliderFollowsThePowerCurveWithoutAnUndoStep) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto model = Model();
    Tuvex::ZoomLimiter limiter;
    limiter.SetZoomFactors(std::make_pair(2.0, 100.0));
    limiter.SetZoomCurveExponent(3.0);
    // Pixels per second are 2 + 98 * (value / maximum) cubed, and the stored time per pixel is the
    // inverse. Half way gives 2 + 98 * 0.125 = 14.25. A value above the maximum counts as the
    // maximum.
    const struct {
        std::uint32_t value, maximum;
        double pixelsPerSecond;
    } cases[] = {{0, 100, 2.0}, {100, 100, 100.0}, {50, 100, 2.0 + 98.0 * 0.125}, {500, 100, 100.0}};
    for (const auto& c : cases) {
        model->ApplyZoomSliderValue(c.value, c.maximum, limiter);
        EXPECT_DOUBLE_EQ(model->GetAppliedTimePerPixel(), 1.0 / c.pixelsPerSecond) << c.value;
        EXPECT_DOUBLE_EQ(model->GetTimePerPixel(), 1.0 / c.pixelsPerSecond) << c.value;
    }
    EXPECT_EQ(UndoCount(b.Sequence()), 0u);

    BE::Ref<BE::IProperties> properties{b.Sequence()};
    // With the property read-only the write must not take effect. The value stays at 1 / 100 from
    // the last case above.
    properties->SetReadOnly(qelcore::utility::ImmutableString("TL.SQTimePerPixel"), true);
    qelcore::threads::ClearMainThreadQueue();
    model->SetTimePerPixel(0.5);
    EXPECT_DOUBLE_EQ(model->GetTimePerPixel(), 0.01);
}

TEST_F(StoryrailModel, AutoScrollNearTheEdges) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto model = Model();
    EXPECT_FALSE(model->UpdateAutoScroll(79, 1000));  // no scroll bar: nothing
    const auto bar = std::make_shared<Tuvex::ScrollBar>(nullptr, 0);
    const auto target = std::make_shared<ScrollBarAutoScroll>(bar);
    model->SetAutoScrollTarget(target);
    bar->SetParameters(0, 5000, 1000, 10);
    // In the middle of the range, so that there is room to scroll both ways.
    bar->SetPosition(2000);
    ASSERT_TRUE(model->UpdateAutoScroll(79, 1000));
    EXPECT_TRUE(bar->IsExternalAutoScrollLeftward());
    EXPECT_EQ(bar->GetExternalAutoScrollDelay(), 1u);
    // The same pointer position a second time: the first step comes with a delay of 1, the next
    // with 9.
    ASSERT_TRUE(model->UpdateAutoScroll(79, 1000));
    EXPECT_EQ(bar->GetExternalAutoScrollDelay(), 9u);
    EXPECT_FALSE(model->UpdateAutoScroll(500, 1000));
    ASSERT_TRUE(model->UpdateAutoScroll(995, 1000));
    EXPECT_FALSE(bar->IsExternalAutoScrollLeftward());
    // The position that scrolled a moment ago now gives false, because a drag over the window
    // turns this scrolling off.
    model->SetDragOverActive(true);
    EXPECT_FALSE(model->UpdateAutoScroll(995, 1000));
    model->StopAutoScroll();
    EXPECT_FALSE(model->IsInAutoScrollMode());
}

TEST_F(StoryrailModel, ASecondInstanceIsTheSameObjectAndHitTestsUseEnabledItems) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Activate(b);
    auto model = Model();
    EXPECT_EQ(StoryrailCommonInfo::Instance().get(), model.get());
    EXPECT_EQ(GetCommonInfo().get(), model.get());
    // Gives up the shared hold on the object. The test goes on through its own reference in model.
    ReleaseCommonInfo();
    const Rect a = Cell(model, 0);
    std::shared_ptr<StoryrailGenericTrackItem> hit;
    EXPECT_TRUE(model->HitTestItem({a.x, a.y}, kRowVideo, hit));
    EXPECT_FALSE(model->HitTestItem({a.x + a.width, a.y}, kRowVideo, hit));  // the right edge is outside
    // A disabled item is passed over by HitTestItem but still found by FindItemAtX, so the two
    // can't be swapped for each other.
    model->GetVideoItems()->at(0)->SetEnabled(false);
    EXPECT_FALSE(model->HitTestItem({a.x, a.y}, kRowVideo, hit));
    EXPECT_TRUE(model->FindItemAtX(a.x, hit));
    // Media relinking reaches the items of the lists.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_MediaRelinking, Dravo::MediaRelinkingProgress(3, 5));
    EXPECT_FALSE(model->GetVideoItems()->at(1)->IsRelinkComplete());
    EXPECT_FALSE(model->GetTransitionItems(0)->at(0)->IsRelinkComplete());
    // The items count as relinked when the done number reaches the total. The checks come straight
    // after the broadcast, so the items must have handled it by the time it returns.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_MediaRelinking, Dravo::MediaRelinkingProgress(5, 5));
    EXPECT_TRUE(model->GetVideoItems()->at(1)->IsRelinkComplete());
    Tuvex::Bitmap left, right, thumb, split;
    model->GetTrimHandleBitmaps(false, left, right);
    EXPECT_FALSE(left.GetSize().IsEmpty());
    model->GetTrimHandleBitmaps(true, left, right);
    EXPECT_FALSE(right.GetSize().IsEmpty());
    model->GetCurrentTimeThumbBitmap(thumb);
    EXPECT_FALSE(thumb.GetSize().IsEmpty());
    model->GetSplitClipNormalBitmap(split);
    EXPECT_FALSE(split.GetSize().IsEmpty());
    // One usage per music item, never taken back.
    Glimmet::Testing::SetRecording(true);
    Glimmet::Testing::ClearRecords();
    // The highest count so far is kept and just the rise above it is reported: 5 usages, then none
    // for 3, then 1 for 6. That makes 6 in total, where reporting each call in full would make 14.
    model->SendMusicAnalytics(5);
    model->SendMusicAnalytics(3);
    model->SendMusicAnalytics(6);
    EXPECT_EQ(model->GetItemCount(), 6);
    int usages = 0;
    for (const auto& r : Glimmet::Testing::GetRecords())
        if (r.kind == Glimmet::Testing::GlimmetRecord::Kind::kUsage && r.key == "NumberOfMusicOnStoryrail") ++usages;
    EXPECT_EQ(usages, 6);
    EXPECT_EQ(Glimmet::Testing::GetValues("QuickViewOverhaul"),
              (std::vector<std::string>{"Target=StoryrailMusic", "Target=StoryrailMusic"}));
    Glimmet::Testing::SetRecording(false);
    // With a limit of 1000000000 either way, the sum of two clamped coordinates still fits a
    // 32-bit int.
    EXPECT_EQ(ClampCoordinate(1000000001), 1000000000);
    EXPECT_EQ(ClampCoordinate(-1000000001), -1000000000);
    EXPECT_EQ(ClampCoordinate(12345), 12345);
}

TEST_F(StoryrailModel, TheSplitControlShowsOnlyOverACellWideEnoughForIt) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Activate(b);
    auto model = Model();
    const struct {
        const char* what;
        double seconds;
        bool shown;
    } cases[] = {{"inside A", 1, true}, {"inside B", 3, true}, {"past the last clip", 600, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The control follows the current time, not the pointer. At 600 s the time is far past the
        // last clip's end at 4 s, where no cell lies beneath it.
        model->ViewState().SetCurrentTime(Seconds(c.seconds));
        EXPECT_EQ(model->GetItemTypeAtCurrentTime(), c.shown);
    }
}

// The one conversion between view and content x: a scrolled storyboard's
// view x is the content x less the scroll position, both ways.
TEST_F(StoryrailModel, ViewAndContentXConvertThroughTheScrollPosition) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto model = Model();
    // The offset is negative when the content has moved left, so content x is view x + 400. Only x
    // changes; y and the size of a rect stay as they are.
    model->SetScrollOffset(-400);
    EXPECT_EQ(model->ViewToContentPoint({30, 7}), Point(430, 7));
    EXPECT_EQ(model->ContentToViewPoint({430, 7}), Point(30, 7));
    EXPECT_EQ(model->ContentToViewRect({430, 7, 5, 6}), Rect(30, 7, 5, 6));
    EXPECT_EQ(model->ViewToContentRect({30, 7, 5, 6}), Rect(430, 7, 5, 6));
    model->SetScrollOffset(0);
}

}  // namespace
}  // namespace StoryrailBay::Testing
