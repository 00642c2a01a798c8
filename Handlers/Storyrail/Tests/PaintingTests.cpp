// Items paint themselves: frames, fill, the remix badge, transition glyphs;
// the drawing helpers; and the storyboard window as a whole, as a picture.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "BE/IMasterClip.h"
#include "CTL/Remix.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/MediaRelinking.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/DC.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tesk/GenericListErrorDialog.h"
#include "Tuvex/Commander.h"
#include "qelui/pennik/OSSurface.h"
#include "qelui/utility/Cursor.h"

namespace StoryrailBay::Testing {
namespace {

using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::DrawRecorder;

using StoryrailPainting = StoryrailTest;

// A[0,2) and B[3,5) leave second 2 to 3 open, and the model holds that gap as an item of its own.
// A DrawRecorder is not handed a drawing context: it notes the drawing done while it is in scope,
// so the place where it is declared decides which Paint calls it counts.
TEST_F(StoryrailPainting, FramesAndFillFollowTheDimmedFlagAndEmptyStretchesDrawNothing) {
    ProjectBuilder b("V1: A[0,2) B[3,5)");
    Activate(b);
    auto model = Model();
    const auto cells = model->GetVideoItems();
    ASSERT_EQ(cells->size(), 3u);  // A, the gap, B
    // The fill's alpha is checked apart from the frame's opacity. Dimmed, 0.3 * 255 is 76.5 and
    // the fill is expected at 76; undimmed it is expected at 254, one short of the opaque 255.
    const struct {
        bool dimmed;
        float frameOpacity;
        int fillAlpha;
    } cases[] = {{false, 1.0f, 254}, {true, 0.3f, 76}};
    for (const auto& c : cases) {
        Tuvex::DC dc(600, 300);
        DrawRecorder recorder;
        (*cells)[0]->Paint(dc, {0, 0}, c.dimmed, false, false, {});
        const auto frames = recorder.Ops(DrawOpKind::kFrameRect);
        ASSERT_EQ(frames.size(), 2u);
        for (const auto& f : frames) EXPECT_FLOAT_EQ(f.opacity, c.frameOpacity);
        EXPECT_EQ(frames[0].rect, (*cells)[0]->GetRect());
        const auto fills = recorder.Ops(DrawOpKind::kFillRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_NEAR(fills[0].opacity * 255.0f, float(c.fillAlpha), 0.01f);
    }
    Tuvex::DC dc(600, 300);
    {
        DrawRecorder recorder;
        (*cells)[1]->Paint(dc, {0, 0}, false, false, false, {});
        EXPECT_TRUE(recorder.Ops().empty());
    }
    // The origin moves the item.
    DrawRecorder moved;
    (*cells)[2]->Paint(dc, {10, 5}, false, false, false, {});
    const Rect r = (*cells)[2]->GetRect();
    // The origin is taken away from the item's place, not added, as with a scroll position: with
    // origin (10, 5) an item at x 300 is drawn at x 290, its size unchanged.
    EXPECT_EQ(moved.Ops(DrawOpKind::kFrameRect).at(0).rect, Rect(r.x - 10, r.y - 5, r.width, r.height));
}

TEST_F(StoryrailPainting, RemixBadgeFillsTheRightmostStripOfAnAudioItem) {
    ProjectBuilder b("V1: A[0,4)\nA5: m[0,3)");
    CTL::Remix::Testing::SetRemixItem(b.Master("m"), true);
    Activate(b);
    auto model = Model(int(M().s300) + 400);
    const auto audio = model->GetAudioItems();
    ASSERT_EQ(audio->size(), 1u);
    Tuvex::DC dc(2000, 1000);
    EXPECT_TRUE(Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("SRRemixIcon.png")).IsValid());
    {
        DrawRecorder recorder;
        (*audio)[0]->Paint(dc, {0, 0}, false, false, false, {});
        const auto fills = recorder.Ops(DrawOpKind::kFillRect);
        ASSERT_EQ(fills.size(), 2u);
        const Rect inner = fills[0].rect;
        const Rect badge = fills[1].rect;
        const int right = inner.x + inner.width;
        EXPECT_EQ(badge.x + badge.width, right);
        // The left edge is cut to a whole pixel after the subtraction, while the right edge stays
        // flush with the body. With right at 500, a scale of 1.0 gives x 468 and a width of 32; a
        // scale of 1.1 gives 464.8, cut to 464, and a width of 36.
        EXPECT_EQ(badge.x, int(float(right) - 32 * Tuvex::GetViewScaleFactor()));
        EXPECT_EQ(badge.height, inner.height);
        EXPECT_EQ(fills[1].color, Tuvex::Color(0x23, 0x6C, 0x62));
        EXPECT_EQ(fills[0].color, Tuvex::Color(0x3A, 0xB4, 0xA4));  // the remix colours
        EXPECT_EQ(recorder.Ops(DrawOpKind::kImage).size(), 1u);
    }
    // The same item object is painted again without the model being rebuilt, so the badge has to
    // follow the mark as it stands at paint time. The body's fill is then the one left.
    CTL::Remix::Testing::SetRemixItem(b.Master("m"), false);
    DrawRecorder plain;
    (*audio)[0]->Paint(dc, {0, 0}, false, false, false, {});
    EXPECT_EQ(plain.Ops(DrawOpKind::kFillRect).size(), 1u);
}

// The flag is worked out afresh from each message and not latched: it is set when the two numbers
// are equal, and a later message with 6 against 5 clears it again.
TEST_F(StoryrailPainting, RelinkingProgressSetsTheFlagOnlyWhenComplete) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto model = Model();
    auto& item = *(*model->GetVideoItems())[0];
    item.ListenToMessage(Dravo::MediaRelinkingProgress(3, 5));
    EXPECT_FALSE(item.IsRelinkComplete());
    item.ListenToMessage(Dravo::MediaRelinkingProgress(5, 5));
    EXPECT_TRUE(item.IsRelinkComplete());
    item.ListenToMessage(Dravo::MediaRelinkingProgress(6, 5));
    EXPECT_FALSE(item.IsRelinkComplete());
}

TEST_F(StoryrailPainting, TransitionGlyphNeedsRoomAndSelectedBeatsHighlighted) {
    const int s = ScaledSize(2, Tuvex::GetViewScaleFactor()) * 2;
    const int glyph = ScaledSize(18, Tuvex::GetViewScaleFactor());
    auto paint = [&](int spanWidth, bool highlighted, bool selected) {
        // The two rectangles meet inside the span and the second takes the remainder, so an odd
        // width loses no pixel: 5 splits into 2 and 3.
        StoryrailTransitionTrackItem item({}, Rect(10, 10, spanWidth / 2, 40), Rect(10 + spanWidth / 2, 10, spanWidth - spanWidth / 2, 40),
                                          kRowVideo, 0, true);
        auto dc = std::make_unique<Tuvex::DC>(200, 100);
        item.Paint(*dc, {0, 0}, false, highlighted, selected, {});
        return dc;
    };
    {
        DrawRecorder recorder;
        paint(s, false, false);
        EXPECT_TRUE(recorder.Ops().empty());
    }
    {
        DrawRecorder recorder;
        paint(s + 1, false, false);
        ASSERT_EQ(recorder.Ops(DrawOpKind::kImage).size(), 1u);
    }
    auto pixel = [&](const std::unique_ptr<Tuvex::DC>& dc) {
        std::vector<std::uint32_t> all;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const auto c = dc->GetPixels().At(x, y);
                all.push_back(std::uint32_t(c.red) << 24 | std::uint32_t(c.green) << 16 | std::uint32_t(c.blue) << 8 | c.alpha);
            }
        return all;
    };
    const auto both = paint(60, true, true);
    const auto selected = paint(60, false, true);
    const auto highlighted = paint(60, true, false);
    const auto normal = paint(60, false, false);
    // With both flags the picture must be that of selected alone. The two checks after it show
    // that the states do look different, without which this equality would prove little.
    EXPECT_EQ(pixel(both), pixel(selected));
    EXPECT_NE(pixel(both), pixel(highlighted));
    EXPECT_NE(pixel(highlighted), pixel(normal));
    (void)glyph;
}

TEST(StoryrailDrawing, InvertRectsTwiceRestoresThePixelsAndCentringRoundsUp) {
    Tuvex::DC dc(100, 80);
    dc.FillRect(Rect(0, 0, 100, 80), Tuvex::Color(10, 120, 200));
    dc.FillRect(Rect(30, 20, 20, 20), Tuvex::Color(250, 10, 10));
    const Tuvex::PixelBuffer before = dc.GetPixels();
    for (bool selected : {false, true}) {
        for (const Rect clip : {Rect(0, 0, 100, 80), Rect(30, 0, 40, 80)}) {
            InvertRects(dc, Rect(30, 20, 20, 20), clip, selected);
            // The probe lies outside the rectangle, whose pixels run from 30 to 49 across and
            // start at 20 down, so a change there shows that the inversion reaches past it. With
            // the clip starting at x 30 the pixel at 29 is cut off, and the probe moves to 51,
            // beyond the other side and inside the clip.
            EXPECT_NE(dc.GetPixels().At(29 + (clip.x == 30 ? 22 : 0), 19), before.At(29 + (clip.x == 30 ? 22 : 0), 19));
            InvertRects(dc, Rect(30, 20, 20, 20), clip, selected);
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 100; ++x) ASSERT_EQ(dc.GetPixels().At(x, y), before.At(x, y)) << x << "," << y;
        }
    }
    Rect out;
    // Halves round outwards, so the result can be larger than the rectangle being centred. A width
    // of 4 in 11 leaves 7, or 3.5 a side: the left edge goes from 3.5 down to 3, the right from
    // 7.5 up to 8, and the width becomes 5. Vertically 10.5 and 14.5 become 10 and 15.
    EXPECT_EQ(CenterRect(out, Rect(0, 0, 4, 4), Rect(0, 7, 11, 11)), Rect(3, 10, 5, 5));
    EXPECT_EQ(CenterRectVertically(out, Rect(2, 0, 6, 4), Rect(0, 7, 11, 11)), Rect(2, 10, 6, 5));
    EXPECT_EQ(ClampCoordinate(1000000001), 1000000000);
    EXPECT_EQ(ClampCoordinate(-1000000001), -1000000000);
    EXPECT_EQ(ClampCoordinate(-42), -42);
}

}  // namespace
}  // namespace StoryrailBay::Testing

namespace StoryrailBay::Testing {
namespace {

TEST_F(StoryrailPainting, ScoreStripPiecesAndRelinkingWait) {
    ProjectBuilder b("V1: A[0,9)\nA5: m[0,7)");
    auto flags = b.Master("m")->GetFlags();
    flags.soundScore = true;
    b.Master("m")->SetFlags(flags);
    Activate(b);
    auto model = Model(1000, int(M().s300) + 400);
    const auto audio = model->GetAudioItems();
    ASSERT_EQ(audio->size(), 1u);
    auto& item = *(*audio)[0];
    Tuvex::DC dc(3000, 1000);
    {
        DrawRecorder recorder;
        item.Paint(dc, {0, 0}, false, false, false, {});
        const Rect inner = recorder.Ops(DrawOpKind::kFillRect).at(0).rect;
        const auto images = recorder.Ops(DrawOpKind::kImage);
        // The piece sizes below are whole pixels at a scale of 1.0. GTEST_SKIP leaves the test
        // body at once, so at other scales the relinking steps further down do not run either.
        const int s = Tuvex::GetViewScaleFactor() == 1.0f ? 1 : 0;
        if (!s) GTEST_SKIP() << "piece positions at 1.0";
        const int m = 6, lw = 6, rw = 6, mw = 8, frame = 1;
        // What is left for the middle pieces after both margins and both end pieces; a remainder
        // too small for one more piece is split between the ends. An inner width of 205 leaves
        // 181: 22 pieces of 8 and q = 5, so h is 2. The left piece starts at 8 and the middles at
        // 14; they end at 190, where the right piece begins: 205 - 6 - 2 - 6 - 1.
        const int rest = inner.width - 2 * m - rw - lw;
        const int q = rest % mw, h = q / 2;
        ASSERT_EQ(images.size(), std::size_t(2 + (rest - q) / mw));
        EXPECT_EQ(images[0].rect.x, inner.x + h + m);
        EXPECT_EQ(images[1].rect.x, inner.x + inner.width - rw - h - m - (q % 2 ? frame : 0));
        EXPECT_EQ(images[2].rect.x, inner.x + lw + h + m);
        EXPECT_EQ(images[0].rect.y, inner.y + frame);
    }
    // While the assets wait, frames and fill only, until relinking completes.
    Dravo::Testing::SetScoreAssetsRelinkPending(b.Master("m"), true);
    {
        DrawRecorder recorder;
        item.Paint(dc, {0, 0}, false, false, false, {});
        EXPECT_TRUE(recorder.Ops(DrawOpKind::kImage).empty());
        EXPECT_FALSE(item.IsRelinkComplete());
    }
    // Clearing the wait is not enough by itself: the item remembers it from the Paint before and
    // goes on drawing without its images until a progress message reports completion.
    Dravo::Testing::SetScoreAssetsRelinkPending(b.Master("m"), false);
    {
        DrawRecorder recorder;
        item.Paint(dc, {0, 0}, false, false, false, {});
        EXPECT_TRUE(recorder.Ops(DrawOpKind::kImage).empty());  // not asked again before the message
    }
    item.ListenToMessage(Dravo::MediaRelinkingProgress(2, 2));
    DrawRecorder recorder;
    item.Paint(dc, {0, 0}, false, false, false, {});
    EXPECT_FALSE(recorder.Ops(DrawOpKind::kImage).empty());
}

TEST(StoryrailDrawing, TheMusicDropZoneVeilsTheAreaAndLabelsTheZone) {
    Tuvex::DC dc(300, 100);
    dc.FillRect(Rect(0, 0, 300, 100), Tuvex::Color(255, 255, 255));
    const Rect zone(50, 20, 200, 60);
    PaintMusicDropZone(dc, zone, Rect(0, 0, 300, 100));
    const Tuvex::PixelBuffer& px = dc.GetPixels();
    dc.GetPixels().WritePNG(::testing::TempDir() + "storyrail-music-drop-zone.png");
    const auto near = [](const Tuvex::Color& c, int r, int g, int b) {
        return std::abs(c.red - r) <= 1 && std::abs(c.green - g) <= 1 && std::abs(c.blue - b) <= 1;
    };
    const auto at = [&](int x, int y) { return px.At(x, y); };
    // White under black at 190 of 255 leaves 65.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{299, 99}, std::pair{49, 50}, std::pair{150, 81}})
        EXPECT_TRUE(near(at(x, y), 65, 65, 65)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{50, 20}, std::pair{249, 79}, std::pair{55, 50}})
        EXPECT_TRUE(near(at(x, y), 179, 212, 255)) << x << "," << y;
    // The label: dark pixels about the zone's centre, none near its edges.
    int dark = 0;
    // The zone's own fill has a red of 179, so a pixel inside it with a red under 90 belongs to
    // the label. The count at the end keeps the loop from passing when no text was drawn.
    for (int y = zone.y; y < zone.y + zone.height; ++y)
        for (int x = zone.x; x < zone.x + zone.width; ++x)
            if (at(x, y).red < 90) {
                ++dark;
                EXPECT_GT(x, zone.x + 10);
                EXPECT_LT(x, zone.x + zone.width - 10);
            }
    EXPECT_GT(dark, 30);
}

TEST(StoryrailDrawing, TheDragCursorIsTakenOnlyFromAnOnScreenSurface) {
    qelui::utility::Testing::ResetCursorFromImage();
    Tuvex::DC offscreen(40, 30);
    DisplayDragCursorImage(offscreen, 5, 6);
    EXPECT_FALSE(qelui::utility::Testing::GetCursorFromImage());

    // A window painting on the screen: its pixels become the cursor.
    std::vector<std::uint32_t> pixels(40 * 30, 0xFF102030u);
    // The surface and the context work on the raw pointer, so the vector has to outlive them. The
    // buffer starts in another colour than the fill, which lets the last pixel check tell drawn
    // pixels from untouched ones.
    auto os = std::make_shared<qelui::pennik::OSSurface>(
        qelui::pennik::PixelSurface::Target{pixels.data(), 40, 30, 1.0f, {0, 0}, qelui::ui::RectF(0, 0, 40, 30)});
    qelui::pennik::Pennik pennik{pixels.data(), 40, 30, 1.0f, {0, 0}, qelui::ui::RectF(0, 0, 40, 30)};
    pennik.surface = os;
    Tuvex::DC onScreen(pennik, 1.0f);
    onScreen.FillRect(Rect(0, 0, 40, 30), Tuvex::Color(200, 10, 10));
    DisplayDragCursorImage(onScreen, 5, 6);
    const auto cursor = qelui::utility::Testing::GetCursorFromImage();
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotX, 5);
    EXPECT_EQ(cursor->hotY, 6);
    EXPECT_TRUE(cursor->scaled);
    ASSERT_EQ(cursor->image->GetWidth(), 40);
    EXPECT_EQ(cursor->image->GetPixels().at(0), 0xFFC80A0Au);
    qelui::utility::Testing::ResetCursorFromImage();
}

TEST(StoryrailDrawing, TheUnsupportedMediaDialogListsTheFilesAndGivesTheFocusBack) {
    Tuvex::Commander root;
    Tuvex::Commander focused(&root);
    // The root is a commander on this test's stack, so it has to be set back to null before the
    // test returns.
    Tuvex::Commander::SetRootCommander(&root);
    Tuvex::Commander::SwitchTarget(&focused);
    Tesk::Testing::ResetGenericListErrorsShown();
    for (const std::vector<std::u16string>& names : {std::vector<std::u16string>{u"a.wav", u"b.mp3"},
                                                     std::vector<std::u16string>{}}) {
        // Made anew on each pass, because the call leaves both strings and the list empty, as
        // checked at the end of the pass.
        qelcore::utility::PlatformString message = u"Audio only", reason = u"No video";
        std::vector<qelcore::utility::PlatformString> files(names.begin(), names.end());
        ShowUnsupportedMediaDialog(message, reason, files);
        // The record grows from pass to pass, so its last entry is this pass's dialog. The empty
        // list of names shows one too, without rows, which makes two in the end.
        const auto shown = Tesk::Testing::GetGenericListErrorsShown();
        ASSERT_FALSE(shown.empty());
        const auto& last = shown.back();
        EXPECT_EQ(last.message, u"Audio only");
        EXPECT_EQ(last.columnOneHeading, u"File");
        EXPECT_EQ(last.columnTwoHeading, u"Error");
        ASSERT_EQ(last.rows.size(), names.size());
        for (std::size_t k = 0; k < names.size(); ++k) {
            EXPECT_EQ(last.rows[k].first, names[k]);
            EXPECT_EQ(last.rows[k].second, u"No video");
        }
        EXPECT_EQ(Tuvex::Commander::GetCurrentTarget(), &focused);
        EXPECT_TRUE(message.empty() && reason.empty() && files.empty());
    }
    EXPECT_EQ(Tesk::Testing::GetGenericListErrorsShown().size(), 2u);
    Tuvex::Commander::SetRootCommander(nullptr);
}

}  // namespace
}  // namespace StoryrailBay::Testing
