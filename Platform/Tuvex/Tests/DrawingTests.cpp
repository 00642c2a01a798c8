/*
 * Checks the drawing layer by painting small shapes, images and text, then reading single pixels
 * back or asking a DrawRecorder which operations were made. The plain Drawing tests and FixedText
 * ones mostly draw straight into a DC, while the PaintedTree ones build a window with child views
 * and look at Desktop snapshots. Many tests take GetScaleFactor() from the environment, so
 * positions are written in logical pixels and multiplied by the scale just before a pixel is read.
 * Fixed font metrics, the screen size and the contract report list outlive a single test, so tests
 * that change them put them back at their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>
#include <memory>

#include "TestViews.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/DC.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "qelcore/testing/ContractRecorder.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::RecordingView;
using tuvex_test::TestWindow;

namespace {

// Pixel tests look at logical pixel (x, y) in a DC of scale s: the centre of
// that logical pixel in the store.
Color LogicalPixel(const DC& dc, int x, int y) {
    const float s = dc.GetScale();
    // Sampling the centre keeps clear of device pixels that two logical ones share. At scale 1.5
    // logical pixels 10 and 11 meet at 16.5, inside device pixel 16; the reads go to int(15.75) =
    // 15 and int(17.25) = 17.
    return dc.GetPixels().At(int((x + 0.5f) * s), int((y + 0.5f) * s));
}

Bitmap SolidImage(int w, int h, const Color& c) {
    // Scale 1 whatever the environment says, so the bitmap holds exactly w by h pixels.
    DC dc(w, h, 1.0f);
    dc.FillRect(Rect(0, 0, w, h), c);
    return dc.ToBitmap();
}

TEST(Drawing, FilledRectangleCoversExactlyItsPixels) {
    DC dc(40, 30, GetScaleFactor());
    // The right and bottom edges are exclusive: x runs 10..29 and y 5..14. The checks take both
    // extreme corners and then the neighbours just outside, where alpha 0 also shows that a new DC
    // starts transparent.
    dc.FillRect(Rect(10, 5, 20, 10), Color(255, 0, 0));
    EXPECT_EQ(LogicalPixel(dc, 10, 5), Color(255, 0, 0));
    EXPECT_EQ(LogicalPixel(dc, 29, 14), Color(255, 0, 0));
    EXPECT_EQ(LogicalPixel(dc, 9, 5).alpha, 0);
    EXPECT_EQ(LogicalPixel(dc, 30, 14).alpha, 0);
    EXPECT_EQ(LogicalPixel(dc, 10, 15).alpha, 0);
}

TEST(Drawing, FillWithOpacityBlendsOverWhatIsThere) {
    DC dc(10, 10, 1.0f);
    dc.FillRect(Rect(0, 0, 10, 10), Color(0, 0, 255));
    // Opacity runs 0..255 here: 128/255 is about 0.502, so red becomes about 128 and the blue
    // beneath keeps about 127. The tolerance of 2 leaves room for rounding. Alpha must stay 255,
    // because blending over an opaque pixel leaves it opaque.
    dc.FillRect(Rect(0, 0, 10, 10), Color(255, 0, 0), 128);
    const Color c = LogicalPixel(dc, 5, 5);
    EXPECT_NEAR(c.red, 128, 2);
    EXPECT_NEAR(c.blue, 127, 2);
    EXPECT_EQ(c.alpha, 255);
}

TEST(Drawing, BitmapFillTilesFromTheRectangleOriginAndStaysInside) {
    // A 2x1 tile, red then blue, repeated over x 3..8 (scale from the environment).
    DC tileDC(2, 1, 1.0f);
    tileDC.FillRect(Rect(0, 0, 1, 1), Color(255, 0, 0));
    tileDC.FillRect(Rect(1, 0, 1, 1), Color(0, 0, 255));
    DC dc(12, 4, GetScaleFactor());
    dc.FillRect(Rect(3, 1, 6, 2), tileDC.ToBitmap());
    // The pattern counts from the rectangle's left edge, so x = 3 is red and x = 4 blue. Tiling
    // from the DC's origin would swap them, since 3 is odd; that is why the rectangle starts at an
    // odd x.
    for (int x = 3; x < 9; ++x) EXPECT_EQ(LogicalPixel(dc, x, 1), (x - 3) % 2 ? Color(0, 0, 255) : Color(255, 0, 0)) << x;
    EXPECT_EQ(LogicalPixel(dc, 2, 1).alpha, 0);
    EXPECT_EQ(LogicalPixel(dc, 9, 1).alpha, 0);
    // The rectangle covers rows 1 and 2, so rows 0 and 3 must stay untouched.
    EXPECT_EQ(LogicalPixel(dc, 4, 0).alpha, 0);
    EXPECT_EQ(LogicalPixel(dc, 4, 3).alpha, 0);
}

TEST(Drawing, ClippedImageAtHalfOpacity) {
    DC dc(40, 40, 1.0f);
    dc.FillRect(Rect(0, 0, 40, 40), Color(0, 0, 0));
    dc.Save();
    // The clip leaves x 0..19, while the image is placed at x and y 10..29. Only x 10..19 may
    // change, and Save with Restore keeps the clip to this one draw.
    dc.ClipRect(Rect(0, 0, 20, 40));
    dc.DrawImage(SolidImage(8, 8, Color(255, 255, 255)), 10, 10, 20, 20, 0.5f);  // stretched 8 -> 20
    dc.Restore();
    const Color inside = LogicalPixel(dc, 15, 15);
    // White at 0.5 over black gives about 128.
    EXPECT_NEAR(inside.red, 128, 2);
    EXPECT_EQ(LogicalPixel(dc, 25, 15), Color(0, 0, 0));  // clipped away
    EXPECT_EQ(LogicalPixel(dc, 5, 15), Color(0, 0, 0));   // outside the image
    EXPECT_NEAR(LogicalPixel(dc, 19, 29).red, 128, 2);    // the stretch reaches the far corner
}

TEST(Drawing, OneWideLineCoversBothEndPixels) {
    DC dc(20, 20, 1.0f);
    // Both end points are part of the line: y 2 to 12 is eleven pixels, not ten. The neighbouring
    // columns 4 and 6 must stay empty, which a line centred between two columns would not manage.
    dc.DrawLine(Point(5, 2), Point(5, 12), Color(0, 255, 0));
    for (int y = 2; y <= 12; ++y) EXPECT_EQ(LogicalPixel(dc, 5, y), Color(0, 255, 0)) << y;
    EXPECT_EQ(LogicalPixel(dc, 5, 13).alpha, 0);
    EXPECT_EQ(LogicalPixel(dc, 4, 7).alpha, 0);
    EXPECT_EQ(LogicalPixel(dc, 6, 7).alpha, 0);
}

TEST(Drawing, FrameStaysInsideTheRectangle) {
    DC dc(20, 20, 1.0f);
    // The rectangle covers 2..11, and a thickness of 2 grows inwards only. Column 3 is therefore
    // still frame, column 4 is already the hollow inside, and (12, 12) lies beyond the frame.
    dc.FrameRect(Rect(2, 2, 10, 10), Color(255, 255, 255), 2.0f);
    EXPECT_EQ(LogicalPixel(dc, 2, 2).alpha, 255);
    EXPECT_EQ(LogicalPixel(dc, 3, 6).alpha, 255);
    EXPECT_EQ(LogicalPixel(dc, 4, 6).alpha, 0);
    EXPECT_EQ(LogicalPixel(dc, 11, 11).alpha, 255);
    EXPECT_EQ(LogicalPixel(dc, 12, 12).alpha, 0);
}

TEST(Drawing, VerticalGradientRunsTopToBottom) {
    DC dc(10, 100, 1.0f);
    // 200 levels over 100 rows is 2 per row, measured at row centres: row 2 is about 5, row 50
    // about 101 and row 97 about 195.
    dc.PaintVerticalGradient(Rect(0, 0, 10, 100), Color(0, 0, 0), Color(200, 200, 200));
    EXPECT_LT(LogicalPixel(dc, 5, 2).red, 10);
    EXPECT_NEAR(LogicalPixel(dc, 5, 50).red, 100, 4);
    EXPECT_GT(LogicalPixel(dc, 5, 97).red, 190);
}

// Gives each character a cell of 8 by 16, so widths and line heights can be worked out by hand
// instead of depending on the installed fonts. The setting has to be turned off afterwards, as
// RealFontsMeasureSensibly runs in the same program and needs real widths.
class FixedText : public ::testing::Test {
protected:
    void SetUp() override { EnableFixedFontMetrics(true, 8.0, 16.0); }
    void TearDown() override { EnableFixedFontMetrics(false); }
};

TEST_F(FixedText, TextOccupiesTheMeasuredWidth) {
    const Font font = Font::GetFont(GDIObjectID("fonts.app.normal"));
    const PlatformString text = u"WWWW";
    EXPECT_DOUBLE_EQ(font.StringWidth(text), 32.0);
    EXPECT_DOUBLE_EQ(font.FontHeight(), 16.0);
    DC dc(100, 20, GetScaleFactor());
    // Four cells of 8 starting at x = 10 end at 42: the first is 10..17 and the last 34..41. The
    // rows searched, 2..17, are the 16 of the line height.
    dc.DrawString(font, Rect(10, 2, 90, 16), text, Color(255, 255, 255));
    // Ink in the first and last cell, none beyond the measured width.
    auto inkIn = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 2; y < 18; ++y)
                if (LogicalPixel(dc, x, y).alpha > 0) return true;
        return false;
    };
    EXPECT_TRUE(inkIn(10, 18));
    EXPECT_TRUE(inkIn(34, 42));
    EXPECT_FALSE(inkIn(0, 10));
    EXPECT_FALSE(inkIn(42, 100));
}

TEST_F(FixedText, AlignmentAndTruncationUseTheMetrics) {
    const Font font = Font::GetFont(GDIObjectID("fonts.app.normal"));
    // Replaces the fixture's 8 by 16 for this one font, so the widths below count 10 for each
    // character.
    SetFixedFontMetrics(font.GetID(), 10.0, 20.0);
    EXPECT_DOUBLE_EQ(font.StringWidth(u"abc"), 30.0);
    DC dc(100, 20, 1.0f);
    // Right-aligned, the 30 wide text starts at 100 - 30 = 70, so columns 0..69 must hold no ink.
    dc.DrawString(font, Rect(0, 0, 100, 20), u"abc", Color(255, 255, 255), Align::kRight);
    bool inkLeft = false;
    for (int x = 0; x < 70; ++x)
        for (int y = 0; y < 20; ++y) inkLeft |= LogicalPixel(dc, x, y).alpha > 0;
    EXPECT_FALSE(inkLeft);
    // A width of 45 holds four characters, and "aaa bbb" would need 70. Each word gets a line of
    // its own: 3 lines of 20 make 60.
    EXPECT_DOUBLE_EQ(dc.MeasureMultilineStringHeight(font, 45, u"aaa bbb ccc"), 60.0);
}

TEST(Drawing, RealFontsMeasureSensibly) {
    const Font font = Font::GetFont(FontManager::GetFontID(2, 0));
    EXPECT_EQ(font.GetID().GetKey(), "fonts.app.normal");
    // No fixed metrics here: with equal cells both strings would be the same width and the
    // comparison below would fail.
    const double narrow = font.StringWidth(u"iiii"), wide = font.StringWidth(u"WWWW");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
    EXPECT_GT(font.FontHeight(), font.GetPixelSize());
    const Font bold = Font::GetFont(FontManager::GetFontID(2, 2));
    EXPECT_TRUE(bold.IsBold());
    // Widths are kept per font and text: the same text in another font is
    // measured afresh.
    EXPECT_GT(bold.StringWidth(u"WWWW"), wide);
    // Asked again after the bold font measured the same text, to show that the bold width did not
    // take the place of this one.
    EXPECT_EQ(font.StringWidth(u"WWWW"), wide);
}

TEST(Drawing, UnknownThemeIdsAreReportedNotFatal) {
    qelcore::testing::ContractRecorder recorder;
    EXPECT_EQ(ColorManager::GetColor(GDIObjectID("colors.nothing")), Color(128, 128, 128));
    EXPECT_EQ(Font::GetFont(GDIObjectID("fonts.nothing")).GetID().GetKey(), "fonts.app.normal");
    // One report for each unknown id. The callers still get something to draw with: a mid grey and
    // the normal font.
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(ColorManager::GetColor(kColor_Blue), Color(78, 124, 191));
}

TEST(Drawing, OffscreenAtScaleTwoHasTwiceThePixels) {
    DC dc(30, 20, 2.0f);
    EXPECT_EQ(dc.GetSize(), Extent(30, 20));
    EXPECT_EQ(dc.GetPixels().Width(), 60);
    EXPECT_EQ(dc.GetPixels().Height(), 40);
    // One logical pixel fills a 2 by 2 block of the store, so device pixel (1, 1) is its last and
    // (2, 2) the first outside it.
    dc.FillRect(Rect(0, 0, 1, 1), Color(255, 0, 0));
    EXPECT_EQ(dc.GetPixels().At(1, 1), Color(255, 0, 0));
    EXPECT_EQ(dc.GetPixels().At(2, 2).alpha, 0);
    // Blitting it into a scale-1 DC maps logical to logical.
    DC target(30, 20, 1.0f);
    // Positions and sizes are logical on both sides, so the 2 by 2 red block shrinks to the single
    // pixel (0, 0) of the target.
    target.BitBlt(0, 0, 30, 20, dc, 0, 0);
    EXPECT_EQ(target.GetPixels().At(0, 0), Color(255, 0, 0));
}

// A black window with two children side by side: a covers x 10..49 and paints its own fill, while
// b covers x 60..99 and has only a background colour. Both span y 10..39. Tests rely on that
// difference, since only a draws anything in its self paint. The window sits at the screen's
// origin, so its own coordinates are also desktop coordinates.
class PaintedTree : public ::testing::Test {
protected:
    void SetUp() override {
        window.CreateTopLevel("Painted", Rect(0, 0, 120, 80));
        window.SetBackgroundColorID(kColor_Black);
        window.Show();
        a.Create(&window, Rect(10, 10, 40, 30));
        a.fill = Color(255, 0, 0);
        a.Show();
        b.Create(&window, Rect(60, 10, 40, 30));
        b.SetBackgroundColorID(kColor_White);
        b.Show();
    }
    // Declared before the views because members are destroyed in reverse order: the children go
    // first, while their parent window still exists.
    TestWindow window;
    RecordingView a, b;
};

TEST_F(PaintedTree, SnapshotShowsBackgroundSelfPaintAndHighlight) {
    b.SetPaintHighlight(true);
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    const float s = GetScaleFactor();
    // The snapshot is a bare PixelBuffer in device pixels, so the scaling that LogicalPixel does
    // for a DC is done by hand here.
    auto at = [&](int x, int y) { return shot.At(int((x + 0.5f) * s), int((y + 0.5f) * s)); };
    EXPECT_EQ(at(5, 5), Color(0, 0, 0));
    EXPECT_EQ(at(20, 20), Color(255, 0, 0));
    EXPECT_EQ(at(80, 25), Color(255, 255, 255));
    // (60, 10) is b's top left corner, where the highlight must cover the white background seen at
    // (80, 25).
    EXPECT_EQ(at(60, 10), Color(255, 200, 0));  // highlight frame
}

TEST_F(PaintedTree, DoubleBufferedViewLooksTheSame) {
    a.EnableDoubleBuffering(true);
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    const float s = GetScaleFactor();
    EXPECT_EQ(shot.At(int(20.5f * s), int(20.5f * s)), Color(255, 0, 0));
    EXPECT_EQ(shot.At(int(5.5f * s), int(5.5f * s)), Color(0, 0, 0));
}

TEST_F(PaintedTree, SnapshotWrittenAsPNGReadsBackWithTheSameSize) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("tuvex_snapshot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Desktop::Get().WriteSnapshot(path.string(), &window));
    const PixelBuffer back = PixelBuffer::ReadPNG(path.string());
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    EXPECT_EQ(back.Width(), shot.Width());
    EXPECT_EQ(back.Height(), shot.Height());
    // A quarter across and a third down is about (30, 26) in logical pixels, inside a, so the
    // comparison is made on a painted pixel and not on the plain background.
    EXPECT_EQ(back.At(back.Width() / 4, back.Height() / 3), shot.At(shot.Width() / 4, shot.Height() / 3));
    std::filesystem::remove(path);
    // With the file gone, reading gives an empty buffer, which is how ReadPNG tells of failure.
    EXPECT_TRUE(PixelBuffer::ReadPNG(path.string()).IsEmpty());
}

TEST_F(PaintedTree, DesktopCompositesByPositionOpacityAndShape) {
    TestWindow popup;
    popup.CreateTopLevel("Popup", Rect(200, 100, 20, 20), nullptr, WindowKind::kPopup);
    popup.SetBackgroundColorID(kColor_White);
    popup.SetWindowOpacity(0.5f);
    // The top byte of a raw pixel is its alpha. Opaque mask pixels belong to the window and zero
    // ones do not, so only screen x 200..209 of the popup remains.
    PixelBuffer mask(20, 20, 0xFF000000u);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x) mask.SetRaw(x, y, 0);  // right half not part of the window
    popup.SetWindowShape(std::make_shared<PixelBuffer>(mask));
    popup.Show();
    const PixelBuffer screen = Desktop::Get().SnapshotDesktop();
    const float s = GetScaleFactor();
    auto at = [&](int x, int y) { return screen.At(int((x + 0.5f) * s), int((y + 0.5f) * s)); };
    EXPECT_EQ(at(20, 20), Color(255, 0, 0));  // the painted window at its screen position
    const Color half = at(205, 110);
    // White at half opacity gives about 128, and half of the desktop's own red comes on top. The
    // range 131..159 therefore fits a dark desktop with a red of roughly 7 to 63.
    EXPECT_GT(half.red, 130);
    EXPECT_LT(half.red, 160);
    // (300, 300) lies under neither window, so it gives the bare desktop colour to compare with.
    EXPECT_EQ(at(215, 110), at(300, 300));  // shaped out: desktop shows
    // Hit testing follows the shape and not the bounds: a point cut out of the mask finds no
    // window, while the half-transparent part still belongs to the popup.
    EXPECT_EQ(Desktop::Get().FindWindowAt({215, 110}), nullptr);
    EXPECT_EQ(Desktop::Get().FindWindowAt({205, 110}), &popup);
}

// The screen is written a band of rows at a time, or a row at a time copied
// from the windows' pixels when they are shown whole at their own size; the
// file must hold what one buffer of the whole screen holds, at every scale,
// with windows that are translucent, shaped, partly off the screen and ending
// mid-band.
TEST_F(PaintedTree, DesktopSnapshotFileHoldsTheComposedScreen) {
    // The desktop is shared by all tests, so its size is kept here and restored at the end.
    const Extent savedScreen = Desktop::Get().GetScreenSize();
    Desktop::Get().SetScreenSize({333, 61});  // the window goes past its bottom
    a.EnableDoubleBuffering(true);
    a.fill = Color(0, 200, 90, 120);
    for (const float opacity : {0.5f, 1.0f}) {
        TestWindow popup;
        popup.CreateTopLevel("Popup", Rect(200, 30, 20, 20), nullptr, WindowKind::kPopup);
        popup.SetBackgroundColorID(kColor_White);
        popup.SetWindowOpacity(opacity);
        PixelBuffer mask(20, 20, 0xFF000000u);
        // Row y gets y half-transparent pixels from the left, which makes the lower left triangle
        // translucent and leaves the diagonal and everything right of it opaque.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < y; ++x) mask.SetRaw(x, y, 0x80000000u);
        popup.SetWindowShape(std::make_shared<PixelBuffer>(mask));
        popup.Show();

        const auto path = std::filesystem::temp_directory_path() / ("tuvex_desktop_" + std::to_string(::getpid()) + ".png");
        ASSERT_TRUE(Desktop::Get().WriteSnapshot(path.string())) << opacity;
        const PixelBuffer back = PixelBuffer::ReadPNG(path.string());
        // Composed in one buffer while the popup is still on the screen; this is the reference for
        // the file.
        const PixelBuffer screen = Desktop::Get().SnapshotDesktop();
        std::filesystem::remove(path);
        ASSERT_EQ(back.Width(), screen.Width());
        ASSERT_EQ(back.Height(), screen.Height());
        // Mismatches are counted, so a broken snapshot gives one failure with a number instead of
        // one for each pixel.
        int differing = 0;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x) differing += back.Raw(x, y) != screen.Raw(x, y);
        EXPECT_EQ(differing, 0) << opacity;
        const float s = GetScaleFactor();
        EXPECT_EQ(back.At(int(5.5f * s), int(5.5f * s)), Color(0, 0, 0));  // the window
        EXPECT_NE(back.At(int(19.5f * s), int(19.5f * s)), Color(0, 0, 0));  // a's translucent fill over it
        // Both points are in mask row 15. Local x = 1 is below 15 and so translucent; local x = 15
        // is not, and so opaque.
        EXPECT_NE(back.At(int(201.5f * s), int(45.5f * s)), back.At(int(215.5f * s), int(45.5f * s)))
            << opacity;  // the popup's translucent corner against its opaque one
    }
    Desktop::Get().SetScreenSize(savedScreen);
}

// The snapshot shows the screen as the loop painted it: a window with nothing
// waiting is not painted again, an area waiting to be painted is.
TEST_F(PaintedTree, TheDesktopSnapshotPaintsOnlyWhatWaits) {
    const auto path = std::filesystem::temp_directory_path() / ("tuvex_waiting_" + std::to_string(::getpid()) + ".png");
    const Extent savedScreen = Desktop::Get().GetScreenSize();
    Desktop::Get().SetScreenSize({200, 100});
    // Paints what the fixture left waiting. Without it the first snapshot would have to paint, and
    // the recorder would not stay empty.
    Desktop::Get().UpdateAll();
    {
        DrawRecorder recorder;
        ASSERT_TRUE(Desktop::Get().WriteSnapshot(path.string()));
        // At a fractional scale the windows are composed onto the screen in
        // bands, drawn with the desktop under them; at a whole one they are
        // copied and nothing is drawn.
        if (GetScaleFactor() == std::floor(GetScaleFactor())) {
            EXPECT_TRUE(recorder.Ops().empty());
        }
    }
    a.fill = Color(0, 0, 255);
    a.Invalidate();
    // No UpdateAll comes between the Invalidate and this call, so the new blue can reach the file
    // only if the snapshot itself paints the waiting area.
    ASSERT_TRUE(Desktop::Get().WriteSnapshot(path.string()));
    const PixelBuffer back = PixelBuffer::ReadPNG(path.string());
    std::filesystem::remove(path);
    Desktop::Get().SetScreenSize(savedScreen);
    // Inside a, which covers 10..49 by 10..39 of the window.
    const Point inA = window.GetBounds().Origin() + Point(20, 20);
    const float s = GetScaleFactor();
    EXPECT_EQ(back.At(int((inA.x + 0.5f) * s), int((inA.y + 0.5f) * s)), Color(0, 0, 255));
}

// A view that keeps its own off-screen gets it cleared before it paints
// again, as the framework's own: a translucent fill painted again must not
// land on its old self.
TEST_F(PaintedTree, AViewsOwnOffscreenIsClearedBeforeItPaintsAgain) {
    // Hands out the same DC at each paint, made on first use in the size of the client area and at
    // the environment's scale. The view owns it and the caller only borrows the pointer.
    class KeptOffscreenView : public RecordingView {
    protected:
        DC* GetOffscreenSelf() override {
            if (!kept) kept = std::make_unique<DC>(ClientRect().width, ClientRect().height, GetScaleFactor());
            return kept.get();
        }
        std::unique_ptr<DC> kept;
    };
    KeptOffscreenView c;
    c.Create(&window, Rect(10, 45, 40, 30));
    c.fill = Color(0, 200, 90, 120);
    c.EnableDoubleBuffering(true);
    c.Show();
    const float s = GetScaleFactor();
    const auto inC = [&] { return Desktop::Get().SnapshotWindow(window).At(int(20.5f * s), int(55.5f * s)); };
    const Color once = inC();
    EXPECT_NE(once, Color(0, 0, 0));
    // Each snapshot paints the view again. Alpha 120 over black gives a green of about 200 * 0.47
    // = 94; a second coat on the uncleared first would raise it to about 144, and the colours
    // would differ.
    EXPECT_EQ(inC(), once);
}

// A double-buffered view shows its off-screen only when something was drawn
// into it; what it drew before must not stay once it draws nothing.
TEST_F(PaintedTree, DoubleBufferedViewsShowOnlyWhatTheyDraw) {
    a.EnableDoubleBuffering(true);
    b.EnableDoubleBuffering(true);
    const float s = GetScaleFactor();
    auto at = [&](const PixelBuffer& shot, int x, int y) { return shot.At(int((x + 0.5f) * s), int((y + 0.5f) * s)); };
    {
        DrawRecorder recorder;
        const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
        EXPECT_EQ(at(shot, 20, 20), Color(255, 0, 0));
        // b shows white although it has no blit of its own, because the colour comes from its
        // background and not from its off-screen.
        EXPECT_EQ(at(shot, 80, 25), Color(255, 255, 255));
        const auto blits = recorder.Ops(DrawOpKind::kBitBlt);
        ASSERT_EQ(blits.size(), 1u);  // a's; b paints nothing of its own
        EXPECT_EQ(blits[0].rect, Rect(10, 10, 40, 30));
    }
    // Fully transparent, so a now draws nothing visible. The red from the snapshot before must not
    // be blitted again, and the window's black shows through.
    a.fill = Color(0, 0, 0, 0);
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    EXPECT_EQ(at(shot, 20, 20), Color(0, 0, 0));
    a.fill = Color(0, 0, 255, 128);
    // A translucent fill has to give exactly the same colour through the off-screen as when drawn
    // directly, so the blit must neither apply the alpha twice nor lose it.
    const Color buffered = at(Desktop::Get().SnapshotWindow(window), 20, 20);
    a.EnableDoubleBuffering(false);
    EXPECT_EQ(at(Desktop::Get().SnapshotWindow(window), 20, 20), buffered);
}

TEST_F(PaintedTree, TheRecorderListsWhatWasDrawnInWindowCoordinates) {
    b.SetPaintHighlight(true);
    DrawRecorder recorder;
    Desktop::Get().SnapshotWindow(window);
    const auto fills = recorder.Ops(DrawOpKind::kFillRect);
    // The order is the painting order, parent before children and a before b, and the indexes
    // below depend on it. ASSERT ends the test on a wrong count, before a missing entry could be
    // read.
    ASSERT_EQ(fills.size(), 3u);  // window background, a's fill, b's background
    EXPECT_EQ(fills[0].rect, Rect(0, 0, 120, 80));
    EXPECT_EQ(fills[1].rect, Rect(10, 10, 40, 30));
    EXPECT_EQ(fills[1].color, Color(255, 0, 0));
    EXPECT_EQ(fills[2].color, Color(255, 255, 255));
    const auto frames = recorder.Ops(DrawOpKind::kFrameRect);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect, Rect(60, 10, 40, 30));
    EXPECT_EQ(frames[0].color, Color(255, 200, 0));
}

TEST(Drawing, NothingIsRecordedWithoutARecorder) {
    {
        DrawRecorder recorder;
        DC dc(10, 10, 1.0f);
        // The recorder keeps opacity as a fraction: 51/255 = 0.2.
        dc.FillRect(Rect(0, 0, 5, 5), Color(1, 2, 3), 51);
        ASSERT_EQ(recorder.Ops().size(), 1u);
        EXPECT_FLOAT_EQ(recorder.Ops()[0].opacity, 0.2f);
    }
    DC dc(10, 10, 1.0f);
    // Drawn after the first recorder has ended and before the next begins, so it must turn up in
    // neither.
    dc.FillRect(Rect(0, 0, 5, 5), Color(1, 2, 3));
    DrawRecorder later;
    EXPECT_TRUE(later.Ops().empty());
}

TEST(Drawing, BlitWithinOneSurfaceCopiesOverlappingAreas) {
    // Ten by two pixels of distinct colours, moved over themselves by two.
    for (const float scale : {1.0f, 2.0f}) {
        auto make = [scale] {
            auto dc = std::make_unique<DC>(10, 2, scale);
            // The colour tells where a pixel came from: red is its column times 20, at most 180
            // and so within a byte, and green is its row times 100.
            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 2; ++y) dc->FillRect(Rect(x, y, 1, 1), Color(std::uint8_t(x * 20), std::uint8_t(y * 100), 0));
            return dc;
        };
        auto right = make();
        // Source x 0..5 and target x 2..7 overlap. A plain copy from left to right would overwrite
        // column 2 before reading it, and column 4 would end up with red 0 instead of 40.
        right->BitBlt(2, 0, 6, 2, *right, 0, 0);
        for (int x = 2; x < 8; ++x) EXPECT_EQ(LogicalPixel(*right, x, 1), Color(std::uint8_t((x - 2) * 20), 100, 0)) << x;
        auto left = make();
        // Reads row 1 and writes row 0, which is why the moved pixels have green 100 while the
        // untouched (6, 0) keeps green 0.
        left->BitBlt(0, 0, 6, 1, *left, 2, 1);  // up and left
        for (int x = 0; x < 6; ++x) EXPECT_EQ(LogicalPixel(*left, x, 0), Color(std::uint8_t((x + 2) * 20), 100, 0)) << x;
        EXPECT_EQ(LogicalPixel(*left, 6, 0), Color(120, 0, 0));  // outside the blit: untouched
    }
}

TEST_F(FixedText, ShortenedTextKeepsTheMostCharactersThatFit) {
    const Font font = Font::GetFont(GDIObjectID("fonts.app.normal"));
    SetFixedFontMetrics(font.GetID(), 10.0, 20.0);
    struct Case {
        Truncate mode;
        int width;
        const char16_t* expected;
    };
    // At 10 a character, width 45 holds four cells, and the ellipsis uses one of them. Of the
    // three letters left in the middle mode, two stay in front and one behind. Width 80 fits all
    // eight letters exactly; at 79 there are seven cells, six letters and the ellipsis.
    const Case cases[] = {
        {Truncate::kNone, 45, u"abcdefgh"},          {Truncate::kEnd, 45, u"abcd"},
        {Truncate::kEllipsisEnd, 45, u"abc\u2026"},  {Truncate::kEllipsisMiddle, 45, u"ab\u2026h"},
        {Truncate::kEllipsisEnd, 80, u"abcdefgh"},   {Truncate::kEllipsisEnd, 79, u"abcdef\u2026"},
        {Truncate::kEllipsisEnd, 10, u"\u2026"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that exactly one string is expected every time.
        DrawRecorder recorder;
        DC dc(100, 20, 1.0f);
        dc.DrawString(font, Rect(0, 0, c.width, 20), u"abcdefgh", Color(255, 255, 255), Align::kLeft,
                      VerticalAlignment::kTop, c.mode);
        const auto strings = recorder.Ops(DrawOpKind::kString);
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0].text, c.expected) << int(c.mode) << " " << c.width;
    }
    // Not even the ellipsis fits: nothing is drawn.
    DrawRecorder recorder;
    DC dc(100, 20, 1.0f);
    dc.DrawString(font, Rect(0, 0, 9, 20), u"abcdefgh", Color(255, 255, 255), Align::kLeft, VerticalAlignment::kTop,
                  Truncate::kEllipsisEnd);
    EXPECT_TRUE(recorder.Ops(DrawOpKind::kString).empty());
}

// Opaque pictures are written as RGB, the others as RGBA with their colours
// un-premultiplied; a file that cannot be written leaves nothing behind.
TEST(Drawing, PngFilesKeepTranslucentPixelsAndRefuseBadPaths) {
    const auto dir = std::filesystem::temp_directory_path() / ("tuvex_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // In a PNG the colour type is byte 25, after the 8 byte signature, the header chunk's length
    // and name (8), width and height (8) and the bit depth (1). It is 2 for RGB and 6 for RGBA; a
    // file that is missing or too short gives -1.
    auto colourType = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string head(26, '\0');
        in.read(head.data(), 26);
        return in ? int(static_cast<unsigned char>(head[25])) : -1;
    };
    // Premultiplied pixels, so no colour byte is larger than its alpha.
    const std::uint32_t translucent[] = {0xFF102030u, 0x80402010u, 0x01010000u, 0u, 0xC0C0C0C0u, 0x7F7F007Fu};
    PixelBuffer pixels(3, 2);
    for (int i = 0; i < 6; ++i) pixels.SetRaw(i % 3, i / 3, translucent[i]);
    ASSERT_TRUE(pixels.WritePNG((dir / "translucent.png").string()));
    EXPECT_EQ(colourType(dir / "translucent.png"), 6);
    const PixelBuffer back = PixelBuffer::ReadPNG((dir / "translucent.png").string());
    ASSERT_EQ(back.Width(), 3);
    ASSERT_EQ(back.Height(), 2);
    for (int i = 0; i < 6; ++i) {
        // Alpha is stored as it is and must match exactly. Colours are divided by alpha on writing
        // and multiplied again on reading, each time with rounding: 64 at alpha 128 becomes 127.5
        // in theory, so a difference of 1 is allowed.
        const std::uint32_t want = translucent[i], got = back.Raw(i % 3, i / 3);
        EXPECT_EQ(got >> 24, want >> 24) << i;
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 1) << i << " bits " << shift;
    }

    const PixelBuffer opaque(40, 30, 0xFF336699u);
    ASSERT_TRUE(opaque.WritePNG((dir / "opaque.png").string()));
    EXPECT_EQ(colourType(dir / "opaque.png"), 2);
    EXPECT_EQ(PixelBuffer::ReadPNG((dir / "opaque.png").string()).Raw(39, 29), 0xFF336699u);

    // Writing does not create a missing directory, and an empty buffer is refused without leaving
    // a file.
    EXPECT_FALSE(opaque.WritePNG((dir / "missing" / "x.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_FALSE(PixelBuffer().WritePNG((dir / "empty.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    std::filesystem::remove_all(dir);
}

TEST(Drawing, AbsurdSizesGiveEmptySurfacesNotAllocations) {
    qelcore::testing::ContractRecorder reports;
    DC huge(50000, 40000, 1.0f);  // 2e9 pixels
    EXPECT_FALSE(huge.IsValid());
    EXPECT_EQ(huge.GetSize(), Extent(0, 0));
    huge.FillRect(Rect(0, 0, 10, 10), Color(255, 0, 0));  // harmless
    // The logical width still fits an int, but four times it is 8e9 and does not, so the check has
    // to hold before the scaled size is used as an int.
    DC overflowing(2'000'000'000, 10, 4.0f);
    EXPECT_FALSE(overflowing.IsValid());
    EXPECT_TRUE(PixelBuffer(1 << 20, 1 << 20).IsEmpty());
    // One report for each of the three refused surfaces; the fill on the empty DC adds none.
    EXPECT_EQ(reports.Count(), 3u);
    DC fine(100, 100, 2.0f);
    EXPECT_TRUE(fine.IsValid());
}

TEST_F(PaintedTree, AnUnknownColourIsReportedOnceHoweverOftenItPaints) {
    testing::internal::CaptureStderr();
    // The list belongs to the whole process and may already hold entries, so only the growth is
    // checked.
    const std::size_t before = qelcore::debug::GetContractReports().size();
    a.SetBackgroundColorID(GDIObjectID("colors.painted.a.thousand.times"));
    for (int i = 0; i < 1000; ++i) {
        // Without this nothing would wait, and UpdateAll would have no reason to paint the unknown
        // colour again.
        a.Invalidate();
        Desktop::Get().UpdateAll();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(qelcore::debug::GetContractReports().size(), before + 1);
    // Counts how often the id appears in the captured output, each search starting one character
    // past the last find.
    std::size_t lines = 0;
    for (std::size_t at = err.find("colors.painted.a.thousand.times"); at != std::string::npos;
         at = err.find("colors.painted.a.thousand.times", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u);
    qelcore::debug::ClearContractReports();  // the one report was expected
}

// One layout serves every string of a drawing context: text drawn by views
// at different places lands exactly that far apart, at any scale.
TEST(Drawing, TextFollowsItsViewWithTheReusedLayout) {
    // Centres its text in its own client area, so two labels of equal size must show the same ink,
    // shifted only by the distance between the views.
    class Label : public RecordingView {
    protected:
        void PaintSelf(DC& dc) override {
            dc.DrawString(Font::GetFont(GDIObjectID("fonts.app.normal")), ClientRect(), u"Clip 42 \u2026",
                          Color(255, 255, 255), Align::kCenter, VerticalAlignment::kCenter);
        }
    };
    TestWindow window;
    window.CreateTopLevel("Labels", Rect(0, 0, 200, 100));
    window.SetBackgroundColorID(kColor_Black);
    window.Show();
    Label first, second;
    first.Create(&window, Rect(0, 0, 100, 40));
    second.Create(&window, Rect(90, 50, 100, 40));
    first.Show();
    second.Show();
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    // With the variable set, the picture is also written to that directory, where it can be looked
    // at.
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/labels.png");
    const float s = GetScaleFactor();
    // The smallest box, in device pixels, around the bright pixels of an area given in logical
    // ones. The first such pixel sets the box and later ones widen it; without ink it stays a
    // default Rect.
    auto inkBox = [&](const Rect& area) {
        Rect box;
        bool any = false;
        for (int y = int(area.y * s); y < int(area.Bottom() * s); ++y)
            for (int x = int(area.x * s); x < int(area.Right() * s); ++x)
                if (shot.At(x, y).red > 128) {
                    box = any ? box.Union(Rect(x, y, 1, 1)) : Rect(x, y, 1, 1);
                    any = true;
                }
        return box;
    };
    // The views share columns 90..99 but no rows, so neither search can pick up the other label's
    // ink.
    const Rect a = inkBox(Rect(0, 0, 100, 40)), b = inkBox(Rect(90, 50, 100, 40));
    ASSERT_FALSE(a.IsEmpty());
    // At fractional scales the two places differ by part of a device pixel,
    // which may move an edge of the ink by one pixel.
    EXPECT_NEAR(b.x - a.x, 90 * s, 1.0);
    // At scale 1.25 the shift is 62.5 device pixels, which no whole-pixel box can match exactly.
    EXPECT_NEAR(b.y - a.y, 50 * s, 1.0);
    EXPECT_NEAR(b.width, a.width, 1);
    EXPECT_NEAR(b.height, a.height, 1);
}

}  // namespace
