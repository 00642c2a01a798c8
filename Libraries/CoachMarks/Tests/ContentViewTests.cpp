// The information window's content and text views: button states, the error
// band, the Done pictures, paragraphs, scrolling and the link.
#include <algorithm>
#include <cmath>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTestSupport.h"

#include "CoachMarks/CoachMarksModule.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/InfoWindow.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

using namespace coachmarks_test;
using Tuvex::Point;
using Tuvex::Rect;
using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::EventDriver;

namespace {

// Begins each test with the time remapping edit running and its information window fully faded in,
// so pixels and clicks are not affected by the fade.
class ContentViewTest : public CoachMarksTest {
protected:
    void SetUp() override {
        CoachMarksTest::SetUp();
        StartEdit(GE::kCmdGETimeRemapping);
    }
    void TearDown() override {
        // The window reference has to go before the base TearDown deletes the manager; otherwise
        // the fixture would keep the window alive past it.
        info.reset();
        CoachMarksTest::TearDown();
    }
    // Can be called again within a test to change the edit. It then takes the information window
    // afresh, so references to buttons, links or views obtained earlier must be fetched again. The
    // assertion leaves only this function: in a test body, the statements after a failed StartEdit
    // still run.
    void StartEdit(std::int32_t commandID) {
        info.reset();
        Start(commandID);
        info = manager->GetInfoWindow();
        ASSERT_TRUE(info);
        // The overlay snapshot test finds the window at alpha 132 of 255 after six ticks of 50 ms.
        // At that rate twelve ticks give 264, which is past full opacity.
        Tick(50 * 12);  // faded in
    }
    GE::InfoContentView& Content() { return info->GetContentView(); }
    GE::InfoTextView& Text() { return Content().GetTextView(); }
    bool NextEnabled() { return Content().GetNextButton().IsEnabled(); }
    bool BackEnabled() { return Content().GetBackButton().IsEnabled(); }
    // Screen point of the middle of a view.
    static Point Middle(const Tuvex::ViewBase& view) {
        // ClientToScreen converts the rectangle in place, so the result can go straight to
        // EventDriver, which takes screen points here.
        Rect r = view.ClientRect();
        view.ClientToScreen(r);
        return Point(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The texts the text view draws, with their tops.
    std::vector<std::pair<Tuvex::PlatformString, int>> DrawnLines() {
        // The recorder must exist before the snapshot draws, and the view is invalidated so that
        // it really draws its text again instead of leaving nothing to record.
        Tuvex::Testing::DrawRecorder recorder;
        Text().Invalidate();
        Tuvex::Testing::Desktop::Get().SnapshotWindow(*info);
        std::vector<std::pair<Tuvex::PlatformString, int>> lines;
        // The heading is told apart by its text alone, so a body line equal to the heading is
        // dropped as well. Tests that count lines need a heading that differs from them.
        for (const auto& op : recorder.Ops(DrawOpKind::kString))
            if (!op.text.empty() && op.text != info->GetHeading()) lines.emplace_back(op.text, op.rect.y);
        return lines;
    }
    std::shared_ptr<GE::InfoWindow> info;
};

TEST_F(ContentViewTest, TheErrorStateDisablesTheButtonsOfItsStep) {
    struct Case {
        std::uint32_t step;
        bool next, back;
    };
    // The rows form three groups: the drag and drop steps lose Next but keep Back, the next three
    // steps lose both buttons, and the last two lose neither.
    const Case cases[] = {{GE::Steps::AddTitle::kDragDropTitle, false, true},
                          {GE::Steps::VideoTitle::kDragDropTitle, false, true},
                          {GE::Steps::MTFreezeFrame::kDragDropTitle, false, true},
                          {GE::Steps::AnimateGraphics::kHighlightMotionKeyFrameButton, false, false},
                          {GE::Steps::AnimateGraphics::kPreviewAnimation, false, false},
                          {GE::Steps::Timelapse::kChangeTextProperties, false, false},
                          {GE::Steps::AddPip::kWelcome, true, true},
                          {GE::Steps::AnimateGraphics::kDone, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        GE::Testing::FakeGuidedEdit::step = c.step;
        // Clearing the error first enables both buttons again, so a row does not inherit the state
        // of the one before. Without it the AddPip row, which expects both enabled, would start
        // with both disabled by the Timelapse row.
        info->SetErrorState(false, u"");
        ASSERT_TRUE(NextEnabled() && BackEnabled());
        // Comes after the clearing call, so that the exact comparison below covers only what
        // setting the error records.
        Glimmet::Testing::ClearRecords();
        info->SetErrorState(true, u"Select a clip first.");
        EXPECT_EQ(NextEnabled(), c.next);
        EXPECT_EQ(BackEnabled(), c.back);
        EXPECT_EQ(Glimmet::Testing::GetValues("CoachMarks"), std::vector<std::string>{"Error Step=SloMo_Step2"});
        EXPECT_FALSE(Content().GetErrorBandRect().IsEmpty());
    }
    // The band sits right above the button strip and lifts the text view.
    const Rect band = Content().GetErrorBandRect();
    const Rect client = Content().ClientRect();
    // The last row leaves its error set, so the band is still there to measure. The button strip
    // takes the lowest 40 pixels: in a client area 300 high the band would end at 260.
    EXPECT_EQ(band.y + band.height, client.height - 40);
    // One pixel stays free between the text view and the band.
    EXPECT_EQ(Text().GetBounds().y + Text().GetBounds().height, band.y - 1);
    info->SetErrorState(false, u"");
    EXPECT_TRUE(Content().GetErrorBandRect().IsEmpty());
}

TEST_F(ContentViewTest, ClearingTheErrorAtTheAddMediaStepKeepsTheButtonsOnlyInSkyReplacement) {
    for (std::int32_t edit : {GE::kCmdGESkyReplacement, GE::kCmdGEGlassPan}) {
        SCOPED_TRACE(edit);
        StartEdit(edit);
        GE::Testing::FakeGuidedEdit::step = GE::Steps::AddMedia::kOpenAddMediaSrc;
        // Both buttons are disabled by hand first, so the clearing call shows its effect: where it
        // leaves them alone they remain disabled, where it acts they come back enabled.
        Content().GetNextButton().Enable(false);
        Content().GetBackButton().Enable(false);
        info->SetErrorState(false, u"");
        // Kept means that the disabled state survives, hence the negation in the two checks below.
        const bool kept = edit == GE::kCmdGESkyReplacement;
        EXPECT_EQ(NextEnabled(), !kept);
        EXPECT_EQ(BackEnabled(), !kept);
    }
}

TEST_F(ContentViewTest, AStepAlreadyPassedKeepsNextEnabledUnlessForced) {
    info->SetCurrrentStepNumber(GE::Steps::SloMo::kIntroduction);
    // Changing the range starts the record of passed steps anew: right after it, no step ahead
    // counts as already reached.
    info->SetProgressRange(GE::Steps::AddTitle::kIntroduction, GE::Steps::AddTitle::kDone + 2);
    EXPECT_FALSE(info->IsValidNextMove());
    info->SetCurrrentStepNumber(GE::Steps::AddTitle::kHighlightTitleButton);
    // Goes one step further and then back, so the current step lies behind the furthest one
    // reached. In that position an unforced request to disable Next is ignored, and only the
    // forced one takes effect.
    info->SetCurrrentStepNumber(GE::Steps::AddTitle::kOpenTitlePanel);
    info->SetCurrrentStepNumber(GE::Steps::AddTitle::kHighlightTitleButton);  // Back
    EXPECT_TRUE(info->IsValidNextMove());
    info->SetNextButtonState(false, false);
    EXPECT_TRUE(NextEnabled());
    info->SetNextButtonState(false, true);
    EXPECT_FALSE(NextEnabled());
    // Back at the furthest step nothing ahead has been passed, so the unforced request now
    // disables Next.
    info->SetCurrrentStepNumber(GE::Steps::AddTitle::kOpenTitlePanel);
    info->SetNextButtonState(false, false);
    EXPECT_FALSE(NextEnabled());
    info->SetNextButtonState(true, false);
    EXPECT_TRUE(NextEnabled());
}

TEST_F(ContentViewTest, TheLastStepShowsDoneAndStillPostsNext) {
    const auto* pictures = GE::GetResourceCollection();
    // The range ends at the step set next, which makes that step the last one and brings up the
    // Done pictures.
    info->SetProgressRange(GE::Steps::SloMo::kIntroduction, GE::Steps::SloMo::kCreateTZButton);
    info->SetCurrrentStepNumber(GE::Steps::SloMo::kCreateTZButton);
    auto& next = Content().GetNextButton();
    EXPECT_EQ(next.GetBitmaps().normal.GetPixels(), pictures->GetPicture("E_Done_N.png").GetPixels());
    EXPECT_EQ(next.GetBitmaps().rollover.GetPixels(), pictures->GetPicture("E_Done_R.png").GetPixels());
    qelcore::testing::MessageCatcher catcher(GE::GetGEManagerStation());
    // Emptied just before the click, so the comparison with a single "OnNext" also proves that the
    // click leads to no other call.
    GE::Testing::GuidedEditCalls().clear();
    EventDriver::Click(Middle(next));
    // The click only posts a message; the edit hears of it when the main thread queue is pumped.
    qelcore::threads::PumpMainThreadQueue();
    EXPECT_EQ(catcher.Count<GE::GEMoveToNextStepMessage>(), 1u);
    EXPECT_EQ(GE::Testing::GuidedEditCalls(), std::vector<std::string>{"OnNext"});
    // Leaving the last step must bring the Next picture back, or the button would go on saying
    // Done.
    info->SetCurrrentStepNumber(GE::Steps::SloMo::kHighlightTRButton);
    EXPECT_EQ(next.GetBitmaps().normal.GetPixels(), pictures->GetPicture("E_Next_N.png").GetPixels());
    // The progress value is the step id itself, not an index counted from the start of the range.
    EXPECT_EQ(Content().GetProgressBar().GetValue(), GE::Steps::SloMo::kHighlightTRButton);

    Tick(1000);
    EventDriver::Click(Middle(Content().GetBackButton()));
    qelcore::threads::PumpMainThreadQueue();
    // The catcher counts by message type, so the Next message caught earlier does not disturb this
    // count.
    EXPECT_EQ(catcher.Count<GE::GEMoveToPrevStepMessage>(), 1u);
}

// The progress shows one dot per step, each whole and apart from the next,
// at the sizes of scale 1 and 1.5 and with more steps than the gaps allow.
TEST(StepDots, EveryStepHasADotOfItsOwnWhollyInsideTheStrip) {
    // Nine dots of 8 take 72 of the 224 pixels and leave 152 for eight gaps, 19 each. Twenty take
    // 160 and leave 64 for 19 gaps, a little over 3. Sixty would need 480, so they must shrink:
    // with 59 gaps of at least one pixel, 165 remain, at most 2 whole pixels a dot. That row has
    // size 0, which skips the width check.
    struct Case {
        const char* what;
        int count;
        Rect strip;
        int size;  // of each dot, when known
    } const cases[] = {
        {"nine steps at scale 1", 9, {12, 160, 224, 8}, 8},
        {"nine steps at scale 1.5", 9, {18, 240, 337, 12}, 12},
        {"a long edit: the gaps shrink", 20, {12, 160, 224, 8}, 8},
        {"a longer one: the dots shrink too", 60, {12, 160, 224, 8}, 0},
        {"one step", 1, {0, 0, 30, 8}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dots = GE::StepDots::DotRects(c.count, c.strip);
        ASSERT_EQ(int(dots.size()), c.count);
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_FALSE(dots[i].IsEmpty());
            // A rectangle equals its intersection with the strip only when it lies wholly inside.
            EXPECT_EQ(dots[i].Intersect(c.strip), dots[i]) << "dot " << i << " is cut";
            if (c.size) {
                EXPECT_EQ(dots[i].width, c.size);
            }
            if (i > 0) {
                // Strictly greater, so at least one pixel separates neighbours: after a dot from
                // 12 to 20 the next may start at 21, not at 20.
                EXPECT_GT(dots[i].x, dots[i - 1].x + dots[i - 1].width) << "dots " << i - 1 << " and " << i << " touch";
            }
        }
    }
    EXPECT_TRUE(GE::StepDots::DotRects(0, {0, 0, 100, 8}).empty());
    // Even dots of one pixel with gaps of one pixel would need 399 pixels for 200 steps. The
    // answer is then no dots at all, not a partial row.
    EXPECT_TRUE(GE::StepDots::DotRects(200, {0, 0, 100, 8}).empty()) << "no room for a pixel each";
}

// Drawn: a dot per step, and the first step's dot filled at the first step.
TEST_F(ContentViewTest, TheProgressFillsTheDotsOfTheStepsReached) {
    auto& dots = Content().GetProgressBar();
    // Counts the dots really drawn, filled or not, by looking for square images that lie wholly
    // inside the strip. Which of them are filled is checked separately through FilledCount.
    const auto drawn = [&] {
        Tuvex::Testing::DrawRecorder recorder;
        dots.Invalidate();
        Tuvex::Testing::Desktop::Get().SnapshotWindow(*info);
        Rect strip = dots.ClientRect();
        dots.ClientToScreen(strip);
        Rect window = info->ClientRect();
        info->ClientToScreen(window);
        // The strip was converted to screen coordinates, but the recorded rectangles are relative
        // to the window, so the window's origin is taken off again.
        strip = strip.Offset(-window.x, -window.y);
        int n = 0;
        for (const auto& op : recorder.Ops(DrawOpKind::kImage))
            if (op.rect.Intersect(strip) == op.rect && op.rect.width == op.rect.height) ++n;
        return n;
    };
    info->SetProgressRange(GE::Steps::SloMo::kIntroduction, GE::Steps::SloMo::kCreateTZButton);
    // Both ends of the range are steps, hence the + 1: ids 3 to 11 would make nine dots.
    const int count = GE::Steps::SloMo::kCreateTZButton - GE::Steps::SloMo::kIntroduction + 1;
    info->SetCurrrentStepNumber(GE::Steps::SloMo::kIntroduction);
    EXPECT_EQ(dots.FilledCount(), 1);
    EXPECT_EQ(drawn(), count);
    info->SetCurrrentStepNumber(GE::Steps::SloMo::kCreateTZButton);
    EXPECT_EQ(dots.FilledCount(), count);
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().SnapshotWindow(*info).WritePNG(::testing::TempDir() + "info-dots.png"));
}

TEST_F(ContentViewTest, ParagraphsAreSeparatedByGapsOfThreeTenthsOfTheFontHeight) {
    info->SetDescriptionText(u"Heading", u"One\n\nTwo\n\nThree");
    const auto lines = DrawnLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, u"One");
    // Fixed metrics: 14 high lines; each paragraph adds its height + 1, each gap 4.2.
    EXPECT_EQ(lines[1].second - lines[0].second, 19);
    // One paragraph and its gap take 14 + 1 + 4.2 = 19.2, which shows as 19; two take 38.4, which
    // shows as 38.
    EXPECT_EQ(lines[2].second - lines[0].second, 38);
    EXPECT_EQ(info->GetHeading(), u"Heading");
    // Two newlines are the separator, so a text of just that gives two empty paragraphs. A single
    // newline does not split, and an empty text has no paragraph at all.
    EXPECT_EQ(GE::InfoTextView::SplitParagraphs(u"\n\n").size(), 2u);
    EXPECT_EQ(GE::InfoTextView::SplitParagraphs(u"a\nb").size(), 1u);
    EXPECT_TRUE(GE::InfoTextView::SplitParagraphs(u"").empty());
}

TEST_F(ContentViewTest, ALongTextShowsTheScrollBarAndTheWheelScrollsTwentyPerNotch) {
    info->SetDescriptionText(u"", u"Short.");
    EXPECT_FALSE(Text().GetScrollBar().IsShown());
    EXPECT_LE(Text().GetContentHeight(), Text().ClientRect().height);

    Tuvex::PlatformString longText;
    // Thirty paragraphs of at least one 14 pixel line need 420 pixels or more before any gaps.
    for (int i = 0; i < 30; ++i) longText += u"Paragraph of the step text.\n\n";
    info->SetDescriptionText(u"", longText);
    EXPECT_TRUE(Text().GetScrollBar().IsShown());
    EXPECT_GT(Text().GetContentHeight(), Text().ClientRect().height);
    // Negative notches scroll down: one moves to 20 and two more add 40, giving 60. Ten notches up
    // would subtract 200, but the offset stops at 0.
    EventDriver::MouseWheel(Middle(Text()), -1);
    EXPECT_EQ(Text().GetScrollOffset(), 20);
    EventDriver::MouseWheel(Middle(Text()), -2);
    EXPECT_EQ(Text().GetScrollOffset(), 60);
    EventDriver::MouseWheel(Middle(Text()), 10);
    EXPECT_EQ(Text().GetScrollOffset(), 0);
    // Shorter again: back to the top, no bar.
    info->SetDescriptionText(u"", u"Short.");
    EXPECT_FALSE(Text().GetScrollBar().IsShown());
    EXPECT_EQ(Text().GetScrollOffset(), 0);
}

TEST_F(ContentViewTest, TheLinkColoursDependOnTheEditAndNextOrBackHidesIt) {
    auto& link = Text().GetLinkButton();
    EXPECT_EQ(link.GetTextColorID(0), Tuvex::GDIObjectID("colors.kasp.light.blue"));
    EXPECT_EQ(link.GetTextColorID(2), Tuvex::kColor_Blue);

    StartEdit(GE::kCmdGETimelapse);  // "Timelapse"
    // Fetched again because StartEdit took the window anew; the earlier link reference belongs to
    // the previous edit's window and is not used from here on.
    auto& timelapseLink = Text().GetLinkButton();
    EXPECT_EQ(timelapseLink.GetTextColorID(0), Tuvex::kColor_Blue);
    EXPECT_EQ(timelapseLink.GetTextColorID(2), Tuvex::kColor_DarkGray);
    EXPECT_EQ(timelapseLink.GetTextColorID(1), Tuvex::kColor_DarkGray);

    info->SetDescriptionText(u"", u"Speed up a clip.");
    info->SetHyperLink(u"Learn more", u"help:timelapse");
    EXPECT_TRUE(timelapseLink.IsShown());
    EXPECT_EQ(timelapseLink.GetTitle(), u"Learn more");
    EXPECT_GT(timelapseLink.GetBounds().y, 14);  // under the text
    qelcore::testing::MessageCatcher catcher(GE::GetGEManagerStation());
    EventDriver::Click(Middle(timelapseLink));
    // The click travels as a message through the queue, and the edit's ShowMoreInfo follows from
    // it once pumped.
    qelcore::threads::PumpMainThreadQueue();
    EXPECT_EQ(catcher.Count<GE::GEMoreInfoMessage>(), 1u);
    EXPECT_EQ(GE::Testing::GuidedEditCalls().back(), "ShowMoreInfo");

    Tick(1000);
    EventDriver::Click(Middle(Content().GetNextButton()));
    // The click drops the link at once, but its button stays on screen until a layout runs;
    // setting the Back state below brings that layout about.
    EXPECT_FALSE(Text().HasLink());
    EXPECT_TRUE(timelapseLink.IsShown());  // until the next layout
    info->SetBackButtonState(true);
    EXPECT_FALSE(timelapseLink.IsShown());
}

// Next and Back read as plainly fainter while disabled: their pictures are
// drawn for the strip's light ground, which a half-transparent picture made
// for a dark ground barely marks in either state.
TEST_F(ContentViewTest, DisabledNextAndBackLookFainter) {
    // Sets the button's state, draws the window and returns the lowest mean of red, green and blue
    // within the button. The darkest pixel belongs to the picture and not to the ground, so it
    // tells how strongly the picture stands out.
    const auto darkest = [&](Tuvex::ThemeButton& button, bool enabled) {
        button.Enable(enabled);
        const Tuvex::PixelBuffer pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(*info);
        Rect r = button.ClientRect();
        button.ClientToScreen(r);
        Rect window = info->ClientRect();
        info->ClientToScreen(window);
        // View rectangles are in unscaled units while the snapshot is in device pixels, so each
        // loop bound is scaled after the window's origin is taken off. At scale 1.5 an offset of
        // 10 becomes pixel 15.
        const float scale = Tuvex::GetScaleFactor();
        int least = 255;
        for (int y = int((r.y - window.y) * scale); y < int((r.y - window.y + r.height) * scale); ++y)
            for (int x = int((r.x - window.x) * scale); x < int((r.x - window.x + r.width) * scale); ++x) {
                const Tuvex::Color c = pixels.At(x, y);
                least = std::min(least, (c.red + c.green + c.blue) / 3);
            }
        // The file name depends on the state only, so the pictures taken for Back replace those
        // taken for Next.
        if (Tuvex::GetScaleFactor() == 1.0f)
            pixels.WritePNG(::testing::TempDir() + (enabled ? "info_buttons_enabled.png" : "info_buttons_disabled.png"));
        return least;
    };
    for (auto* button : {&Content().GetNextButton(), &Content().GetBackButton()}) {
        const int enabled = darkest(*button, true);
        const int disabled = darkest(*button, false);
        // Ground (248, 248, 248): the enabled picture stands out from it, and
        // the disabled one lies well between the two.
        EXPECT_LE(enabled, 120);
        // With an enabled value of 120 the disabled one has to fall between 180 and 220: clearly
        // fainter, yet still visible against the ground of 248.
        EXPECT_GE(disabled - enabled, 60);
        EXPECT_LE(disabled, 220);
    }
}

// The narrow width a paragraph is measured in is truncated as a whole: a
// paragraph exactly as wide as the view less the scroll bar and the whole
// pixels of 2·s wraps there when 2·s has a fraction (view scale 1.25), so the
// content height holds two lines.
TEST_F(ContentViewTest, TheNarrowWidthTruncatesTheWholeDifference) {
    const Tuvex::PlatformString paragraph = u"abcd efghi";  // 70 pixels, breaking after "abcd"
    const int paragraphWidth = 7 * static_cast<int>(paragraph.size());
    const int scrollBar = Text().GetScrollBar().GetBounds().width;
    const double twoScaled = 2.0 * Tuvex::GetViewScaleFactor();
    // At view scale 1.25, 2·s is 2.5 and this adds 2. The view then measures with 70 + 2 - 2.5 =
    // 69.5, truncated to 69, which is too narrow for 70 pixels. Truncating 2.5 on its own would
    // leave 70 and no wrap. At scale 1 nothing is lost and the text fits on one line.
    const int width = paragraphWidth + scrollBar + static_cast<int>(twoScaled);
    // An empty picture keeps the content height down to the text and its margin.
    info->SetBitmap(Tuvex::Bitmap());
    info->SetDescriptionText(u"", paragraph);
    Text().SetBounds(Rect(0, 0, width, 200));
    const bool wraps = twoScaled != std::floor(twoScaled);
    // A short text: the content is the narrow measure (lines of 14, plus 1)
    // and the bottom margin of 10·s.
    const int margin = static_cast<int>(5.0 * twoScaled);
    // At scale 1.25 the margin is 12.5 cut to 12, so two lines give 28 + 1 + 12 = 41. At scale 1
    // one line gives 14 + 1 + 10 = 25.
    EXPECT_EQ(Text().GetContentHeight(), (wraps ? 2 : 1) * 14 + 1 + margin) << "at view scale " << twoScaled / 2;
}

// A layout without area measures nothing: with a link the height stays the
// last one, link included, however often it comes.
TEST_F(ContentViewTest, LayoutsWithoutAreaKeepTheHeightWithTheLink) {
    info->SetDescriptionText(u"", u"Speed up a clip.");
    info->SetHyperLink(u"Learn more", u"help:timelapse");
    const Rect bounds = Text().GetBounds();
    // One pixel more in height causes a layout with the link already set, so the height read next
    // includes it.
    Text().SetBounds(Rect(bounds.x, bounds.y, bounds.width, bounds.height + 1));
    const int withLink = Text().GetContentHeight();
    const int linkTop = Text().GetLinkButton().GetBounds().y;
    const Rect withoutArea[] = {Rect(bounds.x, bounds.y, bounds.width, 0), Rect(bounds.x, bounds.y, 0, bounds.height),
                                Rect(bounds.x, bounds.y, 0, 0)};
    // The three rectangles are applied in turn without restoring the bounds, so a layout that
    // added the link's height once more would show as a growing sum.
    for (const Rect& r : withoutArea) {
        SCOPED_TRACE(r.width);
        Text().SetBounds(r);
        EXPECT_EQ(Text().GetContentHeight(), withLink);
        EXPECT_EQ(Text().GetLinkButton().GetBounds().y, linkTop);
    }
    Text().SetBounds(bounds);
    EXPECT_TRUE(Text().GetLinkButton().IsShown());
    EXPECT_EQ(Text().GetLinkButton().GetBounds().y, linkTop);
}

TEST_F(ContentViewTest, OddTextsAndPicturesNeitherCrashNorHang) {
    Tuvex::PlatformString huge(100 * 1024, u'x');
    // Puts a space at every 97th character from 50 on, which leaves words of 96 letters, 672
    // pixels wide at the fixed metrics.
    for (std::size_t i = 50; i < huge.size(); i += 97) huge[i] = u' ';
    const Tuvex::PlatformString texts[] = {u"", u"\n\n", u"\n\n\n\n\n\n", huge};
    // The loop has no checks of its own: drawing each text both as heading and as description just
    // has to return.
    for (const auto& text : texts) {
        info->SetDescriptionText(text, text);
        info->SetBitmap(Tuvex::Bitmap());  // a missing picture measures 0 x 0
        Tuvex::Testing::Desktop::Get().SnapshotWindow(*info);
    }
    info->SetBitmap(GE::GetResourceCollection()->GetPicture("E_ExclamationIcon.png"));
    info->SetErrorState(true, huge);
    Tuvex::Testing::Desktop::Get().SnapshotWindow(*info);
    // The huge text came last in the loop and is still the description, so the view overflows
    // while the equally long error message is shown.
    EXPECT_TRUE(Text().GetScrollBar().IsShown());
}

}  // namespace
