// The rows' common base: the guiding box, selection frames, tips by part and
// their timers, and the pinch zoom.
#include <string>

#include "BE/ISelection.h"
#include "Kasp/Language.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailMessages.h"
#include "StoryrailBay/StoryrailNormalTooltip.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/Theme.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::EventDriver;
using Tuvex::Testing::Loop;

// Opens a storyboard over a project described in a ProjectBuilder string and lets the tests look
// at its rows. Open has to come first: it activates the project, creates the handler and sets
// mHandler, which PlainRow and the tests use without a null check. From there a test either reads
// a row's state, drives the pointer through EventDriver and time through Loop, or records what
// Redraw paints.
class StoryrailTrackView : public StoryrailTest {
protected:
    // The event driver is static and shared by the whole process, so a pointer place or a press
    // left by an earlier test must not reach this one.
    void SetUp() override { EventDriver::Reset(); }
    void TearDown() override {
        // The window goes down while mRef still keeps the handler alive, because mHandler doesn't
        // own it. The null check covers tests that never call Open, such as the one over the tip
        // texts.
        if (mHandler && mHandler->IsCreated()) mHandler->Destroy();
        mRef.Reset();
        // Put back here rather than in the test that switches to Japanese, so the language is
        // restored even when that test stops early.
        Kasp::SetLanguageString(u"en_US");
        StoryrailTest::TearDown();
    }
    StoryrailVideoTrackView& Open(ProjectBuilder& b) {
        Activate(b);
        CreateStoryrailHandler(mRef);
        // mRef stays the owner. The cast only finds the concrete class behind the interface, so
        // that the tests can reach its view and rows.
        mHandler = dynamic_cast<StoryrailHandler*>(static_cast<WSP::IWSPView*>(mRef.get()));
        mHandler->CreateTopLevel("Storyboard", Rect(0, 0, 900, 300));
        mHandler->Show(true);
        return *mHandler->GetStoryrailView()->GetVideoRow();
    }
    // A row of the base class alone where the audio row lies, in the storyboard view.
    std::unique_ptr<StoryrailGenericTrackView> PlainRow() {
        // The new row lies over the storyboard's audio row, as it takes the same parent and
        // bounds. The caller owns it and must let it go before TearDown destroys the parent view;
        // a local in the test body does, since it ends before TearDown runs.
        auto* view = mHandler->GetStoryrailView();
        auto row = std::make_unique<StoryrailGenericTrackView>(view, kRowAudio);
        row->SetOwnerView(view);
        row->Create(view, view->GetAudioRow()->GetBounds());
        row->Show(true);
        return row;
    }
    static std::vector<Rect> Frames(const Tuvex::Testing::DrawRecorder& recorder, const Tuvex::Color& color) {
        std::vector<Rect> out;
        for (const auto& op : recorder.Ops(DrawOpKind::kFrameRect))
            if (op.color == color) out.push_back(op.rect);
        return out;
    }

    // Hover tests move this clock through Loop::AdvanceBy, so a second of stillness costs no
    // waiting.
    qelcore::testing::FakeClock mClock;
    Tuvex::Testing::StubApplication mApplication{u"StoryrailTrackView"};
    qelcore::classref::InterfaceRef<> mRef;
    // Borrowed from mRef, and null until Open has run.
    StoryrailHandler* mHandler = nullptr;
};

// The box is read after a redraw and comes in screen coordinates, so each x is turned into the
// row's own before it is compared. Widths need no such step. The literals are plain pixels, hence
// the skip at other view scales.
TEST_F(StoryrailTrackView, TheGuidingBoxFollowsTheLastItemAndTheLanguage) {
    if (Tuvex::GetViewScaleFactor() != 1.0) GTEST_SKIP() << "sizes at view scale 1";
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& row = Open(b);
    // The rows of the storyboard paint boxes of their own: a plain row shows the base's.
    auto plainRow = PlainRow();
    auto* audio = plainRow.get();
    row.Invalidate();
    audio->Invalidate();
    mHandler->Redraw();
    Rect audioBox = audio->GetGuidingBoxScreenRect();
    audio->ScreenToClient(audioBox);
    // An empty row places the box 16 px in; the video row's Add Media box
    // stands three gaps of 6 px after its last cell.
    EXPECT_EQ(audioBox.x, 16);
    EXPECT_EQ(audioBox.width, 134);
    const auto items = GetCommonInfo()->GetVideoItems();
    const Rect last = items->back()->GetRect();
    Rect videoBox = row.GetGuidingBoxScreenRect();
    row.ScreenToClient(videoBox);
    EXPECT_EQ(videoBox.x, last.x + last.width + 18);
    // The same label in another language changes the box's width from 134 to 155, and a repaint is
    // enough for it; the row isn't created again.
    Kasp::SetLanguageString(u"ja_JP");
    audio->Invalidate();
    mHandler->Redraw();
    EXPECT_EQ(audio->GetGuidingBoxScreenRect().width, 155);
}

// Tries one label just inside the room and one just outside. The room is 134 - 2 * 5 = 124 px; at
// 7 px a character 17 fit, so the passes use 16 (112 px) and 19 (133 px). The second would still
// fit the full 134 px box, which shows that the margins count.
TEST_F(StoryrailTrackView, ALabelTooWideForTheBoxWraps) {
    if (Tuvex::GetViewScaleFactor() != 1.0) GTEST_SKIP() << "sizes at view scale 1";
    Tuvex::Testing::EnableFixedFontMetrics(true);  // every character 7 px wide
    ProjectBuilder b("V1: A[0,2)");
    Open(b);
    auto plainRow = PlainRow();
    auto* audio = plainRow.get();
    const int room = 134 - 2 * 5;
    // The advance is measured with the font instead of written as 7, so the two lengths follow
    // from the metrics in force.
    const double advance = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.normal.medium")).StringWidth(u"W");
    ASSERT_GT(advance, 0);
    for (const auto& [chars, wraps] : {std::pair{int(room / advance) - 1, false}, std::pair{int(room / advance) + 2, true}}) {
        SCOPED_TRACE(chars);
        audio->SetGuidingText(true, std::u16string(std::size_t(chars), u'W'));
        Tuvex::Testing::DrawRecorder recorder;
        audio->Invalidate();
        mHandler->Redraw();
        // A wrapped label is laid out inside the box's margins.
        std::vector<int> widths;
        // Other strings are painted in the same redraw. The leading W picks out the label, and the
        // width of its layout rectangle tells the cases apart: it equals the room only when
        // wrapped.
        for (const auto& op : recorder.Ops(DrawOpKind::kString))
            if (!op.text.empty() && op.text.front() == u'W') widths.push_back(op.rect.width);
        ASSERT_FALSE(widths.empty());
        EXPECT_EQ(widths.front() == room, wraps);
    }
    // The metrics switch is static, so it is turned off again for the tests that follow.
    Tuvex::Testing::EnableFixedFontMetrics(false);
}

// The video row frames every selected cell on its own, however close.
TEST_F(StoryrailTrackView, TheVideoRowFramesEachSelectedCellOnItsOwn) {
    if (Tuvex::GetViewScaleFactor() != 1.0) GTEST_SKIP() << "gaps at view scale 1";
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    auto& row = Open(b);
    const auto items = GetCommonInfo()->GetVideoItems();
    ASSERT_GE(items->size(), 2u);
    auto& first = *items->at(0);
    auto& second = *items->at(1);
    const Rect a = first.GetRect();
    b.Sequence()->GetCurrentSelection()->Clear();
    b.Sequence()->GetCurrentSelection()->Add(b.Item("A"));
    b.Sequence()->GetCurrentSelection()->Add(b.Item("B"));
    // B is moved by hand to 10 and then 11 px behind A, and both gaps must give two frames; a
    // frame joined around the neighbours would count as one. C isn't selected and adds none.
    for (const auto& [gap, frames] : {std::pair{10, 2u}, std::pair{11, 2u}}) {
        SCOPED_TRACE(gap);
        Rect r = second.GetRect();
        r.x = a.x + a.width + gap;
        second.SetRect(r);
        // A recorder for each pass, so the count holds the frames of one redraw only.
        Tuvex::Testing::DrawRecorder recorder;
        row.Invalidate();
        mHandler->Redraw();
        std::size_t selectionFrames = 0;
        for (const auto& op : recorder.Ops(DrawOpKind::kFrameRect))
            if (op.color == Tuvex::Color(78, 124, 191)) ++selectionFrames;
        EXPECT_EQ(selectionFrames, frames);
    }
    (void)first;
}

// Codes the table marks null must give the same fallback text as one another. The null is tested
// before a string is built, because a std::u16string can't be made from a null pointer.
TEST_F(StoryrailTrackView, EveryPartHasItsTip) {
    const std::u16string fallback = u"Why tool tip is coming here...";
    const struct {
        std::int32_t code;
        const char16_t* text;  // null: the fallback
    } cases[] = {
        {0, nullptr},
        {3, u"See the Adjustments applied on your clips"},
        {4, u"See the effects applied to your clips"},
        {5, u"You have trimmed your clip"},
        {6, u"A PIP or Overlay is applied to your clip"},
        {7, nullptr},
        {8, u"This is a Trimwise Clip. Double click to edit."},
        {9, u"This is an Readyreel clip"},
        {10, u"Click to see more options"},
        {11, nullptr},
        {12, u"Click to apply pan & zoom"},
        {13, u"Click to edit video clip"},
        {14, u"Click to see more options"},
        {15, nullptr},
        {16, u"Change image duration"},
        {17, u"Edit in Trimwise"},
        {18, u"Change caption duration"},
        {19, u"Click to see more options"},
        {20, u"Edit Caption"},
        {21, u"Edited in Expert View Caption has been edited in Expert view."},
        {22, u"Click to add caption text"},
        {23, u"Edit Caption"},
        {24, u"Click to add transition"},
        {25, u"Add title or media"},
        {26, u"Add music from library"},
        {27, u"Edit Transition"},
        {28, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoryrailGenericTrackView::ToolTipTextForPart(c.code), c.text ? std::u16string(c.text) : fallback)
            << c.code;
}

TEST_F(StoryrailTrackView, ATipShowsAfterASecondOfStillnessAndGoesWhenThePointerMoves) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& row = Open(b);
    Point inside(300, 40);
    row.ClientToScreen(inside);
    EventDriver::MouseMove(inside);
    // The pointer is placed before the part is set: a move after it would start the stillness
    // anew, as the last steps of this test show.
    row.SetHoverPart(kItemPartGuidingBox);
    Loop::AdvanceBy(mClock, 1000);
    ASSERT_TRUE(row.IsNormalTooltipShown());
    // The hover watch takes it down once the pointer has moved away, also
    // onto the tip itself (below the pointer), where the row hears no move.
    const Tuvex::OSWindow* tip = row.GetNormalTooltip()->GetToolTip().GetWindow();
    ASSERT_NE(tip, nullptr);
    // The bounds are copied while the tip is up; its window pointer isn't used once the tip has
    // been taken down.
    const Rect onTip = tip->GetBounds();
    EXPECT_FALSE(onTip.Contains(inside)) << "the tip lies under the pointer";
    EventDriver::MouseMove({onTip.x + onTip.width / 2, onTip.y + onTip.height / 2});
    Loop::AdvanceBy(mClock, 200);
    EXPECT_FALSE(row.IsNormalTooltipShown());
    EXPECT_EQ(row.GetHoverPart(), kItemPartNone);
    // A move before the second is up keeps the tip hidden.
    row.SetHoverPart(kItemPartGuidingBox);
    // The part was set 500 + 500 = 1000 ms ago at the end, but the pointer has rested for only 500
    // of them, so no tip may show.
    Loop::AdvanceBy(mClock, 500);
    EventDriver::MouseMove(inside);
    Loop::AdvanceBy(mClock, 500);
    EXPECT_FALSE(row.IsNormalTooltipShown());
}

// A press takes the tip down: the menu or pop-up it opens comes up where the
// pointer is, and the tip would lie over its first entry or title.
TEST_F(StoryrailTrackView, APressTakesTheTipDown) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& row = Open(b);
    Point inside(300, 40);
    row.ClientToScreen(inside);
    EventDriver::MouseMove(inside);
    row.SetHoverPart(kItemPartGuidingBox);
    Loop::AdvanceBy(mClock, 1000);
    ASSERT_TRUE(row.IsNormalTooltipShown());
    EventDriver::MouseDown(inside);
    EXPECT_FALSE(row.IsNormalTooltipShown());
    EventDriver::MouseUp(inside);
    // Resting there afterwards brings no tip back over what the press opened.
    Loop::AdvanceBy(mClock, 1500);
    // 1500 ms is longer than the 1000 a resting pointer needs, so a timer still running after the
    // press would have shown the tip by now.
    EXPECT_FALSE(row.IsNormalTooltipShown());
}

// The step depends on the sign here, not on the 0.5: spreading divides the seconds per pixel by
// 1.2 and closing multiplies them by 1.2. From 0.012 that gives 0.010 or 0.0144.
TEST_F(StoryrailTrackView, APinchZoomsByAFifthEitherWay) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& row = Open(b);
    Point inside(200, 30);
    row.ClientToScreen(inside);
    const double tpp = GetCommonInfo()->GetTimePerPixel();
    for (const auto& [magnification, expected] : {std::pair{0.5, tpp / 1.2}, std::pair{-0.5, tpp * 1.2}}) {
        SCOPED_TRACE(magnification);
        qelcore::testing::MessageCatcher zooms(kStoryrailStation);
        // Both passes start from the same value; otherwise the second would be measured from
        // whatever the first left behind.
        GetCommonInfo()->SetTimePerPixel(tpp);
        ASSERT_TRUE(EventDriver::Pinch(inside, magnification));
        ASSERT_EQ(zooms.Count<ZoomOnGestureMessage>(), 1u);
        // The tolerance is a millionth of the expected value, as seconds per pixel are too small
        // for a fixed one.
        EXPECT_NEAR(zooms.Last<ZoomOnGestureMessage>()->GetSecondsPerPixel(), expected, expected * 1e-6);
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
