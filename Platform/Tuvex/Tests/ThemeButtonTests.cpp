/*
 * Drives a themed button with simulated mouse, focus and state changes and checks what follows in
 * window snapshots, in recorded drawing calls and in the list of commands the window obeyed. The
 * fixture shows a window first and then creates the button in it, since creation needs a parent; a
 * test that wants another look destroys the button and creates it again from a new Info record.
 * PixelAt takes a fresh snapshot on each call, so it sees the state left by the events sent just
 * before. Mouse points are screen coordinates while pixels count from the window's corner, hence
 * the 100 added to reach a control.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestViews.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/Color.h"
#include "Tuvex/Font.h"
#include "Tuvex/PaintWindowBackground.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/ThemeCapsuleButton.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::TestWindow;
using tuvex_test::kBlue;
using tuvex_test::kGreen;
using tuvex_test::kRed;
using tuvex_test::Solid;

namespace {

// Differs from the control ID 77 in the fixture's record, so a test that mixed up the two numbers
// would fail.
constexpr int kButtonCommand = 4711;

// A 20 x 20 button at (10, 10) of a window at (100, 100): normal red,
// rollover blue, disabled green, each a 10 x 10 picture at (5, 5).
class ThemeButtonTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        EventDriver::Reset();
        window.CreateTopLevel("Main", Rect(100, 100, 200, 100));
        window.SetBackgroundColorID(kColor_White);
        window.Show(true);
        window.owned = {kButtonCommand};
        ThemeButton::Info info(nullptr, Rect(10, 10, 20, 20), 77, {Solid(kRed), Solid(kBlue), Solid(kGreen)},
                               u"Tip", u"");
        info.SetImageOffset({5, 5});
        ASSERT_TRUE(ThemeButton::CreateThemeButton(&window, button, info));
    }
    // Takes the child down before the window that holds it.
    void TearDown() override {
        button.Destroy();
        window.Destroy();
        EventDriver::Reset();
    }
    // Takes window coordinates: the button covers (10, 10) to (29, 29) and its picture (15, 15) to
    // (24, 24), so (11, 11) reads the margin around the picture.
    Color PixelAt(int x, int y) { return Desktop::Get().SnapshotWindow(window).At(x, y); }

    TestWindow window;
    // Built without a parent; the window is handed over later, in CreateThemeButton.
    ThemeButton button{nullptr, kButtonCommand, false, -1};
    // Screen (120, 120) is (10, 10) within the button, on its picture. Screen (200, 160) is off
    // the button but still on the window.
    const Point inside{100 + 20, 100 + 20};
    const Point outside{100 + 100, 100 + 60};
};

// Walks one press through its whole course: hover, press, drag out, drag back, release. The
// command goes out once, at the release, although the button was left in between.
TEST_F(ThemeButtonTest, PicturesFollowHoverAndPress) {
    EXPECT_EQ(button.GetControlID(), 77);
    EXPECT_EQ(PixelAt(15, 15), kRed);
    EventDriver::MouseMove(inside);
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(PixelAt(15, 15), kBlue);
    // Held down it is still under the pointer: the rollover picture.
    EventDriver::MouseDown(inside);
    EXPECT_EQ(PixelAt(15, 15), kBlue);
    // Dragged out while held: not pressed; back in: pressed again.
    EventDriver::MouseMove(outside, kKeyModLeftButton);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(PixelAt(15, 15), kRed);
    EventDriver::MouseMove(inside, kKeyModLeftButton);
    EXPECT_TRUE(button.IsPressed());
    EventDriver::MouseUp(inside);
    EXPECT_EQ(window.obeyed, std::vector<CommandID>{kButtonCommand});
    EXPECT_EQ(button.GetToolTip(), u"Tip");
}

// An ordinary button falls back to its normal picture when the held pointer leaves it; a sticky
// one keeps the rollover picture until the release. Only the picture differs: a release outside
// still sends nothing.
TEST_F(ThemeButtonTest, AStickyButtonShowsItsPressWhileHeldOffItAndSendsOnlyInside) {
    // The fixture has already created this button, so it is destroyed before the same object is
    // created with the sticky record.
    button.Destroy();
    ThemeButton::Info info(nullptr, Rect(10, 10, 20, 20), 77, {Solid(kRed), Solid(kBlue), Solid(kGreen)}, u"Tip",
                           u"");
    info.SetImageOffset({5, 5}).IsSticky(true);
    ASSERT_TRUE(ThemeButton::CreateThemeButton(&window, button, info));
    EXPECT_TRUE(button.IsStickyPress());
    EventDriver::MouseDown(inside);
    EventDriver::MouseMove(outside, kKeyModLeftButton);
    EXPECT_EQ(PixelAt(15, 15), kBlue);
    EventDriver::MouseUp(outside);
    EXPECT_EQ(PixelAt(15, 15), kRed);
    EXPECT_TRUE(window.obeyed.empty());
    // A full click after the abandoned press sends exactly one command, so nothing was left over
    // from that press.
    EventDriver::Click(inside);
    EXPECT_EQ(window.obeyed, std::vector<CommandID>{kButtonCommand});
}

// Each case creates the button anew, because the frame's colour comes from the Info record, while
// the wish for a highlight is set on the button afterwards.
TEST_F(ThemeButtonTest, TheFocusFrameShowsInTheRecordsColourOnlyWhileFocusedAndAsked) {
    struct Case {
        const char* what;
        bool highlight;
        bool focused;
        GDIObjectID colorID;
        Color edge;  // at the button's top-left pixel
    };
    // The window's ground. An edge pixel of this colour means that no frame was drawn, since the
    // button has no background colour here.
    const Color white = ColorManager::GetColor(kColor_White);
    const Case cases[] = {
        {"asked, focused, reversible black", true, true, kColor_ReversibleBlack,
         ColorManager::GetColor(kColor_ReversibleBlack)},
        {"asked, focused, no colour: black", true, true, {}, ColorManager::GetColor(kColor_Black)},
        {"asked, not focused", true, false, kColor_ReversibleBlack, white},
        {"not asked, focused", false, true, kColor_ReversibleBlack, white},
    };
    for (const Case& c : cases) {
        button.Destroy();
        ThemeButton::Info info(nullptr, Rect(10, 10, 20, 20), 77, {Solid(kRed), Solid(kBlue), Solid(kGreen)}, u"",
                               u"");
        info.SetImageOffset({5, 5}).SetColorID(c.colorID);
        ASSERT_TRUE(ThemeButton::CreateThemeButton(&window, button, info));
        button.SetHighlightOnFocus(c.highlight);
        // Focus is set after the highlight flag, so the frame is asked for before the focus
        // arrives.
        if (c.focused) button.SetFocus();
        EXPECT_EQ(PixelAt(10, 10), c.edge) << c.what;
        // (29, 29) is the last pixel of the button, 10 + 20 - 1 each way, so the frame is checked
        // at two opposite corners. The picture at (15, 15) must stay untouched by it.
        EXPECT_EQ(PixelAt(29, 29), c.edge) << c.what;
        EXPECT_EQ(PixelAt(15, 15), kRed) << c.what;
        // Losing the focus must take the frame away again, so the edge is back to white in all
        // four cases.
        if (c.focused) button.KillFocus();
        EXPECT_EQ(PixelAt(10, 10), white) << c.what;
    }
}

// Checks the two ways a press comes to nothing, a release outside and a disabled button, and then
// that enabling restores the command.
TEST_F(ThemeButtonTest, OnlyAReleaseInsideAnEnabledButtonSendsTheCommand) {
    EventDriver::MouseDown(inside);
    EventDriver::MouseUp(outside);
    EXPECT_TRUE(window.obeyed.empty());

    button.Enable(false);
    EventDriver::Click(inside);
    EXPECT_TRUE(window.obeyed.empty());
    // Disabled: its disabled picture, also under the pointer; without one,
    // the normal picture at half opacity over the white ground.
    EXPECT_EQ(PixelAt(15, 15), kGreen);
    // Leaves the disabled slot empty to force the fallback. Red (255, 0, 0) at half opacity over
    // white keeps red at 255 and brings green to about 128; the tolerance of 2 allows for
    // rounding.
    button.SetBitmaps({Solid(kRed), Solid(kBlue), {}});
    const Color dimmed = PixelAt(15, 15);
    EXPECT_EQ(dimmed.red, 255);
    EXPECT_NEAR(dimmed.green, 128, 2);

    button.Enable(true);
    EventDriver::Click(inside);
    // The second click follows at the same point with no pause and must still send its own
    // command, also if it counts as part of a double click.
    EventDriver::Click(inside);
    EXPECT_EQ(window.obeyed.size(), 2u);
}

// The margin pixel (11, 11) shows the background alone, so the colours can be told apart without
// the picture over them.
TEST_F(ThemeButtonTest, HighlightAndBackgroundColoursLieUnderThePicture) {
    SetThemeColor(GDIObjectID("colors.test.button.base"), Color(10, 20, 30));
    SetThemeColor(GDIObjectID("colors.test.button.over"), Color(40, 50, 60));
    button.SetBackgroundColorID(GDIObjectID("colors.test.button.base"));
    button.SetRollOverBackgroundColorID(GDIObjectID("colors.test.button.over"));
    EXPECT_EQ(PixelAt(11, 11), Color(10, 20, 30));
    EventDriver::MouseMove(inside);
    EXPECT_EQ(PixelAt(11, 11), Color(40, 50, 60));
    // Leaves the button first, so the highlight is checked against the normal background and not
    // the rollover one.
    EventDriver::MouseMove(outside);

    button.SetPaintHighlightColor(Color(250, 200, 0));
    button.SetPaintHighlight(true);
    EXPECT_EQ(PixelAt(11, 11), Color(250, 200, 0));
    EXPECT_EQ(PixelAt(15, 15), kRed);
    // Turning the highlight off must bring back the base colour set earlier; the highlight covers
    // that colour without replacing it.
    button.SetPaintHighlight(false);
    EXPECT_EQ(PixelAt(11, 11), Color(10, 20, 30));
}

// The state numbers used here are 0 for normal, 1 for selected and 2 for rollover. The selected
// pair is given in reverse order, so a pair stored under the wrong state or swapped within itself
// would fail.
TEST_F(ThemeButtonTest, AStatesColourPairIsKeptAndItsOwnColourStillFills) {
    SetThemeColor(GDIObjectID("colors.test.button.over"), Color(40, 50, 60));
    const GDIObjectID first("colors.test.pair.first"), second("colors.test.pair.second");
    button.SetRollOverBackgroundColorID(GDIObjectID("colors.test.button.over"), first, second);
    button.SetSelectedBackgroundColorID(GDIObjectID("colors.test.button.sel"), second, first);
    EXPECT_EQ(button.GetStateBackgroundColorPair(2), (ThemeButton::ColorPair{first, second}));
    EXPECT_EQ(button.GetStateBackgroundColorPair(1), (ThemeButton::ColorPair{second, first}));
    // No pair was given for the normal state, so it answers an empty one; state 7 below must give
    // the same.
    EXPECT_EQ(button.GetStateBackgroundColorPair(0), ThemeButton::ColorPair{});
    EXPECT_EQ(button.GetStateBackgroundColorID(2), GDIObjectID("colors.test.button.over"));
    // Out-of-range states answer the normal state's.
    EXPECT_EQ(button.GetStateBackgroundColorPair(7), ThemeButton::ColorPair{});
    // The one-colour form changes the colour and keeps the pair.
    button.SetRollOverBackgroundColorID(GDIObjectID("colors.test.button.over"));
    EXPECT_EQ(button.GetStateBackgroundColorPair(2), (ThemeButton::ColorPair{first, second}));
    EventDriver::MouseMove(inside);
    // With a pair present the fill is still the state's single colour. The pair's own names are
    // given no colour in this test.
    EXPECT_EQ(PixelAt(11, 11), Color(40, 50, 60));
    EventDriver::MouseMove(outside);
}

TEST_F(ThemeButtonTest, TitleDrawsInTheColourOfTheState) {
    // Fixed metrics make the text measure the same whatever fonts are installed. They are switched
    // off again at the end, as they would otherwise stay on for later tests.
    EnableFixedFontMetrics(true, 7.0, 14.0);
    SetThemeColor(GDIObjectID("colors.test.text.normal"), Color(1, 1, 1));
    SetThemeColor(GDIObjectID("colors.test.text.over"), Color(2, 2, 2));
    SetThemeColor(GDIObjectID("colors.test.text.selected"), Color(3, 3, 3));
    // Takes the pictures away, so the title is the content under test.
    button.SetBitmaps({});
    button.SetTitle(u"Go");
    button.SetTextOffset({4, 0});
    button.SetTextColors(GDIObjectID("colors.test.text.normal"), GDIObjectID("colors.test.text.over"),
                         GDIObjectID("colors.test.text.selected"));
    // Renders the window once while a recorder is alive and returns the colour of the single
    // string drawn. The recorder has to exist before the snapshot to catch its calls. With no
    // string it returns a default colour, since indexing the empty list would be undefined.
    auto drawnColour = [&] {
        DrawRecorder recorder;
        Desktop::Get().SnapshotWindow(window);
        auto strings = recorder.Ops(DrawOpKind::kString);
        EXPECT_EQ(strings.size(), 1u);
        if (strings.empty()) return Color();
        EXPECT_EQ(strings[0].text, u"Go");
        // The recorded rectangle is in window coordinates: the button's left edge at 10 plus the
        // text offset of 4.
        EXPECT_EQ(strings[0].rect.x, 10 + 4);
        return strings[0].color;
    };
    EXPECT_EQ(drawnColour(), Color(1, 1, 1));
    EventDriver::MouseMove(inside);
    EXPECT_EQ(drawnColour(), Color(2, 2, 2));
    // Pressed and hovered at once, the title takes the selected colour. The pictures differ here:
    // they keep showing rollover while held.
    EventDriver::MouseDown(inside);
    EXPECT_EQ(drawnColour(), Color(3, 3, 3));
    EventDriver::MouseUp(inside);
    EnableFixedFontMetrics(false);
}

// A vertical text offset places the text's top: an offset of half the room
// left by the text centres it, its foot inside the button.
TEST_F(ThemeButtonTest, AVerticalTextOffsetPlacesTheTextsTop) {
    button.SetBitmaps({});
    button.SetBounds(Rect(10, 10, 120, 40));
    button.SetTitle(u"Hg Hg");
    // The height is cut to whole pixels, and both the offset and the expected range use this same
    // value, so they agree for any font. A height of 16, for example, gives an offset of 12 and a
    // text top at y = 22.
    const int textHeight = int(button.GetTitleFont().FontHeight());
    button.SetTextOffset({4, (40 - textHeight) / 2});
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    // The scan covers the button's area, y 10 to 49 and x 10 to 129, and keeps the first and last
    // row with ink; -1 stands for none found.
    int first = -1, last = -1;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 130; ++x) {
            const Color c = shot.At(x, y);
            // Counts a pixel as ink when its three channels average below 128, which skips the
            // white ground and the lighter edges of smoothed letters.
            if (c.red + c.green + c.blue >= 3 * 128) continue;
            if (first < 0) first = y;
            last = y;
        }
    ASSERT_GE(first, 0) << "no title drawn";
    // The ink lies within the text's own line, centred on the button.
    EXPECT_GE(first, 10 + (40 - textHeight) / 2);
    EXPECT_LE(last, 10 + (40 - textHeight) / 2 + textHeight);
    // 30 is the button's middle, 10 + 40 / 2. The 3 pixels of slack are for ink that does not fill
    // its line evenly.
    EXPECT_NEAR((first + last) / 2.0, 30.0, 3.0);
}

// Each click flips the selected state and also sends the command, on the way in and on the way
// out, so two clicks leave the button as it was with two commands obeyed.
TEST_F(ThemeButtonTest, ATogglingButtonFlipsAndShowsItsToggledPictures) {
    ThemeButton toggle(&window, 4712);
    ThemeButton::Info info(nullptr, Rect(50, 10, 10, 10), 0, {Solid(kRed), Solid(kRed), Solid(kRed)}, kDefaultToolTip,
                           u"");
    info.Toggles(true).ToggledBitmaps({Solid(kGreen), Solid(kGreen), Solid(kGreen)}).ToggledToolTip(u"Stop");
    ASSERT_TRUE(ThemeButton::CreateThemeButton(nullptr, toggle, info));  // under the construction parent
    toggle.SetToolTip(u"Go");
    window.owned.push_back(4712);
    EXPECT_EQ(toggle.GetHoverToolTip(), u"Go");
    EventDriver::Click({100 + 55, 100 + 15});
    EXPECT_TRUE(toggle.IsSelected());
    EXPECT_EQ(toggle.GetHoverToolTip(), u"Stop");
    // Moves off before reading, so green comes from the toggled state and not from hovering.
    EventDriver::MouseMove(outside);
    EXPECT_EQ(PixelAt(55, 15), kGreen);
    EventDriver::Click({100 + 55, 100 + 15});
    EXPECT_FALSE(toggle.IsSelected());
    EXPECT_EQ(window.obeyed, (std::vector<CommandID>{4712, 4712}));
    toggle.Destroy();
}

// A button's background lists are normal, rollover, disabled; a capsule's
// normal, rollover, selected: each state shows its own piece.
TEST_F(ThemeButtonTest, BackgroundPiecesShowTheirStatesInTheListsOrder) {
    // Stands in for the capsule's selected piece, a colour that none of the other lists contain.
    const Color kBlack(0, 0, 0);
    // Makes a list of three pieces, 4 x 20 each, in the order of the arguments; the position in
    // the list decides the state.
    auto list = [](const Color& a, const Color& b, const Color& c) {
        ImageList pieces;
        for (const Color& colour : {a, b, c}) pieces.Add(Solid(colour, 4, 20));
        return pieces;
    };
    // A capsule's list has no disabled piece, so its normal red is expected at half opacity over
    // white.
    const Color dimmedRed(255, 128, 128);
    enum class State { kNormal, kHover, kPressed, kDisabled };
    struct Case {
        bool capsule;
        State state;
        Color piece;  // at the left piece
    };
    // The third piece tells the two kinds apart. Without capsule lists a press shows the rollover
    // blue and disabling shows the green third piece; with them a press shows the black third
    // piece.
    const Case cases[] = {
        {false, State::kNormal, kRed},      {false, State::kHover, kBlue},     {false, State::kPressed, kBlue},
        {false, State::kDisabled, kGreen},  {true, State::kNormal, kRed},      {true, State::kHover, kBlue},
        {true, State::kPressed, kBlack},    {true, State::kDisabled, dimmedRed},
    };
    for (const Case& c : cases) {
        // The same class serves both kinds: until SetImageLists is called it draws from the
        // record's background lists like a plain button.
        ThemeCapsuleButton pieces(&window, 4714);
        ThemeButton::Info info(nullptr, Rect(50, 10, 40, 20), 0, {}, kDefaultToolTip, u"");
        info.SetBackgroundImages(list(kRed, kBlue, kGreen), list(kRed, kBlue, kGreen), list(kRed, kBlue, kGreen));
        ASSERT_TRUE(ThemeButton::CreateThemeButton(&window, pieces, info));
        if (c.capsule) {
            const ImageList capsule = list(kRed, kBlue, kBlack);
            pieces.SetImageLists(capsule, capsule, capsule, Bitmap(), 1, 10, true);
        }
        // Two pixels into the button, which starts at x = 50. The 4 pixel left piece covers 50 to
        // 53, so the sample at 51 lies on it.
        const Point over{100 + 52, 100 + 20};
        if (c.state == State::kDisabled) pieces.Enable(false);
        // The disabled case is hovered too, which checks that being disabled outranks the pointer.
        if (c.state != State::kNormal) EventDriver::MouseMove(over);
        if (c.state == State::kPressed) EventDriver::MouseDown(over);
        const Color seen = PixelAt(51, 20);
        EXPECT_NEAR(seen.red, c.piece.red, 2) << c.capsule << " state " << int(c.state);
        EXPECT_NEAR(seen.green, c.piece.green, 2) << c.capsule << " state " << int(c.state);
        EXPECT_NEAR(seen.blue, c.piece.blue, 2) << c.capsule << " state " << int(c.state);
        // Ends the press off the button and then moves away, so the next case starts with no
        // button held and nothing hovered.
        if (c.state == State::kPressed) EventDriver::MouseUp(outside);
        EventDriver::MouseMove(outside);
        pieces.Destroy();
    }
}

// Paints its left half red and its right half blue.
class HalvesView : public Tuvex::SubView, public Tuvex::PaintWindowBackground {
public:
    bool PaintWindowBackgroundSelf(DC& dc) override {
        const Rect c = ClientRect();
        dc.FillRect(Rect(0, 0, c.width / 2, c.height), kRed);
        // The right part takes the remainder, so an odd width leaves no gap: 101 gives 50 and 51.
        dc.FillRect(Rect(c.width / 2, 0, c.width - c.width / 2, c.height), kBlue);
        return true;
    }
};

// The button covers x 45 to 64 of the window and the bar changes colour at x = 50, so both colours
// must show through it. That works only if the bar paints in its own place and not from the
// button's corner.
TEST_F(ThemeButtonTest, AViewThatPaintsItsBackgroundPaintsItUnderTheButton) {
    HalvesView bar;
    bar.Create(&window, Rect(0, 50, 100, 40));
    bar.Show(true);
    ThemeButton onRight(&bar, 4713);
    ThemeButton::Info info(nullptr, Rect(45, 10, 20, 20), 0, {}, kDefaultToolTip, u"");
    info.SetBackgroundPainter(&bar);
    ASSERT_TRUE(ThemeButton::CreateThemeButton(&bar, onRight, info));
    // Must be alive before the snapshot, whose fills are counted below.
    DrawRecorder recorder;
    const PixelBuffer pixels = Desktop::Get().SnapshotWindow(window);
    EXPECT_EQ(pixels.At(46, 70), kRed);   // the bar's left half under the button's left edge
    EXPECT_EQ(pixels.At(62, 70), kBlue);  // and its right half
    // Painted twice at the same place: for the bar, and under the button.
    std::vector<Rect> reds;
    for (const auto& op : recorder.Ops(DrawOpKind::kFillRect))
        if (op.color == kRed) reds.push_back(op.rect);
    EXPECT_EQ(reds, (std::vector<Rect>{Rect(0, 50, 50, 40), Rect(0, 50, 50, 40)}));
    // The button goes before the bar, its parent and background painter.
    onRight.Destroy();
    bar.Destroy();
}

// With no parent from the constructor and none in the call, creation reports failure and leaves
// the object uncreated.
TEST(ThemeButtonCreation, WithoutAnyParentNothingIsCreated) {
    ThemeButton orphan;
    EXPECT_FALSE(ThemeButton::CreateThemeButton(nullptr, orphan, ThemeButton::Info()));
    EXPECT_FALSE(orphan.IsCreated());
}

}  // namespace
