// The title bar: where its buttons go at the view scale, where it reports
// them on screen, the workspace-selector state, and how it looks.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowMove.h"
#include "Dravo/Dravo.h"
#include "../Src/TitleBarTexts.h"
#include "Patchwell/Patchwell.h"
#include "StageKeeper/StageKeeperModule.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Command.h"
#include "Tuvex/Font.h"
#include "Tuvex/KnownTextWidths.h"
#include "Tuvex/Scale.h"
#include "Tesk/Resources.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/testing/FakeClock.h"

namespace WM {
namespace {

using Tuvex::Rect;

// Each fixture test builds a title bar inside a main window, drives it through its public calls
// and compares bounds, visibility, toggling and painting with expectations worked out here. The
// stub application closes the loop on the other side: it records the online-content modes it is
// told and answers the auto-clear question from a flag that a test can flip. Expected rectangles
// come from ExpectedLayout, which needs the fixed font metrics the fixture switches on. Font
// metrics, Patchwell's answers, the Dravo project and the active views are set through calls
// outside the bar, so tests put them back when done. The width-table and module tests run without
// the fixture.
class TitleBarApplication : public Tuvex::Testing::StubApplication {
public:
    TitleBarApplication() : StubApplication(u"TitleBarTest") {}
    void SetOnlineContentMode(bool on) override { onlineModes.push_back(on); }
    bool AutoClearsGlimsaNewContent() const override { return autoClears; }

    // One entry per call, oldest first, so SelectorStates can check both which modes were sent and
    // that no extra ones were.
    std::vector<bool> onlineModes;
    bool autoClears = false;
};


// Members are built in declaration order and destroyed in reverse, so the application exists
// before the windows and outlives them.
class TitleBarTest : public ::testing::Test {
protected:
    // Order matters here: metrics and Patchwell's answers are set before the bar exists, so its
    // first layout and its first state already rest on them. The bar is shown last, once its
    // parent is up and the application knows its main window.
    void SetUp() override {
        Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
        PATCHWELL::Testing::ResetPatchwell();
        // The window stands at (100, 50) and the bar at its client origin, so a button's screen
        // position is its bounds moved by (100, 50), which ButtonScreenRectangles relies on.
        main.CreateTopLevel("Main", Rect(100, 50, 1000, 700));
        main.Show(true);
        app.SetMainWindow(&main);
        bar = std::make_unique<WorkspaceTitleBar>(nullptr);
        bar->Create(&main, {0, 0, 1000, WorkspaceTitleBar::GetTitleBarHeight()});
        bar->Show(true);
    }
    // The bar goes before the window that is its parent. Fixed metrics are switched off again so
    // that a test outside this fixture, such as the one comparing built widths with measured ones,
    // does not inherit them.
    void TearDown() override {
        bar.reset();
        main.Destroy();
        PATCHWELL::Testing::ResetPatchwell();
        Tuvex::Testing::EnableFixedFontMetrics(false);
    }
    Rect Bounds(std::uint32_t command) const { return bar->GetButton(command)->GetBounds(); }
    bool Shown(std::uint32_t command) const { return bar->GetButton(command)->IsShown(); }
    bool Toggled(std::uint32_t command) const { return bar->GetButton(command)->IsSelected(); }
    bool Enabled(std::uint32_t command) const { return bar->GetButton(command)->IsEnabled(); }

    TitleBarApplication app;
    Tuvex::WindowImpl main;
    std::unique_ptr<WorkspaceTitleBar> bar;
};

// One button's command and the rectangle it should have in the bar's own coordinates.
struct Placement {
    std::uint32_t command;
    Rect bounds;
};

// The layout's rules at the running scale, written out term by term.
std::vector<Placement> ExpectedLayout(int width) {
    const double scale = Tuvex::GetViewScaleFactor();
    // Each term is scaled and cut to a whole number by itself, and only then added. At a scale of
    // 1.25 the height is int(52.5) + int(2.5) = 54, while scaling 44 in one go would give 55, so
    // terms must not be merged.
    const auto s = [scale](double n) { return int(n * scale); };
    const auto menu = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2));
    const auto selector = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.bold.XXXlarge"));
    const int arrow =
        Tuvex::Bitmap::GetBitmap(GetResourceCollection(), "E_DropDownArrow_N.png").GetSize().width;
    // A menu button is its text plus the arrow, two side margins and a space between, but never
    // under s(20). At scale 1, with 7 px letters and a 10 px arrow, "Add Media" is 10 + 10 + 10 +
    // 63 = 93.
    const auto popup = [&](const char16_t* text) {
        return std::max(s(20), arrow + 2 * s(5) + s(10) + int(menu.StringWidth(text)));
    };
    // Selector buttons have no arrow and a floor of s(90), so short texts all come out equal:
    // "Guided" needs only 42 + 10 = 52 at scale 1 and gets 90.
    const auto sel = [&](const char16_t* text) {
        return std::max(s(90), int(selector.StringWidth(text)) + 2 * s(5));
    };
    const int height = s(42) + s(2);
    const int buttonY = s(1), buttonH = s(42) - s(1);
    const int selectorY = 2 * s(1), selectorH = height - s(2) - 4 * s(1);
    const int addMedia = popup(u"Add Media");
    const int g = sel(u"Glimsa"), q = sel(u"Quick"), e = sel(u"Expert"), d = sel(u"Guided");
    // The centring sum counts all four selector widths, Glimsa's included even while that button
    // is hidden, and a single s(3) of spacing. At scale 1 and width 1000 that is 500 - (360 + 3) /
    // 2 = 500 - 181 = 319, halves being cut by integer division.
    const int start = width / 2 - (g + q + e + d + s(3)) / 2;
    // The right-hand group is placed from the right edge inwards: Settings first, then Export
    // against its left side, then Create two s(1) further left. A wider Export text therefore
    // moves Create but not Settings.
    const int settingsX = width - s(10) - int(40 * scale);
    const int exportW = popup(u"Export & Share");
    const int createW = popup(u"Create");
    // The order of entries matters: the Glimsa test reads the Quick button as index 2. The
    // Settings height subtracts 2 * scale before cutting, unlike the other terms: at 1.25 it is
    // int(1 + 51 - 2.5) - 1 = 48, where s(2) would give 49.
    return {
        {WSP::kCmdAddMedia, {0, buttonY, addMedia, buttonH}},
        {WSP::kCmdProjectAssets, {addMedia + 2 * s(1), buttonY, popup(u"Project Assets"), buttonH}},
        {WSP::kCmdQuickWorkspace, {start, selectorY, q, selectorH}},
        {WSP::kCmdGuidedEdits, {start + q + s(3), selectorY, d, selectorH}},
        {WSP::kCmdExpertWorkspace, {start + q + s(3) + d + s(3), selectorY, e, selectorH}},
        {WSP::kCmdSettings, {settingsX, buttonY, int(40 * scale), int(buttonY + buttonH - 2 * scale) - buttonY}},
        {WSP::kCmdExportAndShare, {settingsX - exportW, buttonY, exportW, buttonH}},
        {WSP::kCmdCreate, {settingsX - exportW - 2 * s(1) - createW, buttonY, createW, buttonH}},
    };
}

// The bar's widths in its two bold fonts come from the table the build
// measured, at each scale the tests run at: the numbers measuring gives, so
// a start that takes them from the table lays the bar out as one that
// measures. A table answers only while its stamp holds: one whose font file
// changed is not used.
TEST(TitleBarWidths, TheBuiltWidthsAreWhatMeasuringGivesAndAStaleTableIsNotUsed) {
    Tuvex::AddKnownTextWidths(titlebar::BuiltWidths());
    // Checked before anything is compared: if the stamp does not hold here, the lookups below
    // would fall back to measuring and agree trivially. The stamp is printed on failure to show
    // what it was built against.
    ASSERT_TRUE(Tuvex::Testing::KnownTextWidthsHold()) << titlebar::BuiltWidths().stamp;
    // Measures the text with the tables switched off, then asks again with them on. The two must
    // be exactly equal as doubles, since even a small difference could change a width once it is
    // cut to a whole number. The tables are left on for the next key.
    const auto compare = [](const Tuvex::Font& font, const char* key) {
        const qelcore::utility::PlatformString shown = qelcore::config::Localize(key);
        Tuvex::Testing::UseKnownTextWidths(false);
        const double measured = font.StringWidth(shown);
        Tuvex::Testing::UseKnownTextWidths(true);
        EXPECT_EQ(font.StringWidth(shown), measured) << key;
    };
    for (const char* key : titlebar::kMenuTexts) compare(titlebar::MenuFont(), key);
    for (const char* key : titlebar::kSelectorTexts) compare(titlebar::SelectorFont(), key);

    // A planted width shows which table answers.
    const Tuvex::Font font = titlebar::SelectorFont();
    // The pixel size is taken from the font itself so that the entries match at whatever scale the
    // test runs. The width is far from what either short word could measure, so seeing it proves
    // that a table answered.
    static const Tuvex::KnownTextWidth kPlanted[] = {
        {"DejaVu Sans", font.GetPixelSize(), true, false, "Planted", 1234.5},
        {"DejaVu Sans", font.GetPixelSize(), true, false, "Stale", 1234.5}};
    // Each table covers one entry, through a pointer and a count of 1: "Planted" is only in the
    // holding table and "Stale" only in the stale one. They are static so that the pointers inside
    // them stay valid after the test ends.
    static const Tuvex::KnownTextWidths kHolding{titlebar::BuiltWidths().stamp, &kPlanted[0], 1};
    // Keeps the real stamp's first line, newline included, and follows it with a file line for a
    // font that does not exist, so only the file part can make it fail. If the stamp had no
    // newline, find gives npos, adding 1 wraps to 0 and the kept part is empty.
    static const std::string kStaleStamp =
        std::string(titlebar::BuiltWidths().stamp).substr(0, std::string(titlebar::BuiltWidths().stamp).find('\n') + 1) +
        "file 1 1.0 /nonexistent/font.ttf\n";
    static const Tuvex::KnownTextWidths kStale{kStaleStamp.c_str(), &kPlanted[1], 1};
    Tuvex::AddKnownTextWidths(kHolding);
    Tuvex::AddKnownTextWidths(kStale);
    EXPECT_EQ(font.StringWidth(u"Planted"), 1234.5);
    EXPECT_NE(font.StringWidth(u"Stale"), 1234.5);
    // The same question was answered true at the top of the test; adding the stale table is enough
    // to turn it false.
    EXPECT_FALSE(Tuvex::Testing::KnownTextWidthsHold());
}

TEST_F(TitleBarTest, ButtonsAreLaidOutAtTheViewScale) {
    // ExpectedLayout puts the Quick button at the start of the selector group, which holds only
    // while Glimsa is hidden.
    bar->SetGlimsaButtonHidden(true);
    bar->ToggleWSButtons(false);  // Expert: Project Assets is shown
    const auto expected = ExpectedLayout(1000);
    for (const auto& [command, bounds] : expected) EXPECT_EQ(Bounds(command), bounds) << command;
    EXPECT_EQ(WorkspaceTitleBar::GetTitleBarHeight(), int(42 * Tuvex::GetViewScaleFactor()) + int(2 * Tuvex::GetViewScaleFactor()));

    // The helper repeats the layout's arithmetic, so plain numbers guard against both being wrong
    // alike. Project Assets, for example, starts at 93 + 2 = 95 and is 98 + 30 = 128 wide; Export
    // starts at 950 - 128 = 822 and Create at 822 - 2 - 72 = 748.
    if (Tuvex::GetViewScaleFactor() == 1.0f) {
        // 7 px per character and a 10 px drop-down arrow.
        const std::vector<Placement> literal = {
            {WSP::kCmdAddMedia, {0, 1, 93, 41}},       {WSP::kCmdProjectAssets, {95, 1, 128, 41}}, {WSP::kCmdQuickWorkspace, {319, 2, 90, 38}},
            {WSP::kCmdGuidedEdits, {412, 2, 90, 38}},       {WSP::kCmdExpertWorkspace, {505, 2, 90, 38}},        {WSP::kCmdSettings, {950, 1, 40, 39}},
            {WSP::kCmdExportAndShare, {822, 1, 128, 41}},      {WSP::kCmdCreate, {748, 1, 72, 41}},
        };
        for (const auto& [command, bounds] : literal) EXPECT_EQ(Bounds(command), bounds) << command;
        EXPECT_EQ(WorkspaceTitleBar::GetTitleBarHeight(), 44);
    }
}

// The controls that only some modes show, by the same rules written out.
TEST_F(TitleBarTest, ModeControlsAreLaidOutAtTheViewScale) {
    const double scale = Tuvex::GetViewScaleFactor();
    const auto s = [scale](double n) { return int(n * scale); };
    const auto menu = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2));
    const auto selector = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.bold.XXXlarge"));
    const auto width = [](const Tuvex::ResourceCollection* from, const char* name) {
        return Tuvex::Bitmap::GetBitmap(from, name).GetSize().width;
    };
    const int arrow = width(GetResourceCollection(), "E_DropDownArrow_N.png");
    const auto popup = [&](const char16_t* text) {
        return std::max(s(20), arrow + 2 * s(5) + s(10) + int(menu.StringWidth(text)));
    };
    const int barWidth = 1000, height = WorkspaceTitleBar::GetTitleBarHeight();
    const int buttonY = s(1), buttonH = s(42) - s(1);
    const int selectorY = 2 * s(1), selectorH = height - s(2) - 4 * s(1);
    const int centre = barWidth / 2;

    const int closeW = width(Tesk::GetResourceCollection(), "crosswindow.png");
    const int closeH = Tuvex::Bitmap::GetBitmap(Tesk::GetResourceCollection(), "crosswindow.png").GetSize().height;
    // The tool buttons are centred on a height of s(19) within the selector row. At scale 1 that
    // is 2 + (38 - 19) / 2 = 11, the odd pixel being dropped.
    const int toolY = selectorY + (selectorH - s(19)) / 2;
    const Rect close{barWidth - s(5) - closeW, toolY, closeW, closeH};
    const int helpW = width(Tuvex::GetResourceCollection(), Tuvex::kHelpIconNormalBitmap);
    // The help button takes the row height less the same cut margin on both sides, so at scale 1
    // it is 38 - 2 * 9 = 20 high, not 19. Its place is counted back from the close button, so the
    // width of that picture shifts it too.
    const Rect help{close.x - s(10) - helpW, toolY, helpW, selectorH - 2 * ((selectorH - s(19)) / 2)};
    const int assetsW = popup(u"Project Assets");
    // Story view buttons carry a picture beside the text, so its width and s(10) + s(5) of spacing
    // are added before the s(90) floor is applied.
    const auto storyView = [&](const char16_t* text, const char* icon) {
        return std::max(s(90), int(selector.StringWidth(text)) + width(Tesk::GetResourceCollection(), icon) + s(10) + s(5));
    };
    const int detailW = storyView(u"Detail View", "CO_Section_Md_N.png");
    const int overviewW = storyView(u"Overview", "CO_Overview_Md_N.png");
    const int detailX = centre - (detailW + overviewW + s(3)) / 2;
    const int settingsX = barWidth - s(10) - int(40 * scale);
    const int exportX = settingsX - popup(u"Export & Share");
    const int toTimelineW = popup(u"Export to timeline");

    // A mode and the buttons checked in it; buttons left out of the list are not checked.
    struct Case {
        WorkspaceTitleBarMode mode;
        std::vector<Placement> expected;
    };
    const Case cases[] = {
        {kWorkspaceTitleBarMode_MotionTracking,
         {{WSP::kCmdCloseToolMode, close},
          {WSP::kCmdToolModeHelp, help},
          {WSP::kCmdProjectAssets, {help.x - 2 * s(10) - assetsW, buttonY, assetsW, buttonH}}}},
        {kWorkspaceTitleBarMode_Trimwise, {{WSP::kCmdCloseToolMode, close}, {WSP::kCmdToolModeHelp, help}}},
        {kWorkspaceTitleBarMode_Talecut,
         {{WSP::kCmdStoryAssets, {0, buttonY, popup(u"Story Assets"), buttonH}},
          {WSP::kCmdStoryDetailView, {detailX, selectorY, detailW, selectorH}},
          {WSP::kCmdStoryOverview, {detailX + detailW + s(3), selectorY, overviewW, selectorH}}}},
        {kWorkspaceTitleBarMode_Tilecast,
         {{WSP::kCmdCollageMediaBin, {0, buttonY, popup(u"Media bin"), buttonH}},
          {WSP::kCmdCollageExportToTimeline, {exportX - s(5) - toTimelineW, buttonY, toTimelineW, buttonH}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        bar->SetTitleBarMode(c.mode);
        // A hidden button keeps its last place, so Project Assets has to be shown before the
        // layout runs below for its new position to be seen.
        if (c.mode == kWorkspaceTitleBarMode_MotionTracking) bar->GetButton(WSP::kCmdProjectAssets)->Show(true);
        bar->SetBounds({0, 0, barWidth - 1, height});  // a change, so that the layout runs
        bar->SetBounds({0, 0, barWidth, height});
        for (const auto& [command, bounds] : c.expected) EXPECT_EQ(Bounds(command), bounds) << command;
        // Every case starts from Normal, so no mode is entered straight from another special one.
        bar->SetTitleBarMode(kWorkspaceTitleBarMode_Normal);
    }
}

// The settings and help buttons stand on the bar's colour in every state,
// painted by the buttons themselves.
TEST_F(TitleBarTest, SettingsAndHelpButtonsPaintTheBarColourUnderTheirIcons) {
    auto* settings = bar->GetButton(WSP::kCmdSettings);
    // ThemeButton's states: 1 pressed (selected), 2 hover.
    EXPECT_EQ(settings->GetTextColorID(1), Tuvex::GDIObjectID("colors.kasp.workspacetitlebarbutton.selected"));
    EXPECT_EQ(settings->GetTextColorID(2), Tuvex::GDIObjectID("colors.kasp.workspacetitlebarbutton.rollover"));
    // Each button is paired with a mode in which it is shown; the assertion in the loop stops the
    // test if that no longer holds.
    const std::pair<WorkspaceTitleBarMode, std::uint32_t> shownIn[] = {
        {kWorkspaceTitleBarMode_Normal, WSP::kCmdSettings}, {kWorkspaceTitleBarMode_Trimwise, WSP::kCmdToolModeHelp}};
    for (const auto& [mode, command] : shownIn) {
        bar->SetTitleBarMode(mode);
        bar->SetBounds({0, 0, 1000, WorkspaceTitleBar::GetTitleBarHeight()});
        for (bool hovered : {false, true}) {
            auto* button = bar->GetButton(command);
            ASSERT_TRUE(button->IsShown()) << command;
            // The pointer works in screen coordinates, so the client rectangle is converted first.
            // Hovering uses a point one pixel inside the corner; the other point lies 300 px
            // beyond the button's right edge.
            Rect screen = button->ClientRect();
            button->ClientToScreen(screen);
            Tuvex::Testing::EventDriver::MouseMove(
                hovered ? Tuvex::Point(screen.x + 1, screen.y + 1) : Tuvex::Point(screen.x + screen.width + 300, 600));
            ASSERT_EQ(button->IsHovered(), hovered) << command;
            // The recorder is created after the mouse move, and the button is invalidated
            // explicitly so that there is something to paint in both states.
            Tuvex::Testing::DrawRecorder recorder;
            button->Invalidate();
            Tuvex::Testing::Desktop::Get().UpdateAll();
            const Rect where = button->GetBounds();
            bool filled = false;
            // Only a fill of exactly the button's bounds counts. A fill of the whole bar has the
            // same colour but another rectangle, so it cannot satisfy the test. The bar sits at
            // its parent's origin, so its coordinates match the parent's.
            for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kFillRect))
                filled = filled || (op.rect == where && op.color == Tuvex::Color(197, 198, 200));
            EXPECT_TRUE(filled) << command << (hovered ? " hovered" : " normal");
        }
    }
    // Clears the pointer state so that the last hover does not carry over into the next test.
    Tuvex::Testing::EventDriver::Reset();
}

TEST_F(TitleBarTest, GlimsaButtonTakesRoomOnlyWhenShownAndWideTextsWidenTheSelector) {
    bar->SetGlimsaButtonHidden(false);
    const auto expected = ExpectedLayout(1000);
    // Index 2 is the Quick button in ExpectedLayout's list. The helper counts Glimsa's width
    // either way, so this is also where Glimsa itself must start when shown, pushing Quick right
    // by its width and one space.
    const Rect quickWithoutGlimsa = expected[2].bounds;
    const Rect glimsa = Bounds(WSP::kCmdOnlineContent);
    EXPECT_EQ(glimsa.x, quickWithoutGlimsa.x);
    EXPECT_EQ(Bounds(WSP::kCmdQuickWorkspace).x, glimsa.x + glimsa.width + int(3 * Tuvex::GetViewScaleFactor()));

    // A wider text widens its button and moves the group left, centred.
    Tuvex::Testing::SetFixedFontMetrics(Tuvex::GDIObjectID("fonts.kasp.bold.XXXlarge"), 40.0, 14.0);
    // Hiding Glimsa also makes the bar lay itself out again, which is when the new letter width
    // takes effect.
    bar->SetGlimsaButtonHidden(true);
    const Rect quick = Bounds(WSP::kCmdQuickWorkspace), expert = Bounds(WSP::kCmdExpertWorkspace);
    // At scale 1 this is max(90, 200 + 10) = 210. The four widths become 250, 210, 250 and 250, so
    // the group starts at 500 - 963 / 2 = 19 where it was 319.
    EXPECT_EQ(quick.width, std::max(int(90 * Tuvex::GetViewScaleFactor()), 5 * 40 + 2 * int(5 * Tuvex::GetViewScaleFactor())));
    EXPECT_LT(quick.x, quickWithoutGlimsa.x);
    EXPECT_GT(expert.width, quick.width);  // "Expert" has one letter more
}

TEST_F(TitleBarTest, ButtonScreenRectangles) {
    // Switches to Expert first, so that Project Assets is shown and has been given a place.
    bar->ToggleWSButtons(false);
    const Tuvex::Point origin = [&] {
        Tuvex::Point p{0, 0};
        bar->ClientToScreen(p);
        return p;
    }();
    EXPECT_EQ(origin, Tuvex::Point(100, 50));
    for (const auto command : {WSP::kCmdProjectAssets, WSP::kCmdAddMedia, WSP::kCmdExportAndShare, WSP::kCmdCreate,
                               WSP::kCmdQuickWorkspace, WSP::kCmdExpertWorkspace})
        EXPECT_EQ(bar->GetButtonScreenRect(command), Bounds(command).Offset(100, 50)) << command;

    // Settings and an unknown command both get the fallback: an empty-width rectangle at the bar's
    // screen origin, with the bar's full height. Callers cannot tell the two apart from the
    // result.
    for (const auto command : {WSP::kCmdSettings, Tuvex::CommandID(0)}) {
        const Rect r = bar->GetButtonScreenRect(command);
        EXPECT_EQ(r, Rect(100, 50, 0, WorkspaceTitleBar::GetTitleBarHeight())) << command;
    }
    const Rect guided = bar->GetButtonScreenRect(WSP::kCmdGuidedEdits);
    const Rect exportRect = Bounds(WSP::kCmdExportAndShare);
    EXPECT_EQ(guided.x, Bounds(WSP::kCmdGuidedEdits).x + 100);
    // Guided Edits is reported down to the bottom of Export, not to its own. At scale 1 that is 1
    // + 41 + 50 = 92, while the button itself ends at 2 + 38 + 50 = 90.
    EXPECT_EQ(guided.y + guided.height, exportRect.y + exportRect.height + 50);

    // A hidden button keeps its last place.
    const Rect assets = bar->GetButtonScreenRect(WSP::kCmdProjectAssets);
    bar->ToggleWSButtons(true);
    EXPECT_FALSE(Shown(WSP::kCmdProjectAssets));
    EXPECT_EQ(bar->GetButtonScreenRect(WSP::kCmdProjectAssets), assets);
}

// A guided step that points at a title-bar button: after the manager left
// only its information window taking presses, that button takes them again
// and the bar's other buttons still do not.
TEST_F(TitleBarTest, TheButtonAGuidedStepPointsAtTakesPressesAndTheOthersDoNot) {
    namespace Steps = GE::Steps;
    // A guided step and the one title-bar button that should take presses during it.
    struct Case {
        std::uint32_t step;
        std::uint32_t button;
    };
    const Case cases[] = {
        {Steps::GettingStarted::kHighlightPublishPanel, WSP::kCmdExportAndShare},
        {Steps::SocialPostable::kEnablePublishPanel, WSP::kCmdExportAndShare},
        {Steps::BounceBack::kExportToAnimated, WSP::kCmdExportAndShare},
        {Steps::AddPip::kHighlightMonitor, WSP::kCmdProjectAssets},
        {Steps::VideoTitle::kHighlightAssetsButton, WSP::kCmdProjectAssets},
        {Steps::AdjustmentLayer::kHighlightProjectAssetsButton, WSP::kCmdProjectAssets},
        {Steps::AddSortedMedia::kHighlightProjectAssetsButton, WSP::kCmdProjectAssets},
        {Steps::AddSortedMedia::kHighlightAddMediaButton, WSP::kCmdAddMedia},
        {Steps::AddMedia::kHighlightAddMediaButton, WSP::kCmdAddMedia},
    };
    for (const Case& c : cases) {
        // Every round starts with an empty list and a fresh information window, so a button let in
        // by the previous step cannot make this one pass.
        Tuvex::ActiveView::ClearActiveViews();
        Tuvex::WindowImpl info;
        Tuvex::ActiveView::AddActiveView(&info);
        bar->SetCoachMarksState(c.step);
        // Settings is in the list as a button that no step points at, so it must stay inactive in
        // every round.
        for (const std::uint32_t button :
             {WSP::kCmdExportAndShare, WSP::kCmdProjectAssets, WSP::kCmdAddMedia, WSP::kCmdSettings})
            EXPECT_EQ(bar->GetButton(button)->IsActiveInTree(), button == c.button) << c.step << " " << button;
        // Moves the bar on from this step before the next round sets another.
        bar->ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
    }
    Tuvex::ActiveView::ClearActiveViews();
}

TEST_F(TitleBarTest, SelectorStates) {
    // An action and the whole visible state expected after it. The flags are filled by position,
    // so their order must match the rows below.
    struct Step {
        const char* name;
        std::function<void(WorkspaceTitleBar&)> act;
        bool quick, guided, expert, glimsa, assets, addMedia, exportShown, exportEnabled, create;
    };
    // The steps run one after another on the same bar, and each row depends on those before it.
    // Export, for instance, stays disabled after Glimsa is switched off because that step does not
    // restore it.
    const std::vector<Step> steps = {
        {"quick", [](auto& b) { b.ToggleWSButtons(true); }, true, false, false, false, false, true, true, true, true},
        {"expert", [](auto& b) { b.ToggleWSButtons(false); }, false, false, true, false, true, true, true, true, true},
        {"novice", [](auto& b) { b.SetNoviceMode(true); }, true, false, false, false, false, false, false, true, false},
        // Off brings back everything but Project Assets.
        {"novice off", [](auto& b) { b.SetNoviceMode(false); }, true, false, false, false, false, true, true, true, true},
        {"expert again", [](auto& b) { b.ToggleWSButtons(false); }, false, false, true, false, true, true, true, true, true},
        {"glimsa", [](auto& b) { b.SetGlimsaMode(true); }, false, false, false, true, false, true, true, false, true},
        // Off only untoggles Glimsa.
        {"glimsa off", [](auto& b) { b.SetGlimsaMode(false); }, false, false, false, false, false, true, true, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*bar);
        EXPECT_EQ(Toggled(WSP::kCmdQuickWorkspace), step.quick);
        EXPECT_EQ(Toggled(WSP::kCmdGuidedEdits), step.guided);
        EXPECT_EQ(Toggled(WSP::kCmdExpertWorkspace), step.expert);
        EXPECT_EQ(Toggled(WSP::kCmdOnlineContent), step.glimsa);
        EXPECT_EQ(Shown(WSP::kCmdProjectAssets), step.assets);
        EXPECT_EQ(Shown(WSP::kCmdAddMedia), step.addMedia);
        EXPECT_EQ(Shown(WSP::kCmdExportAndShare), step.exportShown);
        // Shown and enabled are separate: novice mode hides Export but leaves it enabled, while
        // Glimsa mode keeps it visible and disables it. Quick and Expert enable it even though no
        // project is set here.
        EXPECT_EQ(Enabled(WSP::kCmdExportAndShare), step.exportEnabled);
        EXPECT_EQ(Shown(WSP::kCmdCreate), step.create);
    }
    // Seven steps lead to only four calls. The last entry is true although the last step switched
    // Glimsa off, so switching off is not reported to the application.
    EXPECT_EQ(app.onlineModes, (std::vector<bool>{false, false, false, true}));

    bar->SetGlimsaButtonHidden(false);
    EXPECT_TRUE(Shown(WSP::kCmdOnlineContent));
    EXPECT_FALSE(bar->IsGlimsaButtonHidden());
    bar->SetGlimsaButtonHidden(true);
    EXPECT_FALSE(Shown(WSP::kCmdOnlineContent));
}

TEST_F(TitleBarTest, ExportIsEnabledAtCreationOnlyWithASequence) {
    // The fixture's bar was created before any project was set.
    EXPECT_FALSE(Enabled(WSP::kCmdExportAndShare));  // no project
    BE::Testing::ProjectBuilder builder;
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
    // A second bar is needed because this checks the state taken at creation. The project and then
    // its sequence are set first, and the bar is a local, so it is gone before the fixture
    // destroys their shared parent.
    WorkspaceTitleBar second(nullptr);
    second.Create(&main, {0, 0, 1000, 44});
    EXPECT_TRUE(second.GetButton(WSP::kCmdExportAndShare)->IsEnabled());
    // Takes the project away again so that later tests start without one.
    Dravo::SetProject({});
}

TEST_F(TitleBarTest, UpdateButtonFollowsTheUpdateManager) {
    EXPECT_FALSE(Shown(WSP::kCmdShowUpdates));
    // Toggling the workspace buttons is what makes the bar ask again, so each change of the
    // answers is followed by a toggle. Both answers have to be true before the button appears.
    PATCHWELL::Testing::Answers().available = false;
    bar->ToggleWSButtons(true);
    EXPECT_FALSE(Shown(WSP::kCmdShowUpdates));
    PATCHWELL::Testing::Answers().available = true;
    bar->ToggleWSButtons(true);
    EXPECT_FALSE(Shown(WSP::kCmdShowUpdates));
    PATCHWELL::Testing::Answers().updateAvailable = true;
    bar->ToggleWSButtons(true);
    ASSERT_TRUE(Shown(WSP::kCmdShowUpdates));
    const double scale = Tuvex::GetViewScaleFactor();
    const int size = int(25 * scale);
    // The button stands left of Create and is centred in the bar's height. At scale 1 that is x =
    // 748 - 20 - 25 = 703 and y = (44 - 25) / 2 = 9.
    EXPECT_EQ(Bounds(WSP::kCmdShowUpdates), Rect(Bounds(WSP::kCmdCreate).x - int(20 * scale) - size,
                                    (WorkspaceTitleBar::GetTitleBarHeight() - size) / 2, size, size));
    // Once shown it stays, whatever the manager says next.
    PATCHWELL::Testing::Answers().updateAvailable = false;
    bar->ToggleWSButtons(false);
    EXPECT_TRUE(Shown(WSP::kCmdShowUpdates));
}

TEST_F(TitleBarTest, NewContentCountClearsAfterThreeSecondsWhenTheApplicationAsks) {
    qelcore::testing::FakeClock clock;
    bar->ShowGlimsaNewContentView(u"4");
    // With the flag off no clearing happens, even well past three seconds.
    Tuvex::Testing::Loop::AdvanceBy(clock, 5000);
    EXPECT_EQ(WorkspaceTitleBar::GetGlimsaNewContentCount(), u"4");

    app.autoClears = true;
    bar->ShowGlimsaNewContentView(u"7");
    // Stops one millisecond short and then adds it, which pins the delay at exactly 3000 ms.
    Tuvex::Testing::Loop::AdvanceBy(clock, 2999);
    EXPECT_EQ(WorkspaceTitleBar::GetGlimsaNewContentCount(), u"7");
    Tuvex::Testing::Loop::AdvanceBy(clock, 1);
    EXPECT_EQ(WorkspaceTitleBar::GetGlimsaNewContentCount(), u"0");
    bar->ShowGlimsaNewContentView(u"2");  // the timer went: it is started afresh
    // The flag is dropped after the count is shown and the count still clears, so the decision is
    // made when showing, not when the timer fires.
    app.autoClears = false;
    Tuvex::Testing::Loop::AdvanceBy(clock, 3000);
    EXPECT_EQ(WorkspaceTitleBar::GetGlimsaNewContentCount(), u"0");
}

TEST_F(TitleBarTest, Snapshot) {
    bar->SetGlimsaButtonHidden(true);
    bar->ToggleWSButtons(false);
    bar->ShowUpdateIcon();
    const std::string png = ::testing::TempDir() + "workspace-title-bar.png";
    // The picture is for a person to look at and is not compared with anything; the test only
    // requires that it can be written.
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, &main));
    std::cout << "title bar snapshot: " << png << "\n";
    // The bar's fill shows between the buttons.
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(main);
    const double scale = Tuvex::GetViewScaleFactor();
    // At scale 1, x = 300 falls between Project Assets, which ends at 95 + 128 = 223, and the
    // Quick button, which starts at 319.
    EXPECT_EQ(pixels.At(int(300 * scale), int(20 * scale)), Tuvex::Color(197, 198, 200));
}

// The library's module holds its pictures; the localised one is left for a
// client to fill.
TEST(StageKeeperModule, TheModuleIsHeldAndTheLocalizedOneIsNot) {
    // An assertion, since the next line dereferences the module.
    ASSERT_TRUE(GetModule());
    EXPECT_EQ(GetModule()->GetResourceCollection(), GetResourceCollection());
    EXPECT_FALSE(GetLocalizedModule());
    EXPECT_EQ(GetLocalizedResourceCollection(), nullptr);
}

}  // namespace
}  // namespace WM
