/*
 * Checks that a view and its node stay in step: a change to parent, bounds, visibility or order
 * made on one side has to show on the other. The fixture puts two sibling views in a window and a
 * third inside the first; tests change one side, read the other, and send clicks to see which view
 * gets them. Further tests paint a plain node among views and hold a node past its window's life.
 * Clicks are in screen coordinates and bounds in the parent's, hence the window's origin of 100
 * added throughout.
 */
#include <gtest/gtest.h>

#include "TestViews.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Scale.h"
#include "qelui/ui/Node.h"

#include <cstdlib>
#include <string>

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::RecordingView;
using tuvex_test::TestWindow;

namespace {

// The window is declared before the views, so the views are destructed first, while their parent
// still exists.
class NodeTree : public ::testing::Test {
protected:
    void SetUp() override {
        EventDriver::Reset();
        window.CreateTopLevel("Main", Rect(100, 100, 300, 200));
        window.Show();
        a.Create(&window, Rect(0, 0, 100, 100));
        b.Create(&window, Rect(150, 0, 100, 100));
        view.Create(&a, Rect(10, 10, 50, 50));
        for (ViewBase* v : {static_cast<ViewBase*>(&a), static_cast<ViewBase*>(&b), static_cast<ViewBase*>(&view)})
            v->Show();
    }
    TestWindow window;
    RecordingView a, b, view;
};

TEST_F(NodeTree, ViewChangesShowInTheNode) {
    // This reference is kept through Destroy and a second Create below, and still maps the view's
    // new place, so the node belongs to the view object and not to one creation of it.
    const auto node = view.GetQELNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->UI_GetParentContainer(), a.GetQELNode().Get());
    EXPECT_EQ(node->UI_GetLocalRectF(), qelui::ui::RectF(10, 10, 50, 50));
    EXPECT_TRUE(node->UI_IsShown());
    view.SetBounds(Rect(20, 5, 30, 40));
    EXPECT_EQ(node->UI_GetLocalRectF(), qelui::ui::RectF(20, 5, 30, 40));
    view.Hide();
    EXPECT_FALSE(node->UI_IsShown());
    view.Reparent(&b);
    EXPECT_EQ(node->UI_GetParentContainer(), b.GetQELNode().Get());
    EXPECT_EQ(a.GetQELNode()->ChildCount(), 0u);
    view.Destroy();
    EXPECT_EQ(node->UI_GetParentContainer(), nullptr);
    // Screen mapping goes through the views' nodes to the window.
    view.Create(&b, Rect(1, 2, 10, 10));
    EXPECT_EQ(node->UI_LocalToGlobal({0, 0}), qelui::ui::PointF(100 + 150 + 1, 100 + 2));
}

TEST_F(NodeTree, ASubViewsNodeHidesAndMovesIt) {
    const auto node = view.GetQELNode();
    node->UI_Hide(true);
    EXPECT_FALSE(view.IsShown());
    // Window point (20, 20) lies inside both the view and its parent, so hiding the view leaves
    // the parent to take the press.
    EventDriver::Click({100 + 20, 100 + 20});
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(a.calls.empty());  // the press fell through to the parent
    node->UI_Show();
    node->UI_SetLocalRectF(qelui::ui::RectF(40, 40, 20.4f, 20.6f));
    // Fractional sizes round to the nearest pixel: 20.4 becomes 20 and 20.6 becomes 21.
    EXPECT_EQ(view.GetBounds(), Rect(40, 40, 20, 21));
    EventDriver::Click({100 + 45, 100 + 45});
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls[0].point, Point(5, 5));
}

TEST_F(NodeTree, AdoptingTheNodeMovesTheViewAndItsChain) {
    // Lets b take command 9, so posting it to the view succeeds only if the command travels up to
    // the new parent.
    b.owned = {9};
    b.GetQELNode()->ChildPushBack(view.GetQELNode());
    EXPECT_EQ(view.GetParent(), &b);
    EXPECT_EQ(b.GetChildren().back(), &view);
    EXPECT_TRUE(a.GetChildren().empty());
    EXPECT_TRUE(view.PostCommand(Command(9)));
    // Removed from its container, the view leaves the tree.
    b.GetQELNode()->ChildRequestRemove(view.GetQELNode().Get());
    EXPECT_EQ(view.GetParent(), nullptr);
}

TEST_F(NodeTree, ZOrderIsTheNodeOrder) {
    a.BringToFront();
    const auto root = window.GetQELNode();
    ASSERT_EQ(root->ChildCount(), 2u);
    // The last child is the front one. a was created before b, so it had to move to get here.
    EXPECT_EQ(root->ChildAt(1), a.GetQELNode().Get());
    a.SendToBack();
    EXPECT_EQ(root->ChildAt(0), a.GetQELNode().Get());
}

// A plain window-layer node between two views draws in z-order with them.
class BlueNode : public qelui::ui::UI_SubWindowView {
public:
    void UI_Draw(qelui::pennik::Pennik& pennik) override {
        // Fills far more than the node's 150 by 100 area; the red and black pixels checked below
        // stay right only if painting is clipped to the node.
        DC dc(pennik, GetScaleFactor());
        dc.FillRect(Rect(0, 0, 1000, 1000), Color(0, 0, 255));
    }
};

TEST_F(NodeTree, PlainNodesPaintInZOrderWithViews) {
    window.SetBackgroundColorID(kColor_Black);
    a.fill = Color(255, 0, 0);
    b.fill = Color(0, 255, 0);
    auto blue = qelui::MakeRef<BlueNode>();
    blue->UI_SetLocalRectF(qelui::ui::RectF(50, 50, 150, 100));
    window.GetQELNode()->ChildPushBack(blue);
    b.BringToFront();  // above the blue node; a stays below it
    b.SetBounds(Rect(150, 0, 100, 100));
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    const float s = GetScaleFactor();
    // Takes a point in window units to the middle of its pixel at the current scale, which keeps
    // samples off the edges.
    auto at = [&](int x, int y) { return shot.At(int((x + 0.5f) * s), int((y + 0.5f) * s)); };
    EXPECT_EQ(at(20, 20), Color(255, 0, 0));    // a alone
    EXPECT_EQ(at(70, 70), Color(0, 0, 255));    // blue over a
    EXPECT_EQ(at(170, 70), Color(0, 255, 0));   // b over blue
    EXPECT_EQ(at(120, 120), Color(0, 0, 255));  // blue alone
    // Outside both views and the blue node, so the window's background shows.
    EXPECT_EQ(at(280, 180), Color(0, 0, 0));
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/node_tree.png");
    window.GetQELNode()->ChildRequestRemove(blue.Get());
}

TEST(NodeLifetime, ANodeHeldLongerThanItsViewIsInert) {
    qelui::RefPtr<qelui::ui::UI_Container> node;
    {
        TestWindow window;
        window.CreateTopLevel("W", Rect(0, 0, 50, 50));
        node = window.GetQELNode();
    }
    node->UI_Hide();
    node->UI_SetLocalRectF(qelui::ui::RectF(1, 1, 2, 2));
    node->UI_Invalidate();
    // The rectangle set above would have mapped this to (1, 1) had it taken effect.
    EXPECT_EQ(node->UI_LocalToGlobal({0, 0}), qelui::ui::PointF(0, 0));
}

}  // namespace
