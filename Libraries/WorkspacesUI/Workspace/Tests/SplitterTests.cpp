// The bars between split containers: pixels, cursor and dragging.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "PanelTestSupport.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/CursorHistory.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Workspace/ViewContainer.h"
#include "Workspace/WorkspaceMetrics.h"

namespace WSP::testing {
namespace {

using IntRect = qelcore::geom::RectT<int>;
using Tuvex::Testing::EventDriver;

// Hosts one split container with panels A and B in a real window, so that painting and mouse input
// take the normal route.
class SplitterTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        RegisterLayoutRecordClasses();
        Register(u"A");
        Register(u"B");
        mHost.Create("Host", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1000, 1000});
        mHost.Show(true);
    }
    void TearDown() override {
        // The container was created as a child of mHost and keeps to that order here: container,
        // then host, then the base class, which deletes the view factory.
        mRoot.reset();
        mHost.Destroy();
        PanelTest::TearDown();
    }
    // Two panels side by side (or stacked), 300 and 500 long.
    ViewContainer& Build(const char16_t* type, bool fixedSplitter = false, bool fixedSecond = false,
                         std::uint32_t minFirst = 0, std::uint32_t minSecond = 0) {
        // Comparing with a u16string compares the text; two bare char16_t pointers would compare
        // addresses.
        const bool vertical = type == std::u16string(u"Vertical");
        auto rect = [&](int len) { return vertical ? IntRect(0, 0, len, 400) : IntRect(0, 0, 400, len); };
        // Both leaf rects start at the origin and carry just the lengths. The container's own
        // layout puts B behind the bar.
        auto info = ViewContainerInfo::CreateSplit(
            SplitterInfo::Create(type, fixedSplitter),
            {Leaf(u"A", rect(300), false, minFirst), Leaf(u"B", rect(500), fixedSecond, minSecond)}, {}, false, 0);
        // A fixed splitter takes no room. Otherwise a bar of 6 gives a container 300 + 6 + 500 =
        // 806 long, which is the 800 + mT used below.
        mT = fixedSplitter ? 0 : GetWorkspaceMetrics().splitterThickness;
        mRoot = std::make_unique<ViewContainer>(&mHost, info);
        mRoot->Create("ViewContainer", &mHost, vertical ? IntRect(0, 0, 800 + mT, 400) : IntRect(0, 0, 400, 800 + mT));
        mRoot->Show(true);
        return *mRoot;
    }
    // Goes from view id to view to the container that holds it. The pointer is good until mRoot is
    // reset.
    ViewContainer* Child(const char16_t* id) { return mRoot->FindViewContainer(ViewFactory::Instance()->GetView(id)); }

    Tuvex::WindowImpl mHost;
    std::unique_ptr<ViewContainer> mRoot;
    int mT = 0;
};

TEST_F(SplitterTest, TheBarIsPaintedBetweenThePanels) {
    // The numbers below are unscaled pixels, so at another scale the bar would lie elsewhere and
    // the checks would mean nothing.
    if (Tuvex::GetViewScaleFactor() != 1.0f || Tuvex::GetScaleFactor() != 1.0f) GTEST_SKIP() << "pixel positions at 1.0";
    Build(u"Vertical");
    // The picture is for a person to look at. It is taken before the recorder exists, so that the
    // counts below come from the single paint made by SnapshotWindow.
    Tuvex::Testing::Desktop::Get().WriteSnapshot(::testing::TempDir() + "splitter-vertical.png", &mHost);
    Tuvex::Testing::DrawRecorder recorder;
    const Tuvex::PixelBuffer pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(mHost);
    // The edge column is grey, darker than the rest of the bar.
    const Tuvex::Color edge = pixels.At(300, 50), bar = pixels.At(303, 50);
    EXPECT_EQ(edge.red, edge.green);
    EXPECT_EQ(edge.green, edge.blue);
    EXPECT_LT(edge.red, bar.red);
    // The bar covers columns 300 to 305, so 299 is A's last column and 306 is B's first; both show
    // the default panel colour.
    EXPECT_EQ(pixels.At(299, 50), Tuvex::Color(40, 90, 160));
    EXPECT_EQ(pixels.At(306, 50), Tuvex::Color(40, 90, 160));
    int grippers = 0;
    for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kImage)) {
        // The size picks out the gripper. The bar's tile is an image too, but 400 high.
        if (op.rect.width != 6 || op.rect.height != 24) continue;
        ++grippers;
        EXPECT_EQ(op.rect.x, 301);              // centred in the 6-pixel bar, one pixel right
        EXPECT_EQ(op.rect.y, (400 - 24) / 2);
    }
    EXPECT_EQ(grippers, 1);  // the bar after the last panel lies outside the container
    // Tile, bar grey, then the edge line in the darker grey, both at alpha 153.
    std::vector<Tuvex::Testing::DrawOp> barOps;
    // Full height within the bar's columns leaves out the 24-pixel gripper and both panels. The
    // operations stay in painting order, which the indexes below rely on.
    for (const auto& op : recorder.Ops())
        if (op.rect.x >= 300 && op.rect.x < 306 && op.rect.width <= 6 && op.rect.height == 400) barOps.push_back(op);
    // An assertion that stops the test, since the lines after it index three entries.
    ASSERT_EQ(barOps.size(), 3u);
    EXPECT_EQ(barOps[0].kind, Tuvex::Testing::DrawOpKind::kImage);
    EXPECT_EQ(barOps[0].rect, IntRect(300, 0, 6, 400));
    EXPECT_EQ(barOps[1].rect, IntRect(300, 0, 6, 400));
    EXPECT_EQ(barOps[1].color, Tuvex::Color(114, 114, 114));
    // Alpha 153 of 255 is 0.6.
    EXPECT_NEAR(barOps[1].opacity, 0.6f, 0.01f);
    EXPECT_EQ(barOps[2].rect, IntRect(300, 0, 1, 400));
    EXPECT_EQ(barOps[2].color, Tuvex::Color(97, 97, 97));
    EXPECT_NEAR(barOps[2].opacity, 0.6f, 0.01f);
}

TEST_F(SplitterTest, DraggingStopsAtMinimumsAndAnnouncesItself) {
    for (const char16_t* type : {u"Vertical", u"Horizontal"}) {
        SCOPED_TRACE(std::string(type == std::u16string(u"Vertical") ? "Vertical" : "Horizontal"));
        const bool vertical = type == std::u16string(u"Vertical");
        // With 800 to share, minimums of 250 and 400 let A range from 250 to 400.
        Build(type, false, false, 250, 400);
        auto at = [&](int along) { return vertical ? Tuvex::Point(along, 200) : Tuvex::Point(200, along); };
        auto len = [&](ViewContainer* c) { return vertical ? c->GetContainerRect().width : c->GetContainerRect().height; };
        // Created after Build and anew for each direction, so the counts cover this pass's drags
        // alone.
        DragMessages messages;
        Tuvex::Testing::ClearCursorHistory();
        EventDriver::MouseDown(at(302));
        // The cursor is named for the way the bar moves, not the way it lies: the bar of a
        // vertical split moves sideways.
        EXPECT_EQ(Tuvex::Cursor::GetCurrent(),
                  vertical ? Tuvex::Cursor::kSplitterHorizontal : Tuvex::Cursor::kSplitterVertical);
        EventDriver::MouseMove(at(282), Tuvex::kKeyModLeftButton);  // 20 back: A 280
        EXPECT_EQ(len(Child(u"A")), 280);
        // Without a limit A would be 300 - (302 - 100) = 98 long. It stops at 250 and B gets the
        // remaining 550.
        EventDriver::MouseMove(at(100), Tuvex::kKeyModLeftButton);  // past A's minimum
        EXPECT_EQ(len(Child(u"A")), 250);
        EXPECT_EQ(len(Child(u"B")), 800 - 250);
        // Here A would reach 300 + (700 - 302) = 698 and leave B 102. B holds at 400, so A ends at
        // 400 as well.
        EventDriver::MouseMove(at(700), Tuvex::kKeyModLeftButton);  // past B's minimum
        EXPECT_EQ(len(Child(u"B")), 400);
        EXPECT_EQ(len(Child(u"A")), 400);
        // Releasing the button must not undo the limits, so the lengths are checked again
        // afterwards.
        EventDriver::MouseUp(at(700));
        EXPECT_GE(len(Child(u"A")), 250);
        EXPECT_GE(len(Child(u"B")), 400);
        const auto a = Child(u"A")->GetContainerRect(), b = Child(u"B")->GetContainerRect();
        EXPECT_EQ((vertical ? b.x : b.y), (vertical ? a.x + a.width : a.y + a.height) + mT);  // never over the bar
        EXPECT_EQ(messages.starts, 1);
        EXPECT_EQ(messages.ends, 1);

        // A press on the container off its bar starts no drag: inside a
        // panel's place or past the last bar. The panels' windows are hidden
        // so that the presses reach the container rather than the panels.
        Child(u"A")->Show(false);
        Child(u"B")->Show(false);
        // 100 lies inside A, and 800 + mT - 1 is the container's last pixel, 805 with a bar of 6.
        for (const int along : {100, 800 + mT - 1}) {
            EventDriver::MouseDown(at(along));
            EXPECT_FALSE(mRoot->IsMouseCaptured()) << along;
            EventDriver::MouseUp(at(along));
        }
        // The rect read after the first drag still holds, because the presses since then moved
        // nothing. With A at 400 this is 401, the second pixel of the bar.
        const int onBar = (vertical ? a.x + a.width : a.y + a.height) + 1;
        EventDriver::MouseDown(at(onBar));  // the bar itself still answers
        EXPECT_TRUE(mRoot->IsMouseCaptured());
        EventDriver::MouseUp(at(onBar));
        // A press and release on the bar counts as a full drag even without a move between them.
        EXPECT_EQ(messages.starts, 2);
        EXPECT_EQ(messages.ends, 2);
        Child(u"A")->Show(true);
        Child(u"B")->Show(true);
        // Must come before the next Build, which constructs the new container for the same view
        // ids before its assignment would destroy the old one.
        mRoot.reset();
    }
}

TEST_F(SplitterTest, FixedSplittersAndFixedPanelsDoNotMove) {
    struct Case {
        const char* name;
        bool fixedSplitter, fixedSecond;
    };
    // In the first case there is no bar at all; in the second the bar is there, but B may not
    // change size, so it can't be dragged.
    for (const Case& c : {Case{"fixed splitter", true, false}, Case{"fixed-size neighbour", false, true}}) {
        SCOPED_TRACE(c.name);
        Build(u"Vertical", c.fixedSplitter, c.fixedSecond);
        Tuvex::Testing::DrawRecorder recorder;
        Tuvex::Testing::Desktop::Get().SnapshotWindow(mHost);
        const auto fills = recorder.Ops(Tuvex::Testing::DrawOpKind::kFillRect);
        // The bar's grey tells it apart from the panels, whose fill is (40, 90, 160).
        const bool barPainted = std::any_of(fills.begin(), fills.end(),
                                            [](const auto& op) { return op.color == Tuvex::Color(114, 114, 114); });
        EXPECT_EQ(barPainted, !c.fixedSplitter);
        EXPECT_EQ(mT, c.fixedSplitter ? 0 : GetWorkspaceMetrics().splitterThickness);

        DragMessages messages;
        // With a fixed splitter mT is 0 and this is x = 300, where the panels meet; with a bar of
        // 6 it is 303, the middle.
        const Tuvex::Point onBar(300 + mT / 2, 200);
        // No button is held, so this tests the cursor for hovering alone.
        EventDriver::MouseMove(onBar);
        EXPECT_EQ(Tuvex::Cursor::GetCurrent(), Tuvex::Cursor::kOSArrow);
        EventDriver::MouseDown(onBar);
        // A drag of about 100 to the left, which would shrink A to roughly 200 if the bar could
        // move.
        EventDriver::MouseMove({200, 200}, Tuvex::kKeyModLeftButton);
        EventDriver::MouseUp({200, 200});
        EXPECT_EQ(Child(u"A")->GetContainerRect().width, 300);
        // Neither count can go below zero, so a sum of 0 means that both are.
        EXPECT_EQ(messages.starts + messages.ends, 0);
        mRoot.reset();
    }
}

}  // namespace
}  // namespace WSP::testing
