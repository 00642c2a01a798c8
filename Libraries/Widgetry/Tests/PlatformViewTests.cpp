// The platform view host with injected events: clicks, capture, right clicks,
// registration, destruction mid-press and painting.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Src/PlatformViewImpl.h"
#include "ControlFixture.h"
#include "Pell/PlatformWindowManager.h"
#include "Tuvex/Commander.h"
#include "Tuvex/DC.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Geometry.h"
#include "Widgetry/PlatformView.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelui/pennik/Pennik.h"
#include "qelui/ui/Events.h"

namespace {

using Tuvex::Point;
using Tuvex::Testing::EventDriver;
namespace msg = qelcore::messaging;

// Overridden hooks append text to a list in arrival order, so a test can compare a whole sequence
// of events in one expectation. The public fields captureOnPress, onPress, dragEffect and
// takeSource change what a hook does or answers while a test runs.
class RecordingView : public Tuvex::PlatformView {
public:
    using PlatformView::PlatformView;
    std::vector<std::string> calls;
    int paints = 0;
    bool captureOnPress = false;
    std::function<void()> onPress;
    // Forwards to the inherited call so that a test can deactivate the view from outside the
    // class.
    void Deactivate() { DeactivateView(); }

protected:
    // The colour filled here is the one the snapshot test looks for on screen, so the two must
    // change together. The counter lets the clip test tell a skipped paint from a paint that is
    // merely clipped away.
    void PaintSelf(Tuvex::DC& dc) override {
        ++paints;
        dc.FillRect(ClientRect(), Tuvex::Color(200, 40, 40));
    }
    void DidShow() override { calls.push_back("DidShow"); }
    void DidHide() override { calls.push_back("DidHide"); }
    void DidMoveToNewParentWindow() override { calls.push_back("DidMove"); }
    // The entry is logged before capture and callback, so "LeftDown" is in the list even when
    // onPress destroys the view.
    bool LeftButtonDownSelf(const Point&, Tuvex::KeyModifiers) override {
        calls.push_back("LeftDown");
        if (captureOnPress) CaptureMouse();
        // Runs last because the callback may destroy the view from inside its own press handler;
        // after it the function touches no member.
        if (onPress) onPress();
        return true;
    }
    bool LeftButtonUpSelf(const Point& p, Tuvex::KeyModifiers) override {
        // The point is relative to the view and is not limited to its area: a release 30 to the
        // right of the 120 wide view is logged as x = 150.
        calls.push_back("LeftUp " + std::to_string(p.x) + "," + std::to_string(p.y));
        return true;
    }
    bool LeftButtonDoubleClickSelf(const Point&, Tuvex::KeyModifiers) override {
        calls.push_back("LeftDouble");
        return true;
    }
    bool RightButtonDownSelf(const Point&, Tuvex::KeyModifiers) override {
        calls.push_back("RightDown");
        return true;
    }
    bool MouseMoveSelf(const Point& p, Tuvex::KeyModifiers) override {
        calls.push_back("Move " + std::to_string(p.x) + "," + std::to_string(p.y));
        // Asks twice within one move and notes whether both answers share the same send data. The
        // validity check comes first so that two empty sources do not count as a match.
        if (takeSource) {
            const Tuvex::DataSource first = GetDataSource(), second = GetDataSource();
            sourcesShared.push_back(first.IsValid() && first.GetSendData() == second.GetSendData());
        }
        return true;
    }

public:
    // Wheel, drag and focus hooks, kept apart from the button calls above.
    std::vector<std::string> routed;
    // The answer to both drag enter and drag over. 0 refuses the drag; another value is handed on
    // to DropSelf, where it appears in the "Drop" entry.
    std::int32_t dragEffect = 0;
    bool takeSource = false;
    // One entry for each move received while takeSource is set, true when both sources of that
    // move were valid and shared.
    std::vector<bool> sourcesShared;

protected:
    bool MouseWheelSelf(const Point&, Tuvex::KeyModifiers, int delta) override {
        routed.push_back("Wheel " + std::to_string(delta));
        return true;
    }
    std::int32_t DragEnterSelf(const Tuvex::DataObject&, Tuvex::KeyModifiers, const Point&) override {
        routed.push_back("DragEnter");
        return dragEffect;
    }
    std::int32_t DragOverSelf(const Tuvex::DataObject&, Tuvex::KeyModifiers, const Point&) override {
        routed.push_back("DragOver");
        return dragEffect;
    }
    void DragLeaveSelf() override { routed.push_back("DragLeave"); }
    bool DropSelf(const Tuvex::DataObject&, std::int32_t effect, const Point&) override {
        routed.push_back("Drop " + std::to_string(effect));
        return true;
    }
    void SetFocusSelf() override { routed.push_back("Focus"); }
    // Logs first and then calls the base, so that the override adds a record without replacing
    // what the base does on duty changes. NowOffDuty follows the same pattern.
    void NowOnDuty() override {
        routed.push_back("OnDuty");
        PlatformView::NowOnDuty();
    }
    void NowOffDuty() override {
        routed.push_back("OffDuty");
        PlatformView::NowOffDuty();
    }
    void KillFocusSelf() override { routed.push_back("Unfocus"); }
};

// Gives each test one 120 by 60 view at (40, 30) in the fixture's window, plus a count of the
// mouse-down messages posted for subviews. Test points are written relative to the view and turned
// into screen points by At.
class PlatformViewTest : public WidgetryTest::ControlFixture {
protected:
    static constexpr int kX = 40, kY = 30, kW = 120, kH = 60;
    void SetUp() override {
        ControlFixture::SetUp();
        // Has to come before Create, because creating the view in a window registers it with this
        // manager.
        Pell::PlatformWindowManager::Reset();
        msg::AddListener(Tuvex::kStation_SubViewMouseDown, &listener);
        view = std::make_unique<RecordingView>(&window);
        view->Create(&window, Tuvex::Rect(kX, kY, kW, kH));
        // Moves the entries logged during creation aside and leaves the list empty, so the tests
        // compare only the events they cause themselves. The saved entries have a test of their
        // own.
        callsOnCreate = std::exchange(view->calls, {});
    }
    void TearDown() override {
        // The view goes first, while the listener is still registered and the base fixture has not
        // yet torn down the window that is its parent.
        view.reset();
        msg::RemoveListener(Tuvex::kStation_SubViewMouseDown, &listener);
        ControlFixture::TearDown();
    }
    // Adds the view's origin before converting to the screen: At(10, 10) is Screen(50, 40).
    static Point At(int x, int y) { return Screen(kX + x, kY + y); }

    int clicks = 0;
    // Is<> gives a bool, so a message of another type adds 0 to the count.
    msg::ScopedListener listener{[this](const msg::Message& m) { clicks += m.Is<Tuvex::SubViewMouseDownMessage>(); }};
    std::unique_ptr<RecordingView> view;
    std::vector<std::string> callsOnCreate;
};

// A press holds the mouse for the release alone: the release is delivered from outside the view,
// but moves out there are not, because the press handler did not call CaptureMouse.
TEST_F(PlatformViewTest, ASingleClickCapturesUntilTheRelease) {
    EXPECT_TRUE(Pell::PlatformWindowManager::IsRegistered(view->GetPlatformViewPtr()));
    EventDriver::MouseDown(At(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(view->IsLeftMouseDown());
    // Outside the view without CaptureMouse: no move reaches it.
    EventDriver::MouseMove(At(kW + 20, 10));
    // Back inside while the button is still held, so this move arrives. It shows that the earlier
    // one was dropped for its position and not because the press had ended.
    EventDriver::MouseMove(At(20, 12));
    // x is 120 + 30 = 150, past the right edge, and it is reported unclamped.
    EventDriver::MouseUp(At(kW + 30, 15));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LeftDown", "Move 20,12", "LeftUp 150,15"}));
    EXPECT_FALSE(view->IsLeftMouseDown());
    // Both points are kept in view coordinates after the release, and the release does not
    // overwrite the press point.
    EXPECT_EQ(view->MouseUpPoint(), Point(kW + 30, 15));
    EXPECT_EQ(view->MouseDownPoint(), Point(10, 10));
}

// The same path as a plain press, but with CaptureMouse called in the handler the move at 120 + 20
// = 140 is delivered although it lies outside the view.
TEST_F(PlatformViewTest, CaptureMouseReportsMovesOutside) {
    view->captureOnPress = true;
    EventDriver::MouseDown(At(10, 10));
    EventDriver::MouseMove(At(kW + 20, 10));
    EventDriver::MouseUp(At(kW + 20, 10));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LeftDown", "Move 140,10", "LeftUp 140,10"}));
}

TEST_F(PlatformViewTest, ADoubleClickNeitherCapturesNorAnnounces) {
    // The last argument is the click count; 2 makes this press a double click.
    EventDriver::MouseDown(At(10, 10), Tuvex::MouseButton::kLeft, Tuvex::kKeyModNone, 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(view->IsLeftMouseDown());
    // No press is held after a double click, so this release adds no "LeftUp" entry.
    EventDriver::MouseUp(At(10, 10));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LeftDouble"}));
}

TEST_F(PlatformViewTest, UnwantedRightClicksAreSwallowedUntilDeactivated) {
    view->WantsRightClickEvents(false);
    EventDriver::Click(At(10, 10), Tuvex::MouseButton::kRight);
    // Swallowed means that neither side hears of it: the owner gets no "RightDown" and the
    // listener gets no message.
    EXPECT_TRUE(view->calls.empty());
    EXPECT_EQ(clicks, 0);
    view->Deactivate();
    EventDriver::Reset();
    // WantsRightClickEvents is still off here. The deactivation alone lets the click through to
    // the owner and to the listener.
    EventDriver::Click(At(10, 10), Tuvex::MouseButton::kRight);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"RightDown"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PlatformViewTest, AViewUnderABareNodeIsNotRegistered) {
    RecordingView bare(nullptr);
    // The parent is passed as a bare node, so the view gets a platform pointer but no parent view,
    // and it stays out of the window manager's registry.
    bare.Create(window.GetQELNode().Get(), Tuvex::Rect(200, 10, 50, 50));
    EXPECT_NE(bare.GetPlatformViewPtr(), nullptr);
    EXPECT_FALSE(Pell::PlatformWindowManager::IsRegistered(bare.GetPlatformViewPtr()));
    EXPECT_EQ(bare.GetParent(), nullptr);
    // A second Create makes no second node.
    const auto node = bare.GetQELNode();
    bare.Create(&window, Tuvex::Rect(0, 0, 5, 5));
    EXPECT_EQ(bare.GetQELNode().Get(), node.Get());
    // The second Create does take effect on the parent, even though the node is kept.
    EXPECT_EQ(bare.GetParent(), &window);
}

TEST_F(PlatformViewTest, DestroyingItMidPressIsClean) {
    // Read before the press, because the registry is asked about this pointer after Destroy has
    // run.
    const void* handle = view->GetPlatformViewPtr();
    view->onPress = [this] { view->Destroy(); };
    EventDriver::MouseDown(At(10, 10));
    EXPECT_FALSE(Pell::PlatformWindowManager::IsRegistered(const_cast<void*>(handle)));
    // The rest of the gesture is still sent after the view was destroyed in its press handler. The
    // list must stay at the single "LeftDown" entry.
    EventDriver::MouseMove(At(12, 10));
    EventDriver::MouseUp(At(12, 10));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LeftDown"}));
    // Deleted mid-press without Destroy.
    auto other = std::make_unique<RecordingView>(&window);
    // Takes the same rectangle as the fixture's destroyed view, so the press at At(10, 10) now
    // lands on this one.
    other->Create(&window, Tuvex::Rect(kX, kY, kW, kH));
    EventDriver::Reset();
    EventDriver::MouseDown(At(10, 10));
    other.reset();
    // No expectation follows these two events. They are sent so that any use of the deleted view
    // would show up as a crash or in a memory checker.
    EventDriver::MouseMove(At(14, 10));
    EventDriver::MouseUp(At(14, 10));
}

TEST_F(PlatformViewTest, PaintSelfReachesTheWindow) {
    Settle();
    const auto shot = Snapshot("platform_view.png");
    // The first point lies 5 inside the view's top left corner and carries the paint colour. The
    // second lies 5 to the left of the view and must show the window's white, which proves that
    // the fill stays within the view.
    EXPECT_EQ(PixelAt(shot, kX + 5, kY + 5), Tuvex::Color(200, 40, 40));
    EXPECT_EQ(PixelAt(shot, kX - 5, kY + 5), Tuvex::Color(255, 255, 255));
}

// Reaches the node behind a view so that tests can call its window-layer functions directly. The
// cast result is dereferenced at once, so the view must have been created, not yet destroyed, and
// have a PlatformViewImpl as its node.
Tuvex::PlatformViewImpl& ImplOf(const Tuvex::PlatformView& view) {
    return *dynamic_cast<Tuvex::PlatformViewImpl*>(view.GetQELNode().Get());
}

// The owner paints only where the drawing object can show it: a clip that
// misses the view, or no pixels at all, paints nothing.
TEST_F(PlatformViewTest, PaintSelfRunsOnlyWhenTheViewIsVisibleToTheSurface) {
    std::vector<std::uint32_t> pixels(std::size_t(kW) * kH);
    struct Case {
        const char* name;
        qelui::ui::RectF clip;
        bool withPixels;
        int paints;
    };
    // The clip beside the view starts at x = 120, exactly the right edge, so it touches the view
    // without overlapping it. The row without pixels has a clip over the whole view, so only the
    // missing surface can explain its 0.
    const Case cases[] = {
        {"clip inside", {10, 10, 20, 20}, true, 1},
        {"clip beside the view", {float(kW), 0, 30, float(kH)}, true, 0},
        {"empty clip", {5, 5, 0, 0}, true, 0},
        {"no pixels", {0, 0, float(kW), float(kH)}, false, 0},
    };
    for (const Case& c : cases) {
        // A fresh drawing object for each case, so that the pixel buffer of one row is not carried
        // over into the row that must have none.
        qelui::pennik::Pennik pennik;
        if (c.withPixels) {
            pennik.pixels = pixels.data();
            pennik.pixelWidth = kW;
            pennik.pixelHeight = kH;
        }
        pennik.clip = c.clip;
        // The view is shared by the cases and may have painted before, so the count starts at 0
        // for each draw.
        view->paints = 0;
        ImplOf(*view).UI_Draw(pennik);
        EXPECT_EQ(view->paints, c.paints) << c.name;
    }
}

TEST_F(PlatformViewTest, PlacingItInAWindowTellsTheOwner) {
    // Creation in a window gives the move note alone, with no "DidShow" entry beside it.
    EXPECT_EQ(callsOnCreate, (std::vector<std::string>{"DidMove"}));
}

TEST_F(PlatformViewTest, TheWindowLayersNotesReachTheOwner) {
    auto& impl = ImplOf(*view);
    // The notes are given straight to the node, without showing or moving the window, so each call
    // must yield exactly one entry.
    impl.DidShow();
    impl.DidHide();
    impl.DidMoveToNewParentWindow();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"DidShow", "DidHide", "DidMove"}));
}

// A view straight in the window clips the window's OS controls by its part
// on screen (in screen coordinates); a view inside another view clips nothing.
TEST_F(PlatformViewTest, OnlyAViewInTheWindowClipsOSControlsByItsVisiblePart) {
    using ClipEntry = qelui::ui::UI_SubWindowView::ClipEntry;
    std::vector<ClipEntry> clips;
    ImplOf(*view).UI_GetOSControlClipRects(clips);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].owner, nullptr);
    // The view lies wholly inside the window, so its entry is the full 120 by 60 with the origin
    // converted to the screen.
    EXPECT_EQ(Tuvex::QELConversionUtilities::QELRectFToRect(clips[0].rect), Tuvex::Rect(At(0, 0).x, At(0, 0).y, kW, kH));

    RecordingView overhanging(&window);
    // It sticks out on two sides: 420 - 380 leaves 40 of the width and 140 - 100 leaves 40 of the
    // height, so a 40 by 40 entry is expected.
    overhanging.Create(&window, Tuvex::Rect(380, 100, 120, 60));  // the window is 420 x 140
    // Emptied before each query, so that the size check counts the entries of that query alone.
    clips.clear();
    ImplOf(overhanging).UI_GetOSControlClipRects(clips);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(Tuvex::QELConversionUtilities::QELRectFToRect(clips[0].rect),
              Tuvex::Rect(Screen(380, 100).x, Screen(380, 100).y, 40, 40));

    RecordingView nested(view.get());
    nested.Create(view.get(), Tuvex::Rect(5, 5, 20, 20));
    clips.clear();
    ImplOf(nested).UI_GetOSControlClipRects(clips);
    EXPECT_TRUE(clips.empty());
    // The same view gave one entry above, so the empty list can only come from the switch.
    view->SetOSControlClipping(false);
    clips.clear();
    ImplOf(*view).UI_GetOSControlClipRects(clips);
    EXPECT_TRUE(clips.empty());
}

// A wheel turn goes to the owner with its delta; a turn of nothing is not
// handled and reaches no one.
TEST_F(PlatformViewTest, TheWheelReachesTheOwnerOnlyWithADelta) {
    EXPECT_TRUE(EventDriver::MouseWheel(At(10, 10), -120));
    EXPECT_EQ(view->routed, (std::vector<std::string>{"Wheel -120"}));
    view->routed.clear();
    auto& impl = ImplOf(*view);
    // Built by hand with zeros for its numeric arguments and given directly to the node, to
    // present a wheel event that carries no turn.
    qelui::ui::MouseEvent still(qelui::ui::PointerEvent::kAction_Wheel, qelui::ui::PointF{10, 10}, {}, 0, 0, 0);
    EXPECT_FALSE(impl.UI_HandleMouseEvent(still, &impl));
    EXPECT_TRUE(view->routed.empty());
}

// Drags reach the owner only while it wants them; a drop asks the owner's
// effect first and is the owner's only when that is not 0.
TEST_F(PlatformViewTest, DragsReachTheOwnerOnlyWhileWantedAndADropNeedsAnEffect) {
    auto& impl = ImplOf(*view);
    const qelui::ui::PointF p{10, 10};
    // The owner has not asked for drags yet: enter answers 0, the drop is refused and the leave
    // adds no entry.
    EXPECT_EQ(impl.UI_DragEnter(nullptr, p), 0);
    EXPECT_FALSE(impl.UI_Drop(nullptr, p));
    impl.UI_DragLeave();
    EXPECT_TRUE(view->routed.empty());

    view->WantsDragAndDropEvents(true);
    view->dragEffect = 0;
    EXPECT_EQ(impl.UI_DragEnter(nullptr, p), 0);
    // The drop calls DragOverSelf first, which logs "DragOver"; its answer of 0 ends the drop
    // before DropSelf is reached.
    EXPECT_FALSE(impl.UI_Drop(nullptr, p));
    view->dragEffect = 2;
    EXPECT_EQ(impl.UI_DragOver(nullptr, p), 2);
    impl.UI_DragLeave();
    // Needs no new enter or over call: the drop asks for the effect itself, gets 2 and passes it
    // on, which gives "DragOver" and then "Drop 2".
    EXPECT_TRUE(impl.UI_Drop(nullptr, p));
    // In order: the enter, the refused drop's question, the explicit over, the leave, and the
    // accepted drop's question with its "Drop 2".
    EXPECT_EQ(view->routed,
              (std::vector<std::string>{"DragEnter", "DragOver", "DragOver", "DragLeave", "DragOver", "Drop 2"}));
}

// The data source exists only inside a move, one per move however often it
// is asked for; outside it the contract is reported and the source is empty.
TEST_F(PlatformViewTest, TheDataSourceBelongsToTheMoveAtHand) {
    // Collects contract reports while it is in scope, so the deliberate misuse on the next line
    // can be checked.
    qelcore::testing::ContractRecorder recorder;
    EXPECT_FALSE(view->GetDataSource().IsValid());
    ASSERT_EQ(recorder.Reports().size(), 1u);
    // The condition is compared as source text, so renaming the variable in the checking code
    // breaks this expectation.
    EXPECT_EQ(recorder.Reports()[0].condition, "mOSEvent != NULL");

    view->takeSource = true;
    EventDriver::MouseMove(At(10, 10));
    EventDriver::MouseMove(At(11, 10));
    EXPECT_EQ(view->sourcesShared, (std::vector<bool>{true, true}));
    // Once the move is over the node holds no send data, so nothing is left for a later event to
    // pick up.
    EXPECT_EQ(ImplOf(*view).sendData, nullptr);
}

// Taking the keyboard focus puts the view on duty as the command target and
// tells it; the view that loses the focus hears that too.
TEST_F(PlatformViewTest, TheFocusMakesTheViewTheCommandTarget) {
    RecordingView other(&window);
    other.Create(&window, Tuvex::Rect(200, 10, 50, 50));
    view->SetFocus();
    // The order matters: the view goes on duty before it is told of the focus.
    EXPECT_EQ(view->routed, (std::vector<std::string>{"OnDuty", "Focus"}));
    other.SetFocus();
    // Losing the focus adds "Unfocus" only; no "OffDuty" entry is expected here.
    EXPECT_EQ(view->routed, (std::vector<std::string>{"OnDuty", "Focus", "Unfocus"}));
    EXPECT_EQ(other.routed, (std::vector<std::string>{"OnDuty", "Focus"}));
}

}  // namespace
