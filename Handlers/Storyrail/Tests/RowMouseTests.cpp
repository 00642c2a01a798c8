// The rows' pointer handling as the user meets it: clicks on cells, icons,
// junctions and the guiding boxes, the double-click by guided step, the
// right-button menus, hover parts, the item drag and scrubbing.
#include <algorithm>
#include <optional>
#include <string>

#include "BE/IClip.h"
#include "CTL/Remix.h"
#include "Captionsmith/Captions.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/Trimwise.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Input.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/Scale.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

namespace Steps = GE::Steps;
using Tuvex::Testing::EventDriver;
using Tuvex::Testing::Loop;

// Records which way the model asked to scroll.
class RecordingAutoScroll final : public StoryrailAutoScrollTarget {
public:
    // Answers that no scroll is under way even after StartAutoScroll, so the model has no running
    // scroll to reckon with and a request at the other edge is noted as well.
    bool IsInAutoScrollMode() const override { return false; }
    // Keeps the direction and drops the delay. The last entry is the latest way asked for, true
    // meaning leftward.
    void StartAutoScroll(bool leftward, unsigned) override { starts.push_back(leftward); }
    void ChangeAutoScrollDelay(unsigned) override {}
    void StopAutoScroll() override {}
    std::vector<bool> starts;
};

// The launchers, scripts, posted commands and Glimmet records are shared between tests, so the
// fixture empties them around each one. Input goes through EventDriver at screen points, and what
// the rows did is read back from those records, from the model and from message catchers.
class StoryrailRowMouse : public StoryrailWindowTest {
protected:
    // The base class sets up first, so whatever that set-up posts or records is wiped before the
    // test begins. Recording is turned on last, over empty records.
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        EventDriver::Reset();
        Tesk::Testing::ResetLaunchers();
        Tuvex::Testing::PopupMenuScript::Clear();
        Tuvex::Testing::PopupMenuScript::ClearRecords();
        Tuvex::Testing::ClearPostedCommands();
        Glimmet::Testing::ClearRecords();
        Glimmet::Testing::SetRecording(true);
    }
    // The window goes first, while the scripts and records are still in place. Then what a test
    // pushed and did not use is dropped, so that it cannot answer a menu or a drag in the next
    // one.
    void TearDown() override {
        StoryrailWindowTest::TearDown();
        Glimmet::Testing::SetRecording(false);
        Tuvex::Testing::PopupMenuScript::Clear();
        Tuvex::Testing::DragScript::Clear();
        Tesk::Testing::ResetLaunchers();
        EventDriver::Reset();
    }
    // Grown by the view scale, as the editor's window grows: the same cells
    // and parts under the same points.
    StoryrailView& OpenView(ProjectBuilder& b) {
        const float s = float(Tuvex::GetViewScaleFactor());
        return *OpenHandler(b, Rect(0, 0, ScaledSize(1200, s), ScaledSize(300, s)))  // not-an-id: a width
                    .GetStoryrailView();
    }
    StoryrailVideoTrackView& Video() { return *mHandler->GetStoryrailView()->GetVideoRow(); }
    // The point is taken by value because ClientToScreen changes it in place.
    static Point ScreenOf(const Tuvex::ViewBase& row, Point p) {
        row.ClientToScreen(p);
        return p;
    }
    // The middle of a cell's thumbnail, in row coordinates.
    static Point CellMiddle(std::size_t i) {
        // The index counts the model's items, gaps included: with A[0,2) and B[4,6), 1 is the gap
        // and 2 is B. Item rectangles are in model coordinates, and adding the scroll offset
        // brings them to the row's. A cell at (100, 10), 80 by 60, gives (140, 30) at offset 0.
        const Rect r = (*GetCommonInfo()->GetVideoItems())[i]->GetRect();
        return Point(r.x + r.width / 2 + GetCommonInfo()->scrollOffset(), r.y + r.height / 3);
    }
    static std::shared_ptr<StoryrailVideoTrackItem> Cell(std::size_t i) {
        return (*GetCommonInfo()->GetVideoItems())[i];
    }
    // The middle of the stretch of the item's cell where the row finds the
    // part, in model coordinates (the row's click point at scroll 0).
    static std::optional<Point> PartPoint(StoryrailGenericTrackView& row,
                                          const std::shared_ptr<StoryrailGenericTrackItem>& item, std::int32_t wanted) {
        const Rect r = item->GetRect();
        // Scans the cell line by line from the top and stops at the first line where the part is
        // hit. With hits from x 40 to 51 at y 70 it gives (45, 71): the middle of the stretch, one
        // pixel down to be off the part's top edge. This takes the part to be one unbroken stretch
        // on that line. With no hit the result is empty, which callers have to check before
        // clicking.
        for (int y = r.y; y < r.y + r.height; ++y) {
            int first = -1, last = -1;
            for (int x = r.x; x < r.x + r.width; ++x) {
                std::int32_t part = 0;
                if (row.HitTestItemPart(Point(x, y), item, kHitModeHover, part, true) && part == wanted) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            if (first >= 0) return Point((first + last) / 2, y + 1);
        }
        return std::nullopt;
    }
    void ClickRow(const Tuvex::ViewBase& row, const Point& p, Tuvex::KeyModifiers mods = Tuvex::kKeyModNone) {
        EventDriver::Click(ScreenOf(row, p), Tuvex::MouseButton::kLeft, mods);
        mClock.AdvanceMilliseconds(1000);  // no double-click with the next press
    }
    // Counts the posts of this id since the records were last cleared, not since the last click.
    static std::size_t Posted(Tuvex::CommandID id) {
        std::size_t n = 0;
        for (const auto& r : Tuvex::Testing::GetPostedCommands()) n += r.id == id ? 1 : 0;
        return n;
    }

    // Time moves when a test advances it, so double-click times and tip delays do not depend on
    // how fast the machine runs.
    qelcore::testing::FakeClock mClock;
};

// An icon acts on the release. The press marks the icon as pressed but takes no capture and leaves
// the press point at (-1, -1), so a later move has no point to measure a drag from.
TEST_F(StoryrailRowMouse, AnIconPressKeepsNoPointAndTheReleaseActs) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    OpenView(b);
    auto& row = Video();
    Cell(0)->Flags().hasListedEffects = true;
    mHandler->Redraw();
    const Rect r = Cell(0)->GetRect();
    const float s = float(Tuvex::GetViewScaleFactor());
    // Aims inside the badge at the cell's top left: at a scale of 1.0 the steps are 1 + 2 + 4
    // across and 2 + 3 + 4 down, which is (7, 9) from the cell's corner. The last 4 is not scaled.
    const Point badge(std::int32_t(float(r.x + ScaledSize(1, s)) + 2 * s) + 4,
                      std::int32_t(float(r.y + 2 * ScaledSize(1, s)) + 3 * s) + 4);
    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    EventDriver::MouseDown(ScreenOf(row, badge));
    EXPECT_FALSE(row.IsMouseCaptured());
    EXPECT_EQ(row.GetMouseDownPoint(), Point(-1, -1));
    EXPECT_EQ(Cell(0)->PartStates().adjust, 2);
    EventDriver::MouseUp(ScreenOf(row, badge));
    EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(Cell(0)));
    // One turn of the loop delivers what the release left queued, before the messages are counted.
    Loop::PumpOnce();
    ASSERT_EQ(workspace.Count<WSP::OpenViewMessage>(), 1u);
    EXPECT_EQ(workspace.Last<WSP::OpenViewMessage>()->GetViewID(), WSP::kAdjustPropertiesViewID);
}

TEST_F(StoryrailRowMouse, AToolPickedFromTheRightButtonMenuIsNoThumbToolOpening) {
    // A picture-only clip's right-button menu offers the time stretch too.
    ProjectBuilder b;
    BE::MediaDescription silent;
    silent.name = u"V";
    silent.hasAudio = false;
    b.SetMedia("V", silent);
    b.Add("V1: V[0,2)");
    OpenView(b);
    auto& row = Video();
    const Point p = CellMiddle(0);
    EventDriver::MouseDown(ScreenOf(row, p), Tuvex::MouseButton::kRight);
    // The pick is pushed before the release, because the release opens the menu and the script has
    // to answer it there and then.
    Tuvex::Testing::PopupMenuScript::Push(WSP::kCmdClipSpeed);
    EventDriver::MouseUp(ScreenOf(row, p), Tuvex::MouseButton::kRight);
    const auto menus = Tuvex::Testing::PopupMenuScript::GetRecords();
    ASSERT_FALSE(menus.empty());
    ASSERT_EQ(menus.back().picked, WSP::kCmdClipSpeed);
    // The same command picked from a cell's own type icon is recorded as a tool opened, as
    // MediaMenuPicksRecordTheToolOpened checks; from the right-button menu it must leave no such
    // record.
    EXPECT_TRUE(Glimmet::Testing::GetValues("QuickViewOverhaul").empty());
}

// With clips selected, a clip's right-button menu offers the default
// transition (the step after adding a transition names it).
TEST_F(StoryrailRowMouse, TheRightButtonMenuOffersTheDefaultTransition) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    OpenView(b);
    // Both clips are selected on the sequence itself, without clicks. The menu is then opened over
    // A, one of the two.
    for (const char* name : {"A", "B"}) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
    auto& row = Video();
    const Point p = CellMiddle(0);
    EventDriver::MouseDown(ScreenOf(row, p), Tuvex::MouseButton::kRight);
    Tuvex::Testing::PopupMenuScript::Push(kCmdDefaultTransition);
    EventDriver::MouseUp(ScreenOf(row, p), Tuvex::MouseButton::kRight);
    const auto menus = Tuvex::Testing::PopupMenuScript::GetRecords();
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus.back().picked, kCmdDefaultTransition) << "the menu has no enabled Apply Default Transition";
}

TEST_F(StoryrailRowMouse, ADoubleClickOpensNothingWhileTheClipIsBlocking) {
    ProjectBuilder b("V1: A[0,2)");
    OpenView(b);
    // With three keyframes the double-click posts the time remapping command; two would lead to
    // moment trimming, as TheDoubleClickOpensByGuidedStep shows.
    BE::Ref<BE::IClipTrackItem> { b.Item("A") } -> GetChildClip()->GetClip()->GetTimeRemapping()->SetKeyframes(
        {BE::TickTime(0), BE::TickTime(1000), BE::TickTime(2000)});  // not-an-id: ticks
    EventDriver::DoubleClick(ScreenOf(Video(), CellMiddle(0)));
    EXPECT_EQ(Posted(WSP::kCmdTimeRemapping), 1u);
    mClock.AdvanceMilliseconds(1000);
    Dravo::Testing::SetClipKind(b.Master("A"), Dravo::Testing::ClipKind::kBlocking);
    EventDriver::DoubleClick(ScreenOf(Video(), CellMiddle(0)));
    // The posted commands are not cleared between the two double-clicks, so a count still at 1
    // means the second added none.
    EXPECT_EQ(Posted(WSP::kCmdTimeRemapping), 1u);
}

TEST_F(StoryrailRowMouse, AFirstClickOnTheClipUnderTheCurrentTimeSelectsItTheSecondMovesToItsStart) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    OpenView(b);
    auto& row = Video();
    const auto model = GetCommonInfo();
    ASSERT_TRUE(model->GetPlayer());
    // Three seconds lies inside B, [2,4), and not at its start, so a move to the start can be told
    // from staying put.
    model->ViewState().SetCurrentTime(Seconds(3));
    // Control adds to the selection without moving the player: the row alone decides.
    ClickRow(row, CellMiddle(1), Tuvex::kKeyModControl);
    EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(Cell(1)));
    EXPECT_EQ(model->ViewState().GetCurrentTime(), Seconds(3));
    // B is by now selected and under the current time, so this click moves both the model's time
    // and the player to B's start. Without the one-second step in ClickRow the two clicks could
    // count as a double-click.
    ClickRow(row, CellMiddle(1));
    EXPECT_EQ(model->ViewState().GetCurrentTime(), Seconds(2));
    EXPECT_EQ(model->GetPlayer()->GetCurrentPosition(), Seconds(2));
    // A clip away from the current time moves it at once.
    ClickRow(row, CellMiddle(2));
    EXPECT_EQ(model->ViewState().GetCurrentTime(), Seconds(4));
}

TEST_F(StoryrailRowMouse, JunctionsAndGuidingBoxesOpenTheirPanels) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) {B|C 1 0.5}\nA5: m[0,3)");
    auto& view = OpenView(b);
    auto& row = Video();
    mHandler->Redraw();
    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    const auto transitions = GetCommonInfo()->GetTransitionItems(0);
    ASSERT_TRUE(transitions);
    std::shared_ptr<StoryrailTransitionTrackItem> placeholder, applied;
    // Sorts the items by whether their junction has a transition: A|B has none and gives the
    // placeholder, B|C has one.
    for (const auto& t : *transitions) (t->HasNoTransition() ? placeholder : applied) = t;
    ASSERT_TRUE(placeholder && applied);
    const auto middleOf = [](const StoryrailTransitionTrackItem& t) {
        const Rect r = t.GetBounds();
        return Point(r.x + r.width / 2 + GetCommonInfo()->scrollOffset(), r.y + r.height / 2);
    };
    // An empty junction opens the panel and its tip. A junction with a transition, clicked next,
    // opens the popup for it instead.
    ClickRow(row, middleOf(*placeholder));
    EXPECT_EQ(workspace.Count<WSP::OpenViewMessage>(), 1u);
    ASSERT_EQ(workspace.Count<WSP::ShowCustomToolTipInRightPanel>(), 1u);
    EXPECT_EQ(workspace.Last<WSP::ShowCustomToolTipInRightPanel>()->GetValue(), WSP::kCmdTransitionsPanel);
    ClickRow(row, middleOf(*applied));
    EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "Transitions");
    // The audio row's guiding box posts its command and shows the music tip.
    auto* audio = view.GetAudioRow();
    // This rectangle is already in screen coordinates and goes to the driver as it is. The video
    // row's, further down, is first brought back to row coordinates because ClickRow converts to
    // the screen itself.
    Rect box = audio->GetGuidingBoxScreenRect();
    ASSERT_GT(box.width, 0);
    EventDriver::Click(Point(box.x + 3, box.y + box.height / 2));
    EXPECT_EQ(workspace.Last<WSP::ShowCustomToolTipInRightPanel>()->GetValue(), WSP::kCmdMusicPanel);
    EXPECT_EQ(Posted(audio->GetGuidingCommand()), 1u);
    // The video row's box: its drop-down opens the welcome control.
    mClock.AdvanceMilliseconds(1000);
    const Rect guide = GetCommonInfo()->ViewState().GetGuidingCellRect();
    ASSERT_GT(guide.width, 0);
    Rect video = row.GetGuidingBoxScreenRect();
    row.ScreenToClient(video);
    ClickRow(row, Point(video.x + 3, video.y + 3));
    EXPECT_EQ(Posted(WSP::kCmdAddMedia), 1u);
}

// The small icons of the cells open their controls at the pointer: a clip's
// fade menu, a still's duration, a music sound's own control.
TEST_F(StoryrailRowMouse, IconsOpenTheirControls) {
    ProjectBuilder b;
    BE::MediaDescription still;
    still.name = u"S";
    still.content = BE::ContentType::kStill;
    still.hasAudio = false;
    b.SetMedia("S", still);
    b.Add("V1: A[0,2) S[2,4)\nA5: m[0,3)");
    auto& view = OpenView(b);
    mHandler->Redraw();
    const auto pointOf = &StoryrailRowMouse::PartPoint;
    const auto items = [](RowKind kind) { return *GetCommonInfo()->GetItemsOfKind(kind); };
    // Finds an item by the clip it stands for, passing over items without a track item. The empty
    // pointer at the end spells out its type so that both returns agree.
    const auto clipOf = [&](RowKind kind, const char* name) {
        for (const auto& item : items(kind))
            if (item->PeekTrackItem() && item->PeekTrackItem() == b.Item(name)) return item;
        return std::shared_ptr<StoryrailGenericTrackItem>();
    };
    const struct {
        const char* what;
        StoryrailGenericTrackView* row;
        RowKind kind;
        const char* item;
        std::int32_t part;
        const char* popup;
    } cases[] = {
        {"a clip's fade menu", view.GetVideoRow(), kRowVideo, "A", kItemPartFadeMenuIcon, "StoryrailVideo"},
        {"a still's duration", view.GetVideoRow(), kRowVideo, "S", kItemPartDurationIcon, "ImageThumb"},
        {"a music sound", view.GetAudioRow(), kRowAudio, "m", kItemPartMediaIcon, "StoryrailMusic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto item = clipOf(c.kind, c.item);
        ASSERT_TRUE(item);
        // The point is in model coordinates and is used as the row's, which holds while the row is
        // not scrolled.
        const auto at = pointOf(*c.row, item, c.part);
        ASSERT_TRUE(at) << "no such icon in the cell";
        // Reset for each case, so a popup left open by the case before cannot pass for this one's.
        Tesk::Testing::ResetLaunchers();
        ClickRow(*c.row, *at);
        EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), c.popup);
    }
}

// A part's tip never takes the click meant for the part: a press held past
// the tip's delay (a person's slow click, or a busy editor reading the
// release late) shows no tip, and a click after a rest long enough for the
// tip reaches the part under the pointer all the same.
TEST_F(StoryrailRowMouse, AClipsMenuOpensWhenThePressIsHeldOrThePointerRestedFirst) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    OpenView(b);
    auto& row = Video();
    mHandler->Redraw();
    const auto icon = PartPoint(row, Cell(0), kItemPartFadeMenuIcon);
    ASSERT_TRUE(icon) << "no menu icon in the first cell";
    const Point at = ScreenOf(row, *icon), away = ScreenOf(row, CellMiddle(1));
    constexpr std::int64_t kPastTheTipDelay = 1500;  // not-an-id: milliseconds

    // The pointer first goes to another cell, so that the move to the icon enters it afresh and
    // starts a new wait for the tip.
    EventDriver::MouseMove(away);
    EventDriver::MouseMove(at);
    EventDriver::MouseDown(at);
    // Lets 1.5 seconds pass with the button down, which gives the tip's timer its chance; the
    // press has to keep the tip from showing.
    Loop::AdvanceBy(mClock, kPastTheTipDelay);
    EXPECT_FALSE(row.IsNormalTooltipShown()) << "a tip showed while the button was held";
    EventDriver::MouseUp(at);
    EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "StoryrailVideo") << "after a held press";

    // Without this the popup from the first half would satisfy the check at the end of the second.
    Tesk::Testing::ResetLaunchers();
    EventDriver::MouseMove(away);
    EventDriver::MouseMove(at);
    Loop::AdvanceBy(mClock, kPastTheTipDelay);
    EXPECT_TRUE(row.IsNormalTooltipShown()) << "no tip after the rest";
    // Here the tip is up when the click comes. The click has to reach the row and take the tip
    // down as well.
    EventDriver::Click(at);
    EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "StoryrailVideo") << "after a rest that showed the tip";
    EXPECT_FALSE(row.IsNormalTooltipShown()) << "the click left the tip up";
}

// A caption's three icons select it, bring the current time to its start and
// open its editor, its menu or its duration box.
TEST_F(StoryrailRowMouse, CaptionIconsSelectTheCaptionAndOpenTheirControls) {
    ProjectBuilder b;
    BE::MediaDescription title;
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    b.SetMedia("T", title);
    b.Add("V1: A[0,2) B[2,4) C[4,6)\nV3: T[2,4)");
    auto& view = OpenView(b);
    auto* titles = view.GetTitleRow();
    mHandler->Redraw();
    std::shared_ptr<StoryrailTitleTrackItem> caption;
    for (const auto& item : *GetCommonInfo()->GetTitleItems())
        if (item->PeekTrackItem() == b.Item("T")) caption = item;
    ASSERT_TRUE(caption);
    qelcore::testing::MessageCatcher opened(Dravo::kStation_TitleActivation);
    const struct {
        const char* what;
        std::int32_t part;
        const char* popup;
        std::size_t editorOpened;
    } cases[] = {
        {"edit", kItemPartCaptionEditIcon, "", 1},
        {"menu", kItemPartCaptionMenuIcon, "CaptionMenu", 0},
        {"duration", kItemPartCaptionDurationIcon, "CaptionDuration", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a state the click has to change: nothing selected and the player
        // at 5 seconds, inside C, so that its move to 2, the caption's start, can be seen.
        GetSelectionHandler()->ClearSelection();
        GetCommonInfo()->GetPlayer()->SetPosition(Seconds(5));
        Tesk::Testing::ResetLaunchers();
        opened.Clear();
        // The icons are found on the caption as it is drawn unselected.
        const auto at = PartPoint(*titles, caption, c.part);
        ASSERT_TRUE(at) << "no such icon on the caption";
        // PartPoint answers in model coordinates; the scroll offset makes them the row's.
        ClickRow(*titles, Point(at->x + GetCommonInfo()->scrollOffset(), at->y));
        EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(caption));
        EXPECT_EQ(GetCommonInfo()->GetPlayer()->GetCurrentPosition(), Seconds(2));
        EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), c.popup);
        // The edit icon sends one message that opens the caption. The other two icons send none
        // and open a popup of their own.
        EXPECT_EQ(opened.Count<Dravo::TitleTrackItemOpenedMessage>(), c.editorOpened);
    }
}

// The add-text place of a selected clip with nothing over it makes a caption
// of the clip's length (at most five seconds) over it, in one undo step; the
// row then shows it as the clip's own caption, whose icons work.
TEST_F(StoryrailRowMouse, TheAddTextPlaceMakesAnEditableCaptionOverTheClip) {
    ProjectBuilder b("V1: A[0,3) B[3,10)");
    auto& view = OpenView(b);
    auto* titles = view.GetTitleRow();
    const Captionsmith::CaptionRequests requests;
    qelcore::testing::MessageCatcher opened(Dravo::kStation_TitleActivation);
    const auto titleTrack = b.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(2);
    // Finds the title row's item over a clip: with caption set, an item that is itself a clip,
    // otherwise the stretch that holds the add-text place. The result is null if there is none. It
    // is looked up again after the caption is made, because the place and the caption are
    // different items.
    const auto placeOver = [&](const BE::Ref<BE::ITrackItem>& clip, bool caption) {
        std::shared_ptr<StoryrailTitleTrackItem> found;
        for (const auto& item : *GetCommonInfo()->GetTitleItems())
            if (item->GetClipTrackItem() == clip && item->PeekTrackItem() &&
                (item->PeekTrackItem()->GetType() == BE::kTrackItemType_Clip) == caption)
                found = item;
        return found;
    };
    // The caption starts with its clip and is cut at five seconds: A is 3 long, so its caption
    // ends at 3; B runs from 3 for 7 seconds, so its caption ends at 3 + 5 = 8.
    const struct {
        std::size_t cell;
        const char* clip;
        double end;  // of the caption, seconds
    } cases[] = {{0, "A", 3}, {1, "B", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // Taken before the cell is clicked, so the later check for one more step also shows that
        // selecting the clip adds none.
        const auto undo = UndoCount(b.Sequence());
        ClickRow(Video(), CellMiddle(c.cell));
        mHandler->Redraw();
        const auto spot = placeOver(b.Item(c.clip), false);
        ASSERT_TRUE(spot);
        ASSERT_TRUE(spot->IsEnabled()) << "the selected clip shows no add-text place";
        const Rect r = spot->GetRect();
        opened.Clear();
        ClickRow(*titles, Point(r.x + r.width / 2 + GetCommonInfo()->scrollOffset(), r.y + r.height / 3));
        // Runs the loop until nothing is left to do, since the caption is looked for in the
        // sequence right after.
        Loop::RunUntilIdle();
        const auto made = titleTrack->GetTrackItem(BE::kTrackItemType_Clip, b.Item(c.clip)->GetStart());
        ASSERT_TRUE(made) << "no caption made";
        EXPECT_EQ(made->GetStart(), b.Item(c.clip)->GetStart());
        EXPECT_EQ(made->GetEnd(), Seconds(c.end));
        EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
        EXPECT_EQ(UndoName(b.Sequence()), "Add Caption");
        EXPECT_EQ(opened.Count<Dravo::TitleTrackItemOpenedMessage>(), 1u) << "the titler was not asked to open it";
        mHandler->Redraw();
        const auto caption = placeOver(b.Item(c.clip), true);
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->GetTitleKind(), 1) << "the new caption is not the clip's own";
        EXPECT_TRUE(GetCommonInfo()->DeselectReadOnlyTitleItems()) << "the row shows the read-only band";
        EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(caption));
    }
    const float s = float(Tuvex::GetViewScaleFactor());
    // The scale goes into the name as a percentage, 1.5 giving scale150, so runs at different
    // scales keep their own pictures.
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(
        ::testing::TempDir() + "storyrail-new-captions-scale" + std::to_string(int(s * 100)) + ".png", mHandler));
    // Its duration icon opens the duration box.
    Tesk::Testing::ResetLaunchers();
    GetSelectionHandler()->ClearSelection();
    mHandler->Redraw();
    const auto at = PartPoint(*titles, placeOver(b.Item("B"), true), kItemPartCaptionDurationIcon);
    ASSERT_TRUE(at);
    ClickRow(*titles, Point(at->x + GetCommonInfo()->scrollOffset(), at->y));
    EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "CaptionDuration");
    // One undo takes a caption back.
    ASSERT_TRUE(Dravo::Undo());
    // B's caption was made last and starts at 3 seconds, so that is the one a single undo removes.
    EXPECT_FALSE(titleTrack->GetTrackItem(BE::kTrackItemType_Clip, Seconds(3)));
}

TEST_F(StoryrailRowMouse, MediaMenuPicksRecordTheToolOpened) {
    // A movie's type icon opens the media menu, a still's the pan menu.
    ProjectBuilder b;
    BE::MediaDescription still;
    still.name = u"S";
    still.content = BE::ContentType::kStill;
    still.hasAudio = false;
    b.SetMedia("S", still);
    b.Add("V1: A[0,2) B[2,4) S[4,6)");
    OpenView(b);
    auto& row = Video();
    mHandler->Redraw();
    const float s = float(Tuvex::GetViewScaleFactor());
    // The type icon's area at the cell's bottom right.
    const auto iconOf = [&](int cell) {
        // Measured from the cell's bottom right corner: at a scale of 1.0 a cell at (100, 20), 120
        // by 90, gives (210, 93).
        const Rect r = Cell(cell)->GetRect();
        return Point(r.x + r.width - ScaledSize(10, s), r.y + r.height - ScaledSize(17, s));
    };
    const Point icon = iconOf(0);
    // Cell 0 is a movie and cell 2 the still. The movie's icon offers more than one tool, so it
    // comes up twice with different picks.
    const struct {
        int cell;
        Tuvex::CommandID pick;
        const char* tool;
    } cases[] = {{0, WSP::kCmdMomentTrimming, "Tool Opened=Trimwise"},
                 {0, WSP::kCmdClipSpeed, "Tool Opened=Time Stretch"},
                 {2, kCmdRandomPanAndZoom, "Tool Opened=Auto Pan and Zoom"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        Glimmet::Testing::ClearRecords();
        Tuvex::Testing::PopupMenuScript::Push(c.pick);
        ClickRow(row, iconOf(c.cell));
        // A pick still waiting would mean that no menu opened, so a count of 0 also shows that the
        // click hit the icon.
        ASSERT_EQ(Tuvex::Testing::PopupMenuScript::Pending(), 0u);
        // The pan menu holds its one command; the media menu three.
        const auto menus = Tuvex::Testing::PopupMenuScript::GetRecords();
        ASSERT_FALSE(menus.empty());
        EXPECT_EQ(menus.back().itemCount, c.cell == 2 ? 1u : 3u);
        const auto values = Glimmet::Testing::GetValues("QuickViewOverhaul");
        EXPECT_NE(std::find(values.begin(), values.end(), std::string(c.tool)), values.end());
        EXPECT_GE(Posted(c.pick), 1u);
    }
    // A dismissed menu records nothing.
    Glimmet::Testing::ClearRecords();
    // Nothing was pushed for this click, so the script lets the menu go without a pick.
    ClickRow(row, icon);
    EXPECT_TRUE(Glimmet::Testing::GetValues("QuickViewOverhaul").empty());
}

TEST_F(StoryrailRowMouse, ARightPressOpensAGestureAndTheReleasesPickReachesTheView) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    OpenView(b);
    auto& row = Video();
    const Point p = CellMiddle(1);
    EventDriver::MouseDown(ScreenOf(row, p), Tuvex::MouseButton::kRight);
    const auto handler = GetMouseEventHandler();
    ASSERT_TRUE(handler->IsDragActive());
    // The record holds the press in model coordinates, so the scroll offset that CellMiddle added
    // is taken off again here.
    const StoryrailItemDragRecord expected{
        p.x - GetCommonInfo()->scrollOffset(), p.y, kRowVideo, kDragActionContextMenu, 1, 0};
    EXPECT_EQ(handler->GetDragRecord(), expected);
    // The selection is made by the press, before the release shows the menu.
    EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(Cell(1)));
    Tuvex::Testing::PopupMenuScript::Push(Tuvex::kCmdCopy);
    EventDriver::MouseUp(ScreenOf(row, p), Tuvex::MouseButton::kRight);
    EXPECT_FALSE(handler->IsDragActive());
    const auto records = Tuvex::Testing::PopupMenuScript::GetRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().picked, Tuvex::kCmdCopy);
    EXPECT_GE(Posted(Tuvex::kCmdCopy), 1u);
}

// A right press on one row let go on another finishes there: the row under
// the release shows the menu; let go off the storyboard's rows, the gesture
// ends without one.
TEST_F(StoryrailRowMouse, ARightClickBegunOnOneRowAndLetGoOnAnotherShowsThatRowsMenu) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA5: m[0,3)");
    auto& view = OpenView(b);
    auto& row = Video();
    auto* audio = view.GetAudioRow();
    const auto handler = GetMouseEventHandler();
    const Point over = ScreenOf(*audio, Point(audio->ClientRect().width / 2, audio->ClientRect().height / 2));
    EventDriver::MouseDown(ScreenOf(row, CellMiddle(1)), Tuvex::MouseButton::kRight);
    ASSERT_TRUE(handler->IsDragActive());
    EventDriver::MouseMove(over);
    Tuvex::Testing::PopupMenuScript::Push(Tuvex::kCmdCopy);
    EventDriver::MouseUp(over, Tuvex::MouseButton::kRight);
    EXPECT_FALSE(handler->IsDragActive());
    // One record, not two: the row where the press began must not show a menu of its own.
    ASSERT_EQ(Tuvex::Testing::PopupMenuScript::GetRecords().size(), 1u) << "the row under the release showed no menu";
    EXPECT_EQ(handler->GetMenuClickRecord().rowKind, kRowAudio);
    EXPECT_GE(Posted(Tuvex::kCmdCopy), 1u);

    Tuvex::Testing::PopupMenuScript::ClearRecords();
    EventDriver::MouseDown(ScreenOf(row, CellMiddle(0)), Tuvex::MouseButton::kRight);
    // Above and to the left of the storyboard, so no row lies under the release.
    const Point outside = ScreenOf(view, Point(-40, -40));
    EventDriver::MouseMove(outside);
    EventDriver::MouseUp(outside, Tuvex::MouseButton::kRight);
    EXPECT_FALSE(handler->IsDragActive());
    EXPECT_TRUE(Tuvex::Testing::PopupMenuScript::GetRecords().empty());
}

// A right press after a left click is a right click, whatever the pointer
// does before the release (a real mouse moves a pixel or two during a
// click): it drags nothing, it leaves the clip the left click picked alone
// and it shows its menu.
TEST_F(StoryrailRowMouse, ARightClickAfterALeftClickShowsItsMenuAndDragsNothing) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) D[6,8)\nA5: m[0,3)");
    auto& view = OpenView(b);
    auto& row = Video();
    auto* audio = view.GetAudioRow();
    const Point audioMiddle(audio->ClientRect().width / 2, audio->ClientRect().height / 2);
    const auto handler = GetMouseEventHandler();
    // Both are taken once, before the table, and compared after each case, so an edit or an undo
    // step made by one of them would show.
    const auto undo = UndoCount(b.Sequence());
    const std::string before = Describe(b.Sequence());
    const struct {
        const char* what;
        std::size_t cell;  // pressed with the right button
        int moveBy;        // pixels moved with the button held
        bool releaseOnAudioRow;
        RowKind menuRow;
    } cases[] = {
        {"the same clip, held still", 1, 0, false, kRowVideo},
        {"the same clip, moved a pixel", 1, 1, false, kRowVideo},
        {"another clip, held still", 3, 0, false, kRowVideo},
        {"another clip, moved a pixel", 3, 1, false, kRowVideo},
        {"another clip, let go on the audio row", 3, 1, true, kRowAudio},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The left click picks B and leaves its press point behind.
        const Point left = CellMiddle(1);
        ClickRow(row, left);
        ASSERT_TRUE(GetSelectionHandler()->IsTrackItemSelected(Cell(1)));
        // Cleared after the left click, so that the counts below belong to the right button.
        Tuvex::Testing::PopupMenuScript::ClearRecords();
        Tuvex::Testing::DragScript::ClearRecords();
        // Far enough from the left press that a pixel's move crosses the drag threshold from it.
        const Point press(CellMiddle(c.cell).x + 3 * Tuvex::kDragThreshold, CellMiddle(c.cell).y);
        EventDriver::MouseDown(ScreenOf(row, press), Tuvex::MouseButton::kRight);
        Point release = ScreenOf(row, Point(press.x + c.moveBy, press.y));
        // The move carries the right button's modifier, as that button is still held. In the cases
        // held still no move is sent.
        if (c.moveBy != 0) EventDriver::MouseMove(release, Tuvex::kKeyModRightButton);
        if (c.releaseOnAudioRow) {
            // The release point is replaced, so in this case the pointer moves one pixel in the
            // video row first and then goes on to the audio row.
            release = ScreenOf(*audio, audioMiddle);
            EventDriver::MouseMove(release, Tuvex::kKeyModRightButton);
        }
        EventDriver::MouseUp(release, Tuvex::MouseButton::kRight);
        Loop::RunUntilIdle();
        EXPECT_TRUE(Tuvex::Testing::DragScript::GetRecords().empty())
            << "the right button dragged the left click's clip";
        EXPECT_FALSE(handler->IsDragActive());
        EXPECT_EQ(Tuvex::Testing::PopupMenuScript::GetRecords().size(), 1u) << "no menu";
        EXPECT_EQ(handler->GetMenuClickRecord().rowKind, c.menuRow);
        // The right press's own pick: its clip alone, the player at its start.
        EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(Cell(c.cell)));
        // In the first two cases B is itself the cell pressed and stays selected, so this check is
        // for the others.
        if (c.cell != 1) {
            EXPECT_FALSE(GetSelectionHandler()->IsTrackItemSelected(Cell(1)));
        }
        // B starts at 2 seconds and D at 6, so for D the press has to move the player away from
        // where the left click put it.
        EXPECT_EQ(GetCommonInfo()->GetPlayer()->GetCurrentPosition(), Cell(c.cell)->PeekTrackItem()->GetStart());
        EXPECT_EQ(Describe(b.Sequence()), before);
        EXPECT_EQ(UndoCount(b.Sequence()), undo);
        mClock.AdvanceMilliseconds(1000);  // not-an-id: no double-click with the next press
    }
}

TEST_F(StoryrailRowMouse, InTrimwiseModeASectionIsHoveredAsOneAndItsMenuSelectsIt) {
    ProjectBuilder b("V1: A[0,4) B[4,6)");
    Dravo::Trimwise::SectionMap sections;
    sections[1] = Dravo::Trimwise::TrimmableSection::Create(Seconds(1), Seconds(2), u"Blurry", u"out of focus");
    Dravo::Trimwise::Testing::SetSections(b.Item("A"), sections);
    OpenView(b);
    auto& row = Video();
    EnterTrimwiseMode();
    ASSERT_TRUE(IsTrimwiseModeOn());
    const auto model = GetCommonInfo();
    // The x of 1.5 seconds, which lies inside the section set above, brought from model to row
    // coordinates.
    const Point p(model->TimeToPixel(Seconds(1.5), false) + model->scrollOffset(), CellMiddle(0).y);
    // Two moves, because the first over a cell settles the hover item and the next one names the
    // part.
    EventDriver::MouseMove(ScreenOf(row, p));
    EventDriver::MouseMove(ScreenOf(row, Point(p.x + 1, p.y)));
    EXPECT_EQ(row.GetHoverPart(), kItemPartTrimwiseSection);
    Tuvex::Testing::PopupMenuScript::Push(kCmdTrimwiseModeStatus);
    // The log may hold earlier calls, so the count is taken before the click and one more is
    // expected after it.
    const auto before = Dravo::Testing::GetCalls("Trimwise::SelectSection").size();
    EventDriver::Click(ScreenOf(row, p), Tuvex::MouseButton::kRight);
    const auto records = Tuvex::Testing::PopupMenuScript::GetRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().itemCount, 4u);  // the Trimwise menu
    EXPECT_EQ(records.back().picked, kCmdTrimwiseModeStatus);
    EXPECT_EQ(Dravo::Testing::GetCalls("Trimwise::SelectSection").size(), before + 1);
}

TEST_F(StoryrailRowMouse, AClickOnAnEmptyCaptionSpotAddsACaptionOfTheClipsDurationAtMostFiveSeconds) {
    ProjectBuilder b;
    BE::MediaDescription title;
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    b.SetMedia("T", title);
    b.SetMedia("U", title);
    // D's place is the part over D of the title track's empty stretch from
    // C's start on.
    b.Add("V1: A[0,7) B[7,9) C[9,11) D[11,12) E[12,14)\nV3: T[7,9) U[12,14)");
    auto& view = OpenView(b);
    auto* titles = view.GetTitleRow();
    const auto items = GetCommonInfo()->GetTitleItems();
    qelcore::testing::MessageCatcher captions(Dravo::kStation_TitleActivation);
    // The duration is the clip's own up to five seconds: A lasts 7 and gives 5, C gives 2 and D
    // gives 1. C and D share one empty stretch of V3, from 9 to 12, so a length taken from the
    // stretch would wrongly give 3.
    const struct {
        const char* clip;
        BE::TickTime duration;
    } cases[] = {{"A", Seconds(5)}, {"C", Seconds(2)}, {"D", Seconds(1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        std::shared_ptr<StoryrailTitleTrackItem> spot;
        // The item has to belong to the clip and be of the empty type; matching on the clip alone
        // would accept a caption too.
        for (const auto& item : *items)
            if (item->GetClipTrackItem() == b.Item(c.clip) && item->PeekTrackItem() &&
                item->PeekTrackItem()->GetType() == BE::kTrackItemType_Empty)
                spot = item;
        ASSERT_TRUE(spot);
        // A spot takes clicks while its clip is selected.
        for (const auto& cell : *GetCommonInfo()->GetVideoItems())
            if (cell->PeekTrackItem() == b.Item(c.clip)) GetSelectionHandler()->SelectTrackItem(cell, 0);
        // Brings the spots' enabled state up to date with the selection just made, as the test
        // does not redraw in between.
        GetCommonInfo()->UpdateTitleItemsEnabled();
        const Rect r = spot->GetRect();
        ClickRow(*titles, Point(r.x + r.width / 2 + GetCommonInfo()->scrollOffset(), r.y + r.height / 2));
        // The catcher is not cleared between cases, so the count only has to be one or more, and
        // the last message is the one compared.
        ASSERT_GE(captions.Count<Dravo::AddCaptionInStoryrailWithDuration>(), 1u);
        EXPECT_EQ(captions.Last<Dravo::AddCaptionInStoryrailWithDuration>()->GetDuration(), c.duration);
        EXPECT_TRUE(spot->IsEnabled());
        EXPECT_EQ(GetCommonInfo()->GetPlayer()->GetCurrentPosition(), b.Item(c.clip)->GetStart());
    }
}

TEST_F(StoryrailRowMouse, TheDoubleClickOpensByGuidedStep) {
    ProjectBuilder b;
    b.Trimwise("M", "S");
    b.Add("V1: A[0,2) M[2,6) B[6,8) {A|M 1 0.5}");
    OpenView(b);
    auto& row = Video();
    mHandler->Redraw();
    const auto clip = BE::Ref<BE::IClipTrackItem> { b.Item("M") } -> GetChildClip()->GetClip();
    ASSERT_TRUE(clip->GetTimeRemapping());
    // With step 0 the number of keyframes picks the command: two post moment trimming, three post
    // time remapping. The guided cases keep two keyframes, which would post moment trimming, so
    // the absence of both commands is due to the step. They come last because a guided edit, once
    // started, is not stopped within the loop.
    const struct {
        const char* what;
        std::uint32_t step;  // 0: no guided edit (those come first)
        std::size_t keyframes;
        Tuvex::CommandID posted;
    } cases[] = {
        {"two keyframes", 0, 2, WSP::kCmdMomentTrimming},
        {"three keyframes", 0, 3, WSP::kCmdTimeRemapping},
        {"transition step", Steps::AddTransition::kDragDropTransition, 2, 0},
        {"score step", Steps::AddScore::kAdjustIntensity, 2, 0},
        {"title step", Steps::AddTitle::kApplyTitleStyle, 2, 0},
        {"another step", Steps::GettingStarted::kHighlightCTI, 2, 0},
    };
    const Rect m = Cell(1)->GetRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.step) {
            GE::Testing::RunGuidedEditAt(*mManager, c.step, GE::kCmdGEGettingStarted);
            // The overlay's active views and its info window over the storyboard
            // would keep the clicks from the row.
            Tuvex::ActiveView::ClearActiveViews();
            for (auto* window : Tuvex::Testing::Desktop::Get().GetTopLevelWindows())
                if (window != mHandler && window != &mMain) window->Hide();
        }
        // Makes keys one second apart from 0 on: two give 0 and 1, three add 2.
        std::vector<BE::TickTime> keys;
        for (std::size_t i = 0; i < c.keyframes; ++i) keys.push_back(Seconds(double(i)));
        clip->GetTimeRemapping()->SetKeyframes(keys);
        Tuvex::Testing::ClearPostedCommands();
        Tesk::Testing::ResetLaunchers();
        EventDriver::DoubleClick(ScreenOf(row, Point(m.x + m.width / 2, m.y + m.height / 3)));
        mClock.AdvanceMilliseconds(1000);
        // A posted value of 0 stands for neither command, so both counts are then expected to be
        // 0.
        EXPECT_EQ(Posted(WSP::kCmdMomentTrimming), c.posted == WSP::kCmdMomentTrimming ? 1u : 0u);
        EXPECT_EQ(Posted(WSP::kCmdTimeRemapping), c.posted == WSP::kCmdTimeRemapping ? 1u : 0u);
        const auto transitions = GetCommonInfo()->GetTransitionItems(0);
        // Of the two junctions A|M alone has a transition, so this double-click goes to one place.
        // It is repeated in each case, guided or not.
        for (const auto& t : *transitions)
            if (!t->HasNoTransition()) {
                const Rect r = t->GetBounds();
                EventDriver::DoubleClick(ScreenOf(row, Point(r.x + r.width / 2, r.y + r.height / 2)));
                mClock.AdvanceMilliseconds(1000);
            }
        // An applied transition opens at every step (its first click opens it too).
        EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "Transitions");
    }
}

TEST_F(StoryrailRowMouse, AHundredThousandKeyframesOpenTimeRemappingOnce) {
    ProjectBuilder b;
    b.Trimwise("M", "S");
    b.Add("V1: M[0,6)");
    OpenView(b);
    std::vector<BE::TickTime> keys;
    // Keys every 1000 ticks, from 0 up to 99,999,000. The count is far beyond three, and the
    // choice must stay what it is for three: time remapping, posted once.
    for (int i = 0; i < 100000; ++i) keys.push_back(BE::TickTime(std::int64_t(i) * 1000));
    BE::Ref<BE::IClipTrackItem> { b.Item("M") } -> GetChildClip()->GetClip()->GetTimeRemapping()->SetKeyframes(keys);
    EventDriver::DoubleClick(ScreenOf(Video(), CellMiddle(0)));
    EXPECT_EQ(Posted(WSP::kCmdTimeRemapping), 1u);
    EXPECT_EQ(Posted(WSP::kCmdMomentTrimming), 0u);
}

TEST_F(StoryrailRowMouse, ADoubleClickOnARemixWithTwoClipsSelectedAsksForOne) {
    ProjectBuilder b("V1: A[0,4)\nA5: m[0,3) n[3,4)");
    CTL::Remix::Testing::SetRemixItem(b.Master("m"), true);
    auto& view = OpenView(b);
    auto* audio = view.GetAudioRow();
    const auto items = GetCommonInfo()->GetAudioItems();
    ASSERT_EQ(items->size(), 2u);
    // The first call replaces the selection and the second adds to it with Control, so both sounds
    // are selected when the remix is double-clicked.
    GetSelectionHandler()->SelectTrackItem((*items)[0], 0);
    GetSelectionHandler()->SelectTrackItem((*items)[1], Tuvex::kKeyModControl);
    // The answer waits before the double-click, because the message box is opened from within it.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kOK);
    const Rect r = (*items)[0]->GetRect();
    EventDriver::DoubleClick(ScreenOf(*audio, Point(r.x + r.width / 2, r.y + r.height / 2)));
    const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, u"Remix");
    CTL::Remix::Testing::SetRemixItem(b.Master("m"), false);
}

TEST_F(StoryrailRowMouse, HoverArmsTheTipOnTheSecondMoveAndNamesThePart) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA5: m[0,3)");
    auto& view = OpenView(b);
    auto& row = Video();
    mHandler->Redraw();
    // The first move over a cell sets the hover item and leaves the part at none; a second one, a
    // pixel on, names the part.
    EventDriver::MouseMove(ScreenOf(row, CellMiddle(0)));
    EXPECT_EQ(row.GetHoverItem(), Cell(0));
    EXPECT_EQ(row.GetHoverPart(), kItemPartNone);
    EventDriver::MouseMove(ScreenOf(row, Point(CellMiddle(0).x + 1, CellMiddle(0).y)));
    EXPECT_EQ(row.GetHoverPart(), kItemPartItem);
    // A|B is the one junction here and has no transition, so the first item is the placeholder.
    const auto placeholder = GetCommonInfo()->GetTransitionItems(0)->front();
    const Rect t = placeholder->GetBounds();
    EventDriver::MouseMove(ScreenOf(row, Point(t.x + t.width / 2, t.y + t.height / 2)));
    EXPECT_EQ(row.GetHoverPart(), kItemPartTransitionPlaceholder);
    Rect box = row.GetGuidingBoxScreenRect();
    EventDriver::MouseMove(Point(box.x + 3, box.y + 3));
    EXPECT_EQ(row.GetHoverPart(), kItemPartGuidingBox);
    auto* audio = view.GetAudioRow();
    box = audio->GetGuidingBoxScreenRect();
    EventDriver::MouseMove(Point(box.x + 3, box.y + box.height / 2));
    EXPECT_EQ(audio->GetHoverPart(), kItemPartAudioGuidingBox);
    // While a drag hovers the storyboard moves change nothing.
    GetCommonInfo()->SetDragOverActive(true);
    EventDriver::MouseMove(ScreenOf(row, CellMiddle(1)));
    // The check is that B did not become the hover item: the move is ignored, whatever was hovered
    // before.
    EXPECT_NE(row.GetHoverItem(), Cell(1));
    GetCommonInfo()->SetDragOverActive(false);
}

TEST_F(StoryrailRowMouse, AnItemDragStartsBeyondFivePixelsAndCarriesTheSelection) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    OpenView(b);
    auto& row = Video();
    // Without a modifier the video row's gesture is recorded as the modified item drag, and with
    // Shift as the plain one.
    const struct {
        const char* what;
        Tuvex::KeyModifiers mods;
        std::int32_t action;
    } cases[] = {{"plain", Tuvex::kKeyModNone, kDragActionItemModified},
                 {"shift", Tuvex::kKeyModShift, kDragActionItem}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tuvex::Testing::DragScript::ClearRecords();
        const Point p = CellMiddle(1);
        EventDriver::MouseDown(ScreenOf(row, p), Tuvex::MouseButton::kLeft, c.mods);
        // Five pixels from the press is still no drag; the sixth, sent below, starts it.
        EventDriver::MouseMove(ScreenOf(row, Point(p.x + 5, p.y)), c.mods | 0x100);
        EXPECT_FALSE(row.IsItemDragStarted());
        EXPECT_TRUE(Tuvex::Testing::DragScript::GetRecords().empty());
        // Pushed before the move that starts the drag, as the whole drag runs inside that move.
        // The script goes over C and cancels, so the clips stay where they are and the second case
        // starts from the same row.
        Tuvex::Testing::DragScript::Push(Tuvex::Testing::DragScript().MoveTo(ScreenOf(row, CellMiddle(2))).Cancel());
        EventDriver::MouseMove(ScreenOf(row, Point(p.x + 6, p.y)), c.mods | 0x100);
        const auto records = Tuvex::Testing::DragScript::GetRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(records[0].sameProcess);
        ASSERT_EQ(records[0].types.size(), 1u);
        EXPECT_EQ(records[0].types[0], std::string(Tuvex::kDataTypeName_TrackItemSelection));
        // The record of the last gesture outlives the gesture: it still holds the action when no
        // drag is active any more.
        EXPECT_EQ(GetMouseEventHandler()->GetLastGestureRecord().dragAction, c.action);
        EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
        // The drag took the pointer: the row's press is over, and the release
        // that follows is no click (the current time stays).
        EXPECT_FALSE(row.IsMouseCaptured());
        EXPECT_FALSE(row.IsItemDragStarted());
        const auto before = GetCommonInfo()->ViewState().GetCurrentTime();
        EventDriver::MouseUp(ScreenOf(row, Point(p.x + 6, p.y)), Tuvex::MouseButton::kLeft, c.mods);
        EXPECT_EQ(GetCommonInfo()->ViewState().GetCurrentTime(), before);
        // A plain move away from the press point starts no second drag.
        EventDriver::MouseMove(ScreenOf(row, Point(p.x + 40, p.y)));
        EXPECT_EQ(Tuvex::Testing::DragScript::GetRecords().size(), 1u);
        mClock.AdvanceMilliseconds(1000);
    }
}

TEST_F(StoryrailRowMouse, AnAudioItemDragIsOfThisTrackOnlyAndEndsWithItsDrag) {
    ProjectBuilder b("V1: A[0,4)\nA5: m[0,3) n[3,4)");
    auto& view = OpenView(b);
    auto* audio = view.GetAudioRow();
    const Rect r = (*GetCommonInfo()->GetAudioItems())[0]->GetRect();
    const Point p(r.x + r.width / 2, r.y + r.height / 2);
    EventDriver::MouseDown(ScreenOf(*audio, p));
    Tuvex::Testing::DragScript::Push(Tuvex::Testing::DragScript().Cancel());
    EventDriver::MouseMove(ScreenOf(*audio, Point(p.x + 6, p.y)), Tuvex::kKeyModLeftButton);
    EventDriver::MouseUp(ScreenOf(*audio, Point(p.x + 6, p.y)));
    // On the audio row a drag without modifiers is the plain item action, unlike the video row's,
    // which is the modified one.
    EXPECT_EQ(GetMouseEventHandler()->GetLastGestureRecord().dragAction, kDragActionItem);
    EXPECT_EQ(GetMouseEventHandler()->GetLastGestureRecord().rowKind, kRowAudio);
    // The script cancelled the drag, yet the handler must not be left in the cancelled state once
    // the gesture has ended.
    EXPECT_FALSE(GetMouseEventHandler()->IsCancelled());
    EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
}

TEST_F(StoryrailRowMouse, AtTheTitleStepsOnlyTitlesOpen) {
    ProjectBuilder b;
    BE::MediaDescription title;
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    b.SetMedia("T", title);
    b.Add("V1: A[0,2) B[2,4)\nV3: T[0,2)");
    auto& view = OpenView(b);
    GE::Testing::RunGuidedEditAt(*mManager, Steps::AddTitle::kApplyTitleStyle, GE::kCmdGEGettingStarted);
    // The guided edit lays its own views and windows over the storyboard; with them out of the way
    // the clicks reach the rows.
    Tuvex::ActiveView::ClearActiveViews();
    for (auto* window : Tuvex::Testing::Desktop::Get().GetTopLevelWindows())
        if (window != mHandler && window != &mMain) window->Hide();
    qelcore::testing::MessageCatcher opened(Dravo::kStation_TitleActivation);
    const auto titles = GetCommonInfo()->GetTitleItems();
    ASSERT_FALSE(titles->empty());
    const auto& caption = titles->front();
    // Enabled by hand, so that the caption takes the double-click without its clip being selected
    // first.
    caption->SetEnabled(true);
    const Rect t = caption->GetRect();
    EventDriver::DoubleClick(ScreenOf(*view.GetTitleRow(), Point(t.x + t.width / 2, t.y + t.height / 2)));
    mClock.AdvanceMilliseconds(1000);  // not-an-id: milliseconds
    EXPECT_EQ(opened.Count<Dravo::TitleTrackItemOpenedMessage>(), 1u);
    Tuvex::Testing::ClearPostedCommands();
    // A double-click on B must change nothing: the count of opened titles stays at 1 from the
    // caption, and no command is posted.
    EventDriver::DoubleClick(ScreenOf(Video(), CellMiddle(1)));
    EXPECT_EQ(opened.Count<Dravo::TitleTrackItemOpenedMessage>(), 1u);
    EXPECT_TRUE(Tuvex::Testing::GetPostedCommands().empty());
}

// A press that takes no hold of the pointer (on an icon, on empty row space)
// and is let go off the row ends there, as a button's does: the selection
// stays, nothing opens, the players go on.
TEST_F(StoryrailRowMouse, APressLetGoOffTheRowLeavesTheSelectionAndOpensNothing) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = OpenView(b);
    mHandler->Redraw();
    auto& row = Video();
    // A is selected first, so the checks can tell whether the press elsewhere changed the
    // selection.
    ClickRow(row, CellMiddle(0));
    ASSERT_TRUE(GetSelectionHandler()->IsTrackItemSelected(Cell(0)));
    const auto menu = PartPoint(row, Cell(1), kItemPartFadeMenuIcon);
    ASSERT_TRUE(menu) << "no menu triangle in the cell";
    const Rect last = Cell(1)->GetRect();
    const struct {
        const char* what;
        Point at;
    } cases[] = {
        {"another clip's menu triangle", *menu},
        {"empty row space", Point(std::min(last.x + last.width + 40, row.ClientRect().width - 2), CellMiddle(0).y)},
    };
    // Sixty pixels below the view, off the rows. The press took no capture, so the release there
    // is not the row's to act on.
    const Point off = ScreenOf(view, Point(view.ClientRect().width / 2, view.ClientRect().height + 60));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<StoryrailGenericTrackItem> under;
        // Guards the table: the point must be over B or over nothing, since a press on another
        // clip would test something else.
        ASSERT_FALSE(GetCommonInfo()->HitTestItem(c.at, kRowVideo, under) && under && under != Cell(1));
        Tesk::Testing::ResetLaunchers();
        // The count of stops runs on from case to case, so it is compared before and after;
        // unchanged means the players were left alone.
        const std::size_t stops = Tuvex::PlayerControl::GetStopAllCount();
        EventDriver::MouseMove(ScreenOf(row, c.at));
        EventDriver::MouseDown(ScreenOf(row, c.at));
        EXPECT_FALSE(row.IsMouseCaptured());
        EventDriver::MouseMove(off, 0x100);
        EventDriver::MouseUp(off);
        mClock.AdvanceMilliseconds(1000);  // not-an-id: milliseconds
        EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(Cell(0)));
        EXPECT_FALSE(GetSelectionHandler()->IsTrackItemSelected(Cell(1)));
        EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "");
        EXPECT_EQ(Tuvex::PlayerControl::GetStopAllCount(), stops);
        EXPECT_FALSE(GetCommonInfo()->IsPointerOverEmptySpace());
    }
}

TEST_F(StoryrailRowMouse, LeavingTheRowEndsAScrub) {
    // A press on a gap scrubs without capturing the mouse, so the pointer can leave.
    ProjectBuilder b("V1: A[0,2) B[4,6)");
    OpenView(b);
    auto& row = Video();
    // A[0,2) and B[4,6) leave 2 to 4 open, and cell 1 is that gap.
    ASSERT_EQ(Cell(1)->PeekTrackItem()->GetType(), BE::kTrackItemType_Empty);
    // The press below scrubs because the player counts as playing; the state is put back at the
    // end.
    GetCommonInfo()->SetPlayerPlaying(true);
    EventDriver::MouseMove(ScreenOf(row, CellMiddle(1)));
    EventDriver::MouseDown(ScreenOf(row, CellMiddle(1)));
    ASSERT_TRUE(row.IsScrubbing());
    EXPECT_FALSE(row.IsMouseCaptured());
    EventDriver::MouseMove(ScreenOf(row, Point(CellMiddle(1).x, row.ClientRect().height + 40)), 0x100);
    // The scrub has to end as the pointer leaves, while the button is still down; the release is
    // sent afterwards.
    EXPECT_FALSE(row.IsScrubbing());
    EventDriver::MouseUp(ScreenOf(row, Point(CellMiddle(1).x, row.ClientRect().height + 40)));
    GetCommonInfo()->SetPlayerPlaying(false);
}

TEST_F(StoryrailRowMouse, ScrubbingWhilePlayingMovesTheTimeAndScrollsTowardsTheEdge) {
    ProjectBuilder b(Clips(12));
    OpenView(b);
    auto& row = Video();
    const auto model = GetCommonInfo();
    // The model asks this target for scrolling, and it scrolls nothing, so the cells stay under
    // the same points. The later move back to C's middle can therefore expect the same time as the
    // first one.
    auto scroll = std::make_shared<RecordingAutoScroll>();
    model->SetAutoScrollTarget(scroll);
    model->SetPlayerPlaying(true);
    const Point p = CellMiddle(1);
    EventDriver::MouseDown(ScreenOf(row, p));
    ASSERT_TRUE(row.IsScrubbing());
    EventDriver::MouseMove(ScreenOf(row, CellMiddle(2)), 0x100);
    // The time under the pointer, on the frame of it the player stands on
    // (the storyboard's times are aligned to the sound's finer units).
    qelmediatypes::TickTime expected;
    // Taking off the scroll offset gives the model's x, which the model turns into an item and
    // then a time. The time is aligned to the video frame rate, because that is where both the
    // model's time and the player are expected to stand.
    model->PixelToTime(expected, model->FindVideoItemAtX(CellMiddle(2).x - model->scrollOffset()));
    expected = expected.AlignToFrame(b.Sequence()->GetVideoFrameRate());
    EXPECT_EQ(model->ViewState().GetCurrentTime(), expected);
    EXPECT_EQ(model->GetPlayer()->GetCurrentPosition(), expected);
    const Rect client = row.ClientRect();
    // Two pixels from the right edge is near enough to ask for scrolling; the same distance from
    // the left edge asks for the other way.
    EventDriver::MouseMove(ScreenOf(row, Point(client.width - 2, p.y)), 0x100);
    ASSERT_FALSE(scroll->starts.empty());
    EXPECT_FALSE(scroll->starts.back());  // rightward
    EventDriver::MouseMove(ScreenOf(row, Point(2, p.y)), 0x100);
    EXPECT_TRUE(scroll->starts.back());  // leftward
    // The release selects the clip under the pointer and ends the scrub; it
    // is no click: the players go on and the time stays where the scrub left
    // it, not at the clip's start.
    EventDriver::MouseMove(ScreenOf(row, CellMiddle(2)), 0x100);
    ASSERT_EQ(model->ViewState().GetCurrentTime(), expected);
    // If the scrubbed time were the clip's start, the check after the release could not tell the
    // end of a scrub from a click, which moves the time there.
    ASSERT_NE(expected, Cell(2)->PeekTrackItem()->GetStart());
    const std::size_t stops = Tuvex::PlayerControl::GetStopAllCount();
    EventDriver::MouseUp(ScreenOf(row, CellMiddle(2)));
    EXPECT_FALSE(row.IsScrubbing());
    EXPECT_TRUE(GetSelectionHandler()->IsTrackItemSelected(Cell(2)));
    EXPECT_EQ(model->ViewState().GetCurrentTime(), expected);
    EXPECT_EQ(Tuvex::PlayerControl::GetStopAllCount(), stops);
    // The model is left not playing and without the recording target, so neither outlasts the
    // test.
    model->SetPlayerPlaying(false);
    model->SetAutoScrollTarget({});
}

}  // namespace
}  // namespace StoryrailBay::Testing
