// The quick and expert bottom bar: button metrics and pixels, commands,
// undo enabling, messages and its stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GuidedMarks.h"
#include "Dravo/BarMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Messages.h"
#include "Dravo/RichTitles.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolUndoStacks.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "SharedPanes/ActionBarMessages.h"
#include "SharedPanes/CategoryLayout.h"
#include "SharedPanes/CommonActionBar.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedNames.h"
#include "SharedPanes/SharedPanesModule.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Font.h"
#include "Tuvex/Input.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Tuvex/ToolTipWindow.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace WCV {
namespace {

using Tuvex::MakeCommandID;

// Also used for the pixel checks: with 38 rows the white edge lines are rows 0 and 37, and the
// middle is row 19.
constexpr int kBarHeight = 38;
// A bar as wide as the editor's window on a laptop's screen.
constexpr int kWideBar = 1280;  // not-an-id: pixels

// The top of the command chain: records what reaches it and obeys it.
class RecordingCommander : public Tuvex::Commander {
public:
    // Returning true ends the command's way up the chain, so each id is recorded once, in the
    // order it arrived.
    bool ObeyCommand(const Tuvex::Command& command) override {
        obeyed.push_back(command.GetID());
        return true;
    }
    std::vector<Tuvex::CommandID> obeyed;
};

// Puts a bar in a 900 pixel wide host, with a project set and a recorder at the top of the command
// chain. Whatever the bar lets through ends up in top.obeyed, which tests clear just before the
// step they measure.
class CommonActionBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Posted commands, usage records and opened help pages are kept outside the fixture, so
        // leftovers from an earlier test would be counted in this one.
        Tuvex::Testing::ClearPostedCommands();
        Glimmet::Testing::ClearRecords();
        Dravo::Testing::ResetHelpCenter();
        qelcore::messaging::RegisterStation(WSP::kStation_Workspace);
        project = BE::ProjectFactory::CreateProject(u"Trip");
        // Set before the bar is made, so the bar starts with a project; the test for a missing
        // project has to build a second bar.
        Dravo::SetProject(project);
        Tuvex::Commander::SetRootCommander(&top);
        // Links the host to the recorder, so commands that the bar does not consume travel from
        // the bar through the host to it.
        host.SetSuperCommander(&top);
        host.CreateTopLevel("Host", Tuvex::Rect(0, 0, 900, kBarHeight));
        host.Show();
        bar = std::make_unique<CommonActionBar>(nullptr);
        bar->Create(&host, Tuvex::Rect(0, 0, 900, kBarHeight));
        bar->Show();
    }
    void TearDown() override {
        // The bar goes first, while its host and the workspace station still exist.
        bar.reset();
        host.Destroy();
        // The recorder is a member of the fixture and dies with it, so the global root must stop
        // pointing to it here.
        Tuvex::Commander::SetRootCommander(nullptr);
        Dravo::SetProject({});
        // Ends a title edit that StartMotionTitleEdit() began; otherwise the next test would start
        // in the middle of an edit.
        Dravo::RichTitles::Testing::ResetRichTitles();
        qelcore::messaging::DisposeStation(WSP::kStation_Workspace);
        // What the bar posted goes now, not in a later test under its fake clock.
        qelcore::threads::PumpMainThreadQueueUntilIdle();
    }

    // Works out a capsule's width independently of the bar: title, two ends of 9, icon, and gaps
    // of 2 and 5. If scaling leaves the lengths unchanged, a title of 30 and an icon of 16 give 30
    // + 18 + 16 + 2 + 5 = 71.
    int ExpectedWidth(const char* titleKey, const char* icon) const {
        const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0));
        const int title = static_cast<int>(font.StringWidth(qelcore::config::Localizer::Get()->Localize(titleKey)));
        const int iconWidth = Tuvex::Bitmap::GetBitmap(GetResourceCollection(), icon).GetSize().width;
        return title + 2 * ScaledLength(9) + iconWidth + ScaledLength(2) + ScaledLength(5);
    }
    Tuvex::PixelBuffer Snapshot(const char* keepAs) {
        Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(host);
        // With the variable unset nothing is written and the tests behave the same; set to a
        // directory, it keeps the picture for a person to look at.
        if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/" + keepAs);
        return shot;
    }
    // Takes view coordinates and samples at the middle of that pixel. At a scale of 2, x = 10
    // reads device column 21; at a scale of 1 it reads column 10.
    static Tuvex::Color PixelAt(const Tuvex::PixelBuffer& shot, int x, int y) {
        const float s = Tuvex::GetScaleFactor();
        return shot.At(int((x + 0.5f) * s), int((y + 0.5f) * s));
    }
    // Makes an edit count as running without entering the workspace mode; a test that needs the
    // mode broadcasts the setup message itself.
    void StartMotionTitleEdit() {
        auto sequence = project->CreateSequence(u"Main");
        Dravo::RichTitles::RichTitleEditManager::Instance()->StartEditing(sequence, {});
    }

    RecordingCommander top;
    Tuvex::WindowImpl host;
    BE::Ref<BE::IProject> project;
    std::unique_ptr<CommonActionBar> bar;
};

// Runs without the fixture because it looks at the bar before Create(): the seven records have to
// exist by then, and creating the window must not add them again.
TEST(CommonActionBarRecordsTest, CategoryRecordsAreMadeOnceAndKeptByTheWindow) {
    Tuvex::WindowImpl host;
    host.CreateTopLevel("Host", Tuvex::Rect(0, 0, 900, kBarHeight));
    CommonActionBar bar(nullptr);
    EXPECT_EQ(bar.GetCategoryCount(), 7u);
    bar.Create(&host, Tuvex::Rect(0, 0, 900, kBarHeight));
    EXPECT_EQ(bar.GetCategoryCount(), 7u);
    {
        // The next workspace's bar, made before this one goes, keeps the station.
        CommonActionBar next(nullptr);
    }
    // Bars share one station, so the one that has just gone must not dispose of it while another
    // bar still uses it.
    EXPECT_TRUE(qelcore::messaging::StationExists(kStation_ActionBar));
    // Hidden first, so that being shown afterwards proves that this bar still hears the station.
    bar.Show(false);
    qelcore::messaging::BroadcastMessage(kStation_ActionBar, WCVShowActionBar(true));
    EXPECT_TRUE(bar.IsShown());
    bar.Destroy();
    host.Destroy();
}

TEST_F(CommonActionBarTest, ButtonsLieLeftToRightOnePixelApartWithTheirMeasuredWidths) {
    struct Row {
        Tuvex::ThemeCapsuleButton* button;
        const char* titleKey;
        const char* icon;
    };
    // The order of the rows is the order on the bar, since each expected position follows from the
    // widths before it.
    const Row rows[] = {
        {&bar->GetUndoButton(), "$$$/WCV/CommonActionBar/UndoString=Undo", "E_Icon_Undo.png"},
        {&bar->GetRedoButton(), "$$$/WCV/CommonActionBar/RedoString=Redo", "E_Icon_Redo.png"},
        {&bar->GetSortavelButton(), "$$$/WCV/CommonActionBar/SortavelString=Sortavel", "E_Icon_Sortavel.png"},
        {&bar->GetVornButton(), "$$$/WCV/CommonActionBar/VornString=Home Screen", "E_Icon_Vosk_Home.png"},
    };
    int x = 0;
    for (const Row& row : rows) {
        const int width = ExpectedWidth(row.titleKey, row.icon);
        EXPECT_EQ(row.button->GetBounds(), Tuvex::Rect(x, 0, width, kBarHeight)) << row.titleKey;
        // The extra pixel leaves room for the separator line: a button at 0 with a width of 71
        // puts the next one at 72.
        x += width + 1;
    }

    const Tuvex::PixelBuffer shot = Snapshot("common_action_bar.png");
    const Tuvex::Color background(220, 221, 221), white(255, 255, 255), line(180, 181, 182);
    const int end = x;  // right of Vorn
    // Sampled 20 pixels past the last capsule, where the bare bar shows.
    EXPECT_EQ(PixelAt(shot, end + 20, kBarHeight / 2), background);
    EXPECT_EQ(PixelAt(shot, end + 20, 0), white);
    EXPECT_EQ(PixelAt(shot, end + 20, kBarHeight - 1), white);
    for (Tuvex::ThemeCapsuleButton* button : {&bar->GetRedoButton(), &bar->GetSortavelButton()}) {
        const Tuvex::Rect b = button->GetBounds();
        // The first column after a button's right edge is the one-pixel gap, and the line has to
        // be drawn there.
        EXPECT_EQ(PixelAt(shot, b.x + b.width, kBarHeight / 2), line);
    }
}

// Tests the placement as plain arithmetic, without a window. Positions come back in the order of
// the widths, from right to left; a moreX of -1 means that More is not needed.
TEST(CategoryLayoutTest, ButtonsGoLeftwardsFromTheEndAndWhatDoesNotFitWaitsBehindMore) {
    struct Case {
        const char* what;
        std::vector<int> widths;
        int right, limit;
        std::vector<int> x;
        int moreX;
    };
    // First row: 900 - 5 - 50 = 845, then 845 - 1 - 60 = 784, then 784 - 70 = 714, which stays
    // right of 300. Second row: the third button would start at 194, below 250, so More takes 500
    // - 12 = 488 and the rest start over from 488 - 9 = 479, giving 379 and 278.
    const Case cases[] = {
        {"all fit: the first at the end, a pixel between it and the second",
         {50, 60, 70},
         900,
         300,
         {845, 784, 714},
         -1},
        {"the last would cross the limit: two fit before More", {100, 100, 100}, 500, 250, {379, 278}, 488},
        {"none fits before More", {300}, 400, 200, {}, 388},
        {"no buttons", {}, 400, 200, {}, -1},
    };
    for (const Case& c : cases) {
        CategoryLayoutInput in;
        in.widths = c.widths;
        in.right = c.right;
        in.limit = c.limit;
        // The margin counts when no More button is shown. With More, its width and gap are taken
        // off the right end instead, so the margin of 5 does not appear in those rows.
        in.rightMargin = 5;
        in.moreWidth = 12;
        in.moreGap = 9;
        const CategoryPlacement placement = PlaceCategoryButtons(in);
        EXPECT_EQ(placement.x, c.x) << c.what;
        EXPECT_EQ(placement.moreX, c.moreX) << c.what;
    }
}

// The panel commands the category buttons post, first at the right end.
const Tuvex::CommandID kCategoryPanels[] = {WSP::kCmdToolsPanel,   WSP::kCmdTransitionsPanel, WSP::kCmdTitlesPanel,
                                            WSP::kCmdEffectsPanel, WSP::kCmdMusicPanel,       WSP::kCmdGraphicsPanel,
                                            WSP::kCmdAdjustPanel};

// Goes through the mouse handlers, not a direct command, so the button's own click handling is
// tested too. Press and release share one point inside the button, and no pointer has to move.
void ClickMiddle(Tuvex::ViewBase& button) {
    const Tuvex::Rect area = button.ClientRect();
    const Tuvex::Point middle{area.x + area.width / 2, area.y + area.height / 2};
    button.HandleMouseDown(Tuvex::MouseButton::kLeft, middle, Tuvex::kKeyModNone, 1);
    button.HandleMouseUp(Tuvex::MouseButton::kLeft, middle, Tuvex::kKeyModNone);
}

TEST_F(CommonActionBarTest, EachCategoryButtonShowsWholeAtTheRightAndPostsItsPanel) {
    // Scaled with the view, because button widths grow with it and an unscaled 1280 might not hold
    // all seven on a denser screen.
    const int wide = int(kWideBar * Tuvex::GetViewScaleFactor());
    host.SetBounds(Tuvex::Rect(0, 0, wide, kBarHeight));
    bar->SetBounds(Tuvex::Rect(0, 0, wide, kBarHeight));
    EXPECT_FALSE(bar->GetMoreButton().IsShown());
    const Tuvex::PixelBuffer shot = Snapshot("common_action_bar_categories.png");
    const Tuvex::Rect vorn = bar->GetVornButton().GetBounds();
    // Tools ends short of the bar's end, Transitions a pixel before Tools,
    // each other button where its right-hand neighbour starts.
    int end = wide - ScaledLength(5);
    // Walks from the right end to the left, each button's left edge becoming the expected right
    // edge of the next; the order of kCategoryPanels therefore matters.
    for (Tuvex::CommandID panel : kCategoryPanels) {
        SCOPED_TRACE(panel);
        Tuvex::ThemePanelButton* button = bar->GetCategoryButton(panel);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsShown());
        const Tuvex::Rect b = button->GetBounds();
        EXPECT_EQ(b.x + b.width, end - (panel == WSP::kCmdTransitionsPanel ? 1 : 0));
        end = b.x;
        // The categories have to stop at least this far from the last capsule on the left; past
        // that limit they would go behind More.
        EXPECT_GE(b.x, vorn.x + vorn.width + ScaledLength(130));
        // Its title, icon and the capsule's ends take the width measured.
        const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0));
        // A lower bound, because the icon and its gaps add to the title and the two ends.
        EXPECT_GE(b.width, static_cast<int>(font.StringWidth(button->GetTitle())) + 2 * ScaledLength(9));
        // Its title is drawn: dark ink along the button's middle, right of its icon.
        int ink = 0;
        // Scans the right half of the button, short of its end, in rows 12 to 24 of the 38. A
        // pixel counts as ink when all three channels are below 140, which leaves out the light
        // background.
        for (int x = b.x + b.width / 2; x < b.x + b.width - ScaledLength(9); ++x)
            for (int y = kBarHeight / 3; y < 2 * kBarHeight / 3; ++y)
                if (const Tuvex::Color c = PixelAt(shot, x, y); c.red < 140 && c.green < 140 && c.blue < 140) ++ink;
        EXPECT_GE(ink, 6) << "no title shows on the button";
        // Cleared for each button, so the comparison also fails if a click posts a second command.
        top.obeyed.clear();
        ClickMiddle(*button);
        EXPECT_EQ(top.obeyed, std::vector<Tuvex::CommandID>{panel});
    }
}

// Uses the fixture's 900 pixel bar, too narrow for the seven categories, and follows the hidden
// ones into the pop-up window.
TEST_F(CommonActionBarTest, ANarrowBarKeepsItsCategoriesBehindMoreWhoseWindowPostsThemToo) {
    // 900 pixels hold the capsules and some of the categories.
    EXPECT_TRUE(bar->GetMoreButton().IsShown());
    const Tuvex::Rect more = bar->GetMoreButton().GetBounds();
    // More sits flush with the bar's end, without the margin that Tools keeps on a wide bar.
    EXPECT_EQ(more.x + more.width, 900);
    std::vector<Tuvex::CommandID> hidden;
    for (Tuvex::CommandID panel : kCategoryPanels) {
        Tuvex::ThemePanelButton* button = bar->GetCategoryButton(panel);
        ASSERT_NE(button, nullptr);
        if (!button->IsShown()) {
            hidden.push_back(panel);
            continue;
        }
        // Hidden buttons must form the tail of the list: once one does not fit, the narrower ones
        // after it may not take its place.
        EXPECT_TRUE(hidden.empty()) << "a later button shows while an earlier one waits behind More";
        EXPECT_LE(button->GetBounds().x + button->GetBounds().width, more.x - ScaledLength(9));
    }
    ASSERT_FALSE(hidden.empty());

    // The command opens the window only when More is already toggled, as a click would leave it,
    // so the test toggles it by hand.
    bar->GetMoreButton().SetSelected(true);
    ASSERT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdMoreButtons)));
    Tuvex::ViewBase* window = nullptr;
    // The pop-up is a top-level window of its own, found by a control it contains. The loop's top
    // hides the fixture's recorder of that name inside the loop; after it, top is the recorder
    // again.
    for (Tuvex::OSWindow* top : Tuvex::Desktop::Get().GetTopLevelWindows())
        if (top->IsWindowVisible() && GE::FindNamedControl(*top, "Additional Buttons")) window = top;
    ASSERT_NE(window, nullptr);
    for (const auto& [panel, name] :
         {std::pair{WSP::kCmdAdjustPanel, "Adjust"}, {WSP::kCmdGraphicsPanel, "Graphics"}}) {
        // A panel that fits on the bar is skipped. Adjust is last in the order, so it is among the
        // hidden whenever any panel is, and at least one button gets clicked.
        if (std::find(hidden.begin(), hidden.end(), panel) == hidden.end()) continue;
        Tuvex::ViewBase* button = GE::FindNamedControl(*window, name);
        ASSERT_NE(button, nullptr) << name;
        top.obeyed.clear();
        ClickMiddle(*button);
        EXPECT_EQ(top.obeyed, std::vector<Tuvex::CommandID>{panel}) << name;
    }
    // Closed before the bar is resized, so the wide layout starts with no pop-up open.
    bar->HideAnyOpenPopups();

    // Wide again: every button is back on the bar and More goes.
    bar->SetBounds(Tuvex::Rect(0, 0, int(kWideBar * Tuvex::GetViewScaleFactor()), kBarHeight));
    EXPECT_FALSE(bar->GetMoreButton().IsShown());
    for (Tuvex::CommandID panel : kCategoryPanels) EXPECT_TRUE(bar->GetCategoryButton(panel)->IsShown()) << panel;
}

// Follows one pair of buttons through two histories: the project's, then a motion title's, then
// the project's again, and finally none.
TEST_F(CommonActionBarTest, UndoAndRedoFollowTheHistoryInUse) {
    EXPECT_FALSE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());

    // A step in the project's history, then undone: the buttons follow it.
    BE::Testing::ProjectBuilder built("V1: A[0,2) B[2,4)");
    // Replaces the fixture's project with one that has two clips, since an undoable step needs
    // something to remove.
    Dravo::SetProject(built.Project());
    Dravo::SetActiveSequence(built.Sequence());
    const auto selection = built.Sequence()->GetCurrentSelection();
    selection->Add(built.Item("A"));
    // Asserted, because without a step in the history the checks on the buttons below would mean
    // nothing.
    ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(built.Sequence(), selection, true));
    EXPECT_TRUE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_FALSE(bar->GetUndoButton().IsEnabled());
    EXPECT_TRUE(bar->GetRedoButton().IsEnabled());
    ASSERT_TRUE(Dravo::Redo());
    EXPECT_TRUE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());

    // While a motion title is edited, its own history drives the buttons.
    auto stack = Dravo::RichTitleUndoStack::Instance();
    ASSERT_TRUE(stack);
    // The stack is one shared instance, so steps left by another test are dropped before the edit
    // begins.
    stack->Reset();
    StartMotionTitleEdit();
    // The running edit is not enough: this message is what turns the buttons over to the title's
    // history.
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::SetupRichTitleWorkspaceMode());
    stack->Push(u"Move title");
    // The test sends the change message itself after each change to the stack, and the buttons are
    // read once it has been delivered.
    qelcore::messaging::BroadcastMessage(Dravo::GetRichTitleUndoStation(), Dravo::RichTitleUndoStackChangedMessage());
    EXPECT_TRUE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());
    stack->Undo();
    qelcore::messaging::BroadcastMessage(Dravo::GetRichTitleUndoStation(), Dravo::RichTitleUndoStackChangedMessage());
    EXPECT_FALSE(bar->GetUndoButton().IsEnabled());
    EXPECT_TRUE(bar->GetRedoButton().IsEnabled());

    // Back to the project's history when the mode ends.
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::ShutdownRichTitleWorkspaceMode(true));
    // The project's history still stands where Redo() left it, so Undo is enabled again, although
    // the title's own stack had nothing left to undo.
    EXPECT_TRUE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());
    stack->Reset();

    // The project closed: nothing to undo or redo.
    Dravo::SetProject({});
    // Makes the bar read the history again; with no project it has to settle on disabled, not keep
    // the last state.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_Undo, Dravo::UndoStackChangedMessage());
    EXPECT_FALSE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());
}

TEST_F(CommonActionBarTest, TheBarMakesTheRichToolTipWindowForItself) {
    auto launcher = Tesk::ToolTipWindowLauncher::Instance();
    ASSERT_TRUE(launcher);
    const auto tip = launcher->GetToolTipWindow();
    ASSERT_TRUE(tip);
    // The bar is the tip window's commander, so commands from a rich tip reach the bar first.
    EXPECT_EQ(tip->GetCommander(), bar.get());
    EXPECT_FALSE(tip->IsToolTipWindowVisible());
}

TEST_F(CommonActionBarTest, WithoutAProjectUndoAndRedoStartDisabled) {
    // The fixture's bar was made while a project was set, so it is replaced by one that has none
    // from the start.
    bar.reset();
    Dravo::SetProject({});
    bar = std::make_unique<CommonActionBar>(nullptr);
    bar->Create(&host, Tuvex::Rect(0, 0, 900, kBarHeight));
    EXPECT_FALSE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());
}

// Separates the commands the bar consumes from those it passes on. The id is searched for, not
// compared with the whole list, because Undo and Redo are consumed under their own ids yet send a
// different one up.
TEST_F(CommonActionBarTest, CommandsReachTheirHandlersAndTheChain) {
    struct Case {
        Tuvex::CommandID id;
        bool consumedByBar;
    };
    const Case cases[] = {
        {WSP::kCmdMixerButton, true},          {WSP::kCmdBeatEdit, true},     {WSP::kCmdRecorder, true},
        {WSP::kCmdUndoButton, true},           {WSP::kCmdRedoButton, true},   {WSP::kCmdMoreButtons, true},
        {WSP::kCmdCategoryTransitions, false}, {WSP::kCmdRotateRight, false}, {WSP::kCmdPanAndZoom, false},
    };
    for (const Case& c : cases) {
        top.obeyed.clear();
        bar->PostCommand(Tuvex::Command(c.id));
        const bool reachedTop = std::find(top.obeyed.begin(), top.obeyed.end(), c.id) != top.obeyed.end();
        EXPECT_EQ(reachedTop, !c.consumedByBar) << Tuvex::CommandIDToString(c.id);
    }
    // Undo and Redo post the edit commands up the chain.
    top.obeyed.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdUndoButton));
    bar->PostCommand(Tuvex::Command(WSP::kCmdRedoButton));
    // The parentheses around the vector are needed: the comma between its elements would otherwise
    // split the macro's arguments.
    EXPECT_EQ(top.obeyed, (std::vector<Tuvex::CommandID>{Tuvex::kCmdUndo, Tuvex::kCmdRedo}));
}

TEST_F(CommonActionBarTest, AToolCommandEndsTheMotionTitleEditFirstAndStillGoesUp) {
    StartMotionTitleEdit();
    top.obeyed.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdPanAndZoom));
    // The order matters: the title edit has to be finished before the tool starts, and the tool's
    // command must still arrive.
    EXPECT_EQ(top.obeyed, (std::vector<Tuvex::CommandID>{WSP::kCmdFinishMotionTitle, WSP::kCmdPanAndZoom}));

    // With no edit running the same command goes up alone, so finishing depends on the edit and
    // not on the command.
    Dravo::RichTitles::Testing::ResetRichTitles();
    top.obeyed.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdPanAndZoom));
    EXPECT_EQ(top.obeyed, std::vector<Tuvex::CommandID>{WSP::kCmdPanAndZoom});
}

TEST_F(CommonActionBarTest, MessagesShowTheBarSwitchTheAudioModeAndOpenHelp) {
    bar->Show(false);
    // Sent with false and the bar still appears, so the flag is not the visibility.
    qelcore::messaging::BroadcastMessage(kStation_ActionBar, WCVShowActionBar(false));
    EXPECT_TRUE(bar->IsShown());

    EXPECT_FALSE(bar->IsExpertAudioMode());
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::WSPSwitchTimelineModeMessage(true));
    EXPECT_TRUE(bar->IsExpertAudioMode());

    // An empty page name must neither open a page nor leave a usage record; checking that first
    // keeps the lists empty for the real request.
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::ShowContentHelp(u""));
    EXPECT_TRUE(Dravo::Testing::GetOpenedHelpPages().empty());
    EXPECT_TRUE(Glimmet::Testing::GetRecords().empty());
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::ShowContentHelp(u"timeline_help"));
    EXPECT_EQ(Dravo::Testing::GetOpenedHelpPages(),
              std::vector<qelcore::utility::PlatformString>{u"timeline_help"});
    bool recorded = false, flagged = false;
    // Two records are looked for: the entry that names the page, and the group itself, whose value
    // carries the flag as text.
    for (const auto& record : Glimmet::Testing::GetRecords()) {
        if (record.groupName == "HelpHooks" && record.key == "Help Launched" && record.value == "timeline_help")
            recorded = true;
        if (record.kind == Glimmet::Testing::GlimmetRecord::Kind::kGroup && record.groupName == "HelpHooks")
            flagged = record.value == "true";  // the group is made with the flag
    }
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(flagged);
}

TEST_F(CommonActionBarTest, UndoToolTipsCarryTheirShortcuts) {
    // Made before the texts are compared, so that there is a shortcut manager to ask for the
    // expected ones.
    Tuvex::ShortcutManagerImpl::GetOrCreate();
    auto* shortcuts = Tuvex::ShortcutManager::Instance();
    ASSERT_NE(shortcuts, nullptr);
    EXPECT_EQ(bar->GetUndoButton().GetHoverToolTip(), shortcuts->GetToolTipTextWithShortcut(Tuvex::kCmdUndo));
    EXPECT_EQ(bar->GetRedoButton().GetHoverToolTip(), shortcuts->GetToolTipTextWithShortcut(Tuvex::kCmdRedo));
    EXPECT_EQ(bar->GetSortavelButton().GetHoverToolTip(), u"Launch Mirovel Sortavel");
    Tuvex::PlatformString other = u"unchanged";
    // For a command without a shortcut text of its own the caller's string has to stay as it was,
    // not be cleared.
    bar->GetToolTipText(WSP::kCmdSortavel, other);
    EXPECT_EQ(other, u"unchanged");
}

TEST_F(CommonActionBarTest, AdditionalButtonsOpenOnlyFromAToggledMoreButton) {
    // Closing the pop-ups un-toggles More only when its buttons were open.
    auto& more = bar->GetMoreButton();
    top.obeyed.clear();
    // The command counts as handled even though nothing opens, so it does not travel on to the
    // recorder.
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdMoreButtons)));
    EXPECT_TRUE(top.obeyed.empty());
    EXPECT_FALSE(more.IsSelected());
    // Shows indirectly that no window opened: HideAnyOpenPopups() un-toggles More when the buttons
    // were open, so More staying selected means there was nothing to close.
    more.SetSelected(true);
    bar->HideAnyOpenPopups();
    EXPECT_TRUE(more.IsSelected()) << "the untoggled button opened the buttons";

    // More is still selected from the step above, so this time the command does open the buttons
    // and closing them un-toggles it.
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdMoreButtons)));
    bar->HideAnyOpenPopups();
    EXPECT_FALSE(more.IsSelected());

    // The buttons view reports itself hidden: More is un-toggled.
    more.SetSelected(true);
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdMoreButtons)));
    ASSERT_TRUE(more.IsSelected());
    // Stands in for the view closing itself, for instance when the mouse leaves it; the bar has to
    // follow without being the one that closed it.
    qelcore::messaging::BroadcastMessage(kStation_ActionBar, Dravo::ButtonsViewHiddenMessage());
    EXPECT_FALSE(more.IsSelected());
}

TEST_F(CommonActionBarTest, ABarDestroyedInMotionTitleModeHearsNothingMore) {
    // Entering the mode makes the bar listen to the title's undo station as well, one more
    // subscription that its destruction has to undo.
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::SetupRichTitleWorkspaceMode());
    EXPECT_TRUE(bar->IsRichTitleMode());
    bar.reset();
    EXPECT_EQ(qelcore::messaging::GetListenerCount(Dravo::GetRichTitleUndoStation()), 0u);
    // This was the last bar, so the shared station goes with it, unlike when another bar is still
    // alive.
    EXPECT_FALSE(qelcore::messaging::StationExists(kStation_ActionBar));
    // Broadcast once more after the bar is gone: a subscription left behind would now call into a
    // destroyed object.
    qelcore::messaging::BroadcastMessage(Dravo::GetRichTitleUndoStation(), Dravo::RichTitleUndoStackChangedMessage());
}

}  // namespace
}  // namespace WCV
