/*
 * Tests the node tree: mouse dispatch and bubbling, coordinate mapping, invalidation, input
 * capture, drawing order, reference counts and keyboard focus. Probe nodes write what reaches them
 * into one shared log, and the tests compare its lines, so both content and order count. The
 * fixture nests inner in outer in a root placed at (1000, 500) on the screen. The node manager is
 * shared by all tests, so each one has to leave it without a capture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qelui/ui/NodeManager.h"
#include "qelui/utility/ModKeys.h"

using namespace qelui;
using namespace qelui::ui;

namespace {

struct Log {
    std::vector<std::string> lines;
};

// Records its calls with positions cut to whole numbers. The handles flag is what the mouse
// handler returns, and so decides whether an event goes on bubbling to the parent.
class Probe : public UI_SubView {
public:
    Probe(std::string name, Log& log, bool handles = true) : mName(std::move(name)), mLog(log), mHandles(handles) {}
    bool UI_HandleMouseEvent(MouseEvent& e, UI_Node* target) override {
        mLog.lines.push_back(mName + " " + std::to_string(int(e.GetPosition().x)) + "," +
                             std::to_string(int(e.GetPosition().y)) + (target == this ? "" : " (bubbled)"));
        return mHandles;
    }
    void UI_Draw(pennik::Pennik& p) override {
        mLog.lines.push_back("draw " + mName + " at " + std::to_string(int(p.origin.x)) + "," + std::to_string(int(p.origin.y)));
        // Called after logging, so a parent's line comes before those of its children.
        UI_DrawChildren(p);
    }
    void UI_KeyboardFocusChanged() override { mLog.lines.push_back(mName + (UI_HasKeyboardFocus() ? " focus" : " blur")); }
    void UI_SizeChanged() override { mLog.lines.push_back(mName + " size"); }

private:
    std::string mName;
    Log& mLog;
    bool mHandles;
};

struct Tree : ::testing::Test {
    // Declared before the nodes so that it is destroyed after them: the probes keep a reference to
    // it.
    Log log;
    RefPtr<UI_Container> root = MakeRef<UI_Container>();
    RefPtr<Probe> outer = MakeRef<Probe>("outer", log, false);
    RefPtr<Probe> inner = MakeRef<Probe>("inner", log);
    std::vector<RectF> invalid;

    void SetUp() override {
        root->UI_SetLocalRectF(RectF(0, 0, 200, 100));
        // The host supplies the root's screen position and receives the invalidated rects.
        root->SetHost({[] { return PointF(1000, 500); }, [this](const RectF& r) { invalid.push_back(r); }, nullptr});
        outer->UI_SetLocalRectF(RectF(10, 10, 100, 80));
        inner->UI_SetLocalRectF(RectF(5, 5, 20, 20));
        root->ChildPushBack(outer);
        outer->ChildPushBack(inner);
        // Drops what building the tree logged, so each test starts with an empty log.
        log.lines.clear();
    }
    // A capture left behind by a failed test would otherwise swallow the events of the next one.
    void TearDown() override { UI_NodeManager::Get().EndInputCapture(false); }
};

TEST_F(Tree, EventsGoToTheDeepestNodeAndBubbleUntilHandled) {
    // Positions arrive relative to the node: 17 - 10 - 5 = 2 and 18 - 10 - 5 = 3. Since inner
    // handles the event, outer logs nothing.
    EXPECT_TRUE(UI_NodeManager::Get().DispatchMouseEvent(*root, MouseEvent(PointerEvent::kAction_Down, {17, 18}, 0, 1, 1)));
    EXPECT_EQ(log.lines, std::vector<std::string>{"inner 2,3"});
    log.lines.clear();
    // Outside inner: outer gets it but does not handle it; nobody else does.
    EXPECT_FALSE(UI_NodeManager::Get().DispatchMouseEvent(*root, MouseEvent(PointerEvent::kAction_Down, {60, 60}, 0, 1, 1)));
    EXPECT_EQ(log.lines, std::vector<std::string>{"outer 50,50"});
    inner->UI_Hide();
    log.lines.clear();
    // With inner hidden the same point falls to outer, as its direct target: 17 - 10 = 7 and 18 -
    // 10 = 8.
    UI_NodeManager::Get().DispatchMouseEvent(*root, MouseEvent(PointerEvent::kAction_Down, {17, 18}, 0, 1, 1));
    EXPECT_EQ(log.lines, std::vector<std::string>{"outer 7,8"});
}

TEST_F(Tree, CoordinatesMapThroughTheHostToTheScreen) {
    // Sums the offsets up the tree: 1000 + 10 + 5 + 1 = 1016 and 500 + 10 + 5 + 2 = 517.
    EXPECT_EQ(inner->UI_LocalToGlobal({1, 2}), PointF(1016, 517));
    EXPECT_EQ(inner->UI_GlobalToLocal({1016, 517}), PointF(1, 2));
    // The matrix shift adds to the place given by the rect: 1000 + 10 + 100 + 5 = 1115, with y
    // unchanged at 515.
    outer->UI_SetSelfToParentMatrix({1, 1, 100, 0});
    EXPECT_EQ(inner->UI_LocalToGlobal({0, 0}), PointF(1115, 515));
    EXPECT_EQ(inner->UI_GlobalToLocal({1115, 515}), PointF(0, 0));
}

TEST_F(Tree, InvalidationReachesTheHostInRootCoordinates) {
    // Forgets rects reported while the tree was built, so the count below covers one call only.
    invalid.clear();
    inner->UI_Invalidate(RectF(1, 1, 2, 2));
    ASSERT_EQ(invalid.size(), 1u);
    // Moved by the offsets of inner and outer, 1 + 5 + 10 = 16, but not by the screen position of
    // the root.
    EXPECT_EQ(invalid[0], RectF(16, 16, 2, 2));
    inner->UI_SetLocalRectF(RectF(5, 5, 30, 30));
    EXPECT_EQ(log.lines.back(), "inner size");
}

// Ends its own capture from inside the handler on the Up event, so "end" is logged after that
// event's line.
struct Capture : InputCapture, PointerCapture {
    Log& log;
    explicit Capture(Log& l) : log(l) {}
    bool UI_HandlePointerEvent(MouseEvent& e) override {
        log.lines.push_back("capture " + std::to_string(int(e.GetPosition().x)));
        if (e.IsAction(PointerEvent::kAction_Up)) UI_NodeManager::Get().EndInputCapture(true);
        return true;
    }
    void UI_EndCapture(bool commit) override { log.lines.push_back(commit ? "end" : "cancel"); }
};

TEST_F(Tree, CaptureTakesEveryPointerEventUntilItEnds) {
    UI_NodeManager::Get().BeginInputCapture(MakeRef<Capture>(log));
    // The point lies outside both probes, yet the capture gets it, in screen coordinates: 1000 +
    // 150 = 1150.
    UI_NodeManager::Get().DispatchMouseEvent(*root, MouseEvent(PointerEvent::kAction_Move, {150, 5}, 0, 0, 0));
    UI_NodeManager::Get().DispatchMouseEvent(*root, MouseEvent(PointerEvent::kAction_Up, {150, 5}, 0, 1, 1));
    EXPECT_FALSE(UI_NodeManager::Get().HasInputCapture());
    // Once the capture is over, events find their node by position again.
    UI_NodeManager::Get().DispatchMouseEvent(*root, MouseEvent(PointerEvent::kAction_Down, {17, 18}, 0, 1, 1));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"capture 1150", "capture 1150", "end", "inner 2,3"}));
}

TEST_F(Tree, DrawingVisitsShownChildrenAtTheirPlace) {
    std::vector<std::uint32_t> pixels(200 * 100);
    pennik::Pennik p{pixels.data(), 200, 100, 1.0f, {0, 0}, RectF(0, 0, 200, 100)};
    root->UI_Draw(p);
    // The origin moves with each level, 10 for outer and 10 + 5 for inner, and the parent is drawn
    // first.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"draw outer at 10,10", "draw inner at 15,15"}));
}

TEST_F(Tree, RemovingAChildDropsTheContainersReference) {
    // Compared relative to this value, because the fixture's own pointer holds a reference as
    // well.
    const int before = inner->RefCount();
    outer->ChildRequestRemove(inner.Get());
    EXPECT_EQ(inner->RefCount(), before - 1);
    EXPECT_EQ(inner->UI_GetParentContainer(), nullptr);
    EXPECT_EQ(outer->ChildCount(), 0u);
    outer->ChildRequestRemove(inner.Get());  // twice is harmless
}

TEST_F(Tree, KeyboardFocusMovesAndIsForgottenWithItsNode) {
    inner->UI_GainKeyboardFocus(3);
    EXPECT_TRUE(inner->UI_HasKeyboardFocus());
    EXPECT_TRUE(outer->UI_HasKeyboardFocusInTree());
    outer->UI_GainKeyboardFocus(3);
    // The old node hears of its loss before the new one hears of its gain.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"inner focus", "inner blur", "outer focus"}));
    outer->ChildRequestRemove(inner.Get());
    {
        // This node is in no tree, and its last reference goes at the end of the block while it
        // has the focus. The manager must then forget it, or it would keep a pointer to a deleted
        // object.
        auto temporary = MakeRef<Probe>("temp", log);
        temporary->UI_GainKeyboardFocus(3);
    }
    EXPECT_EQ(UI_NodeManager::Get().GetKeyboardFocus(), nullptr);
}

TEST(ModKeys, CurrentModifiersAreWhatInputReported) {
    qelui::utility::SetCurrentModKeys(kModKey_Shift | kModKey_Control);
    EXPECT_EQ(qelui::utility::GetCurrentModKeys(), kModKey_Shift | kModKey_Control);
    // The modifiers are global state, so they are reset for whatever test runs next.
    qelui::utility::SetCurrentModKeys(0);
    const KeyboardEvent k(KeyboardEvent::kAction_KeyDown, 0x41, kModKey_Alt);
    EXPECT_EQ(k.GetOSCode(), 0x41);
    EXPECT_EQ(k.GetAction(), KeyboardEvent::kAction_KeyDown);
}

}  // namespace
