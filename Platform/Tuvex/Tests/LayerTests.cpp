/*
 * Checks how window-layer nodes hosted in a framework window draw, take input and map coordinates.
 * The fixture puts a green node over a view that fills a black window, so a pixel's colour or the
 * view's call log tells which of the two was reached. Input enters through the event driver in
 * screen coordinates and goes to the node under the pointer, to the view beside it, or to a
 * capture while one is active.
 */
#include <gtest/gtest.h>

#include "TestViews.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Scale.h"
#include "qelui/ui/NodeManager.h"
#include "qelui/utility/ModKeys.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::RecordingView;
using tuvex_test::TestWindow;

namespace {

// A window-layer node that paints itself green through a DC on its drawing
// object and records the pointer events it gets.
class GreenNode : public qelui::ui::UI_SubWindowView {
public:
    // Action and position of each event, in order of arrival. The position is in the node's own
    // coordinates.
    std::vector<std::pair<int, qelui::ui::PointF>> events;
    bool UI_HandleMouseEvent(qelui::ui::MouseEvent& e, qelui::ui::UI_Node*) override {
        events.emplace_back(e.GetAction(), e.GetPosition());
        return true;
    }
    void UI_Draw(qelui::pennik::Pennik& pennik) override {
        DC dc(pennik, GetScaleFactor());
        dc.FillRect(Rect(0, 0, 1000, 1000), Color(0, 255, 0));  // clipped to the node
    }
};

// Plays both capture roles in one object: it receives the pointer events and is told when the
// capture ends.
struct Capture : qelui::ui::InputCapture, qelui::ui::PointerCapture {
    std::vector<qelui::ui::PointF> seen;
    bool ended = false;
    bool UI_HandlePointerEvent(qelui::ui::MouseEvent& e) override {
        seen.push_back(e.GetPosition());
        return true;
    }
    void UI_EndCapture(bool) override { ended = true; }
};

// The window stands at 50, 40 on the screen and the node at 20, 10 inside it. The tests work out
// their screen points from these two offsets.
class Layer : public ::testing::Test {
protected:
    void SetUp() override {
        // Driver state such as pressed buttons or keys must not carry over from an earlier test.
        EventDriver::Reset();
        window.CreateTopLevel("Host", Rect(50, 40, 200, 100));
        window.SetBackgroundColorID(kColor_Black);
        window.Show();
        view.Create(&window, Rect(0, 0, 200, 100));
        view.Show();
        node = qelui::MakeRef<GreenNode>();
        // The rectangle is left, top, width, height, so the node covers x from 20 to 49 and y from
        // 10 to 29.
        node->UI_SetLocalRectF(qelui::ui::RectF(20, 10, 30, 20));
        window.GetHostNode()->ChildPushBack(node);
    }
    void TearDown() override {
        // Ends a capture that a failed test may have left active, as it would go on taking the
        // events of later tests.
        qelui::ui::UI_NodeManager::Get().EndInputCapture(false);
        window.GetHostNode()->ChildRequestRemove(node.Get());
    }
    TestWindow window;
    RecordingView view;
    qelui::RefPtr<GreenNode> node;
};

TEST_F(Layer, HostedNodesDrawAboveTheViewsClippedToTheirRectangle) {
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    const float s = GetScaleFactor();
    // Turns a point in window units into the pixel at the middle of that unit. At a scale of 2, x
    // = 25 gives pixel 51. Sampling the middle keeps clear of the edges between units.
    auto at = [&](int x, int y) { return shot.At(int((x + 0.5f) * s), int((y + 0.5f) * s)); };
    EXPECT_EQ(at(25, 15), Color(0, 255, 0));
    // 49, 29 is the last point inside the node and 50, 30 the first one past its corner. The node
    // fills 1000 x 1000, so black there proves the clipping.
    EXPECT_EQ(at(49, 29), Color(0, 255, 0));
    EXPECT_EQ(at(50, 30), Color(0, 0, 0));
    EXPECT_EQ(at(19, 15), Color(0, 0, 0));
}

TEST_F(Layer, PressOverANodeGoesToTheNodeInItsCoordinates) {
    // Screen point 75, 55 is 25, 15 in the window and 5, 5 in the node.
    EventDriver::Click({50 + 25, 40 + 15});
    // A click is two events, the press and the release.
    ASSERT_EQ(node->events.size(), 2u);
    EXPECT_EQ(node->events[0].first, qelui::ui::PointerEvent::kAction_Down);
    EXPECT_EQ(node->events[0].second, qelui::ui::PointF(5, 5));
    EXPECT_TRUE(view.calls.empty());
    EventDriver::Click({50 + 100, 40 + 50});  // beside the node: the view
    EXPECT_FALSE(view.calls.empty());
}

TEST_F(Layer, LayerCaptureTakesEventsAnywhereInScreenCoordinates) {
    auto capture = qelui::MakeRef<Capture>();
    qelui::ui::UI_NodeManager::Get().BeginInputCapture(capture);
    EventDriver::MouseMove({400, 300}, kKeyModShift);  // outside every window
    EventDriver::MouseMove({60, 50});
    ASSERT_EQ(capture->seen.size(), 2u);
    EXPECT_EQ(capture->seen[0], qelui::ui::PointF(400, 300));
    // The second move, to 60, 50, lies over the view, yet the view hears nothing while the capture
    // is active.
    EXPECT_TRUE(view.calls.empty());
    qelui::ui::UI_NodeManager::Get().EndInputCapture(true);
    EXPECT_TRUE(capture->ended);
}

TEST_F(Layer, ModifierKeysReachTheLayer) {
    // One key press has to show in two places: the layer's modifier state and the driver's own.
    EventDriver::KeyDown(VK::kShift);
    EXPECT_EQ(qelui::utility::GetCurrentModKeys(), qelui::ui::kModKey_Shift);
    EXPECT_TRUE(EventDriver::GetCurrentModifiers() & kKeyModShift);
    EventDriver::KeyUp(VK::kShift);
    EXPECT_EQ(qelui::utility::GetCurrentModKeys(), 0);
}

TEST_F(Layer, NodeCoordinatesMapToTheScreenThroughTheWindow) {
    // The node's origin on the screen is the window's position plus the node's offset: 50 + 20 and
    // 40 + 10.
    EXPECT_EQ(node->UI_LocalToGlobal({0, 0}), qelui::ui::PointF(70, 50));
    // An invalid node repaints its window's area.
    Desktop::Get().UpdateAll();
    // Everything was painted just before, so the invalid window found next can only come from this
    // call.
    node->UI_Invalidate();
    EXPECT_TRUE(Desktop::Get().HasInvalidWindows());
}

}  // namespace
