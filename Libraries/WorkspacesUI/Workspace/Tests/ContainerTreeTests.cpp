// The container tree: building, relayout through windows, finding, swapping
// views, resizing one panel and writing the live layout back.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "PanelTestSupport.h"
#include "Tuvex/Scale.h"
#include "Workspace/Area.h"
#include "Workspace/ViewContainer.h"
#include "Workspace/WorkspaceMetrics.h"
#include "qelcore/testing/ContractRecorder.h"

namespace WSP::testing {
namespace {

using IntRect = qelcore::geom::RectT<int>;

// A "Vertical" split sets its children side by side and a "Horizontal" one stacks them, as the
// rectangles expected below show.
ViewContainerInfo::Ref Split(const char16_t* type, std::vector<ViewContainerInfo::Ref> children,
                             IntRect rect = {0, 0, 100, 100}, bool fixedSplitter = false) {
    return ViewContainerInfo::CreateSplit(SplitterInfo::Create(type, fixedSplitter), std::move(children), rect, false, 0);
}

// Gives each test a shown host window, four registered views named A to D and room for one
// container tree. Build creates the tree and returns a reference that is good only until mRoot is
// reset or built again.
class ContainerTreeTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        RegisterLayoutRecordClasses();
        for (const char16_t* id : {u"A", u"B", u"C", u"D"}) Register(id);
        mHost.Create("Host", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1300, 800});
        mHost.Show(true);
    }
    void TearDown() override {
        // The tree's windows are children of mHost, so the tree goes first, then the host, and the
        // base fixture last.
        mRoot.reset();
        mHost.Destroy();
        PanelTest::TearDown();
    }
    ViewContainer& Build(const ViewContainerInfo::Ref& info, IntRect at) {
        // make_unique finishes before the old tree is released, so a test that builds twice resets
        // mRoot first to keep two trees from sharing the same views.
        mRoot = std::make_unique<ViewContainer>(&mHost, info);
        mRoot->Create("ViewContainer", &mHost, at);
        mRoot->Show(true);
        return *mRoot;
    }
    static IntRect WindowRect(const qelcore::classref::InterfaceRef<IWSPView>& view) {
        // The result is relative to the container the view sits in: a view that fills its leaf
        // starts at 0, 0 wherever the leaf is.
        return view->GetView()->ClientRect(true);
    }

    Tuvex::WindowImpl mHost;
    // Declared after mHost so that it is also destroyed before it.
    std::unique_ptr<ViewContainer> mRoot;
};

TEST_F(ContainerTreeTest, ResizingScalesFlexibleChildrenAndTheirViewsFollow) {
    const int t = GetWorkspaceMetrics().splitterThickness;
    auto info = Split(u"Vertical", {Leaf(u"A", {0, 0, 100, 50}), Leaf(u"B", {0, 0, 200, 50}), Leaf(u"C", {0, 0, 300, 50})});
    ViewContainer& root = Build(info, {0, 0, 600 + 2 * t, 50});
    // Without the two splitters the width goes from 600 to 1200, so 100, 200 and 300 double. B
    // then starts at 200 + t, and C at 200 + t + 400 + t, which is 600 + 2t.
    root.SetPositionAndSize({0, 0, 1200 + 2 * t, 70});
    auto factory = ViewFactory::Instance();
    EXPECT_EQ(WindowRect(factory->GetView(u"A")), IntRect(0, 0, 200, 70));
    EXPECT_EQ(root.FindViewContainer(factory->GetView(u"B"))->GetContainerRect(), IntRect(200 + t, 0, 400, 70));
    EXPECT_EQ(root.FindViewContainer(factory->GetView(u"C"))->GetContainerRect(), IntRect(600 + 2 * t, 0, 600, 70));
    // The panel must have been initialised with the leaf that holds it, not with the root.
    EXPECT_EQ(PanelOf(u"C").lastInit, root.FindViewContainer(factory->GetView(u"C")));
}

// The stored lengths come from the size the layout was saved at; a window
// created at another size must get at once what a window of the saved size
// gets when it is resized to that size.
TEST_F(ContainerTreeTest, TheFirstLayoutIsTheLayoutAfterAResizeToTheSameSize) {
    const int t = GetWorkspaceMetrics().splitterThickness;
    const struct {
        const char* name;
        ViewContainerInfo::Ref info;
        IntRect saved, at;
    } cases[] = {
        // Shown 2 px shorter than saved: the last panel must not reach under what lies below.
        {"stack two short",
         Split(u"Horizontal", {Leaf(u"A", {0, 0, 1280, 440}, false, 200), Leaf(u"B", {0, 446, 1280, 274}, false, 150)}),
         {0, 0, 1280, 714 + t}, {0, 0, 1280, 718}},
        {"stack taller", Split(u"Horizontal", {Leaf(u"A", {0, 0, 1280, 440}), Leaf(u"B", {0, 446, 1280, 274})}),
         {0, 0, 1280, 714 + t}, {0, 0, 1000, 903}},
        {"side by side with a fixed one",
         Split(u"Vertical",
               {Leaf(u"A", {0, 0, 300, 50}), Leaf(u"B", {0, 0, 40, 50}, true), Leaf(u"C", {0, 0, 500, 50}, false, 400)}),
         {0, 0, 840 + 2 * t, 50}, {0, 0, 700, 90}},
        {"nested", Split(u"Horizontal", {Split(u"Vertical", {Leaf(u"A", {0, 0, 200, 300}), Leaf(u"B", {0, 0, 200, 300})},
                                               {0, 0, 400 + t, 300}),
                                         Leaf(u"C", {0, 0, 400 + t, 200})}),
         {0, 0, 400 + t, 500 + t}, {0, 0, 517, 611}},
    };
    auto factory = ViewFactory::Instance();
    // Collects the container and window rectangles of the views present in the tree. The stacks of
    // two have no C, so it is skipped; both builds use the same record, so the two lists still
    // line up.
    const auto layout = [&] {
        std::vector<IntRect> rects;
        for (const char16_t* id : {u"A", u"B", u"C"}) {
            auto view = factory->GetView(id);
            if (ViewContainer* c = mRoot->FindViewContainer(view)) {
                rects.push_back(c->GetContainerRect());
                rects.push_back(WindowRect(view));
            }
        }
        return rects;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.info, c.at);
        const auto first = layout();
        mRoot.reset();
        // Builds at the saved size and then resizes, which must end where the direct build above
        // did. The record is used a second time, so the first build must not have changed its
        // stored lengths.
        Build(c.info, c.saved).SetPositionAndSize(c.at);
        EXPECT_EQ(first, layout());
        mRoot.reset();
    }
    // Whatever the saved lengths, the panels end where the container ends.
    Build(cases[0].info, cases[0].at);
    // Checks the end position itself, since the comparison above would also pass if both layouts
    // were wrong in the same way.
    EXPECT_EQ(mRoot->FindViewContainer(factory->GetView(u"B"))->GetContainerRect().Bottom(), 718);
}

TEST_F(ContainerTreeTest, FindingAndSwappingViews) {
    ViewContainer& root = Build(Split(u"Horizontal", {Leaf(u"A"), Leaf(u"Nobody"), Leaf(u"B")}), {0, 0, 400, 300});
    auto factory = ViewFactory::Instance();
    // An empty reference finds the split container itself (it holds no view)...
    EXPECT_EQ(root.FindViewContainer({}), &root);
    ViewContainer* a = root.FindViewContainer(factory->GetView(u"A"));
    ASSERT_NE(a, nullptr);
    // A leaf that holds a view does not match an empty reference.
    EXPECT_EQ(a->FindViewContainer({}), nullptr);
    // ...and a view id nobody supplies leaves an empty leaf.
    EXPECT_EQ(root.FindViewContainer(factory->GetView(u"C")), nullptr);

    auto viewA = factory->GetView(u"A");
    auto viewC = factory->GetView(u"C");
    // Taken before the swap, so that the new view can be compared with the space the old one
    // filled.
    const IntRect slot = a->ClientRect(false);
    // Returns the view that was taken out. That view must end up hidden, without a container and
    // off the leaf's node, while the new one is initialised, shown, parented to the leaf and sized
    // to fill it.
    IWSPViewRef old = a->ReplaceViewFrame(viewC);
    ASSERT_TRUE(old.IsSameObject(viewA));
    EXPECT_EQ(PanelOf(u"A").lastInit, nullptr);
    EXPECT_FALSE(viewA->GetView()->IsShown());
    EXPECT_NE(viewA->GetView()->GetQELNode()->UI_GetParentContainer(), a->GetQELNode().Get());
    EXPECT_EQ(PanelOf(u"C").lastInit, a);
    EXPECT_TRUE(viewC->GetView()->IsShown());
    EXPECT_EQ(viewC->GetView()->GetParent(), a);
    EXPECT_EQ(viewC->GetView()->ClientRect(true), slot);
    EXPECT_EQ(root.FindViewContainer(viewC), a);
}

TEST_F(ContainerTreeTest, UpdateContainerSizeActsOnTheNearestSplitAncestor) {
    const int t = GetWorkspaceMetrics().splitterThickness;
    // Vertical [A | Horizontal[ only-child wrapper[B] ] | C ]
    auto wrapper = Split(u"Horizontal", {Leaf(u"B", {0, 0, 200, 300})}, {0, 0, 200, 300});
    auto info = Split(u"Vertical", {Leaf(u"A", {0, 0, 100, 300}), wrapper, Leaf(u"C", {0, 0, 300, 300})});
    ViewContainer& root = Build(info, {0, 0, 600 + 2 * t, 300});
    auto factory = ViewFactory::Instance();
    ViewContainer* b = root.FindViewContainer(factory->GetView(u"B"));
    ViewContainer* a = root.FindViewContainer(factory->GetView(u"A"));
    ViewContainer* c = root.FindViewContainer(factory->GetView(u"C"));
    ASSERT_TRUE(a && b && c);

    // B is an only child: the root trades the width with B's previous sibling A.
    b->UpdateContainerSize({0, 0, 250, 300}, nullptr);
    EXPECT_EQ(a->GetContainerRect().width, 50);
    EXPECT_EQ(b->GetContainerRect().width, 250);
    EXPECT_EQ(c->GetContainerRect().width, 300);

    // The first child trades with the next one.
    a->UpdateContainerSize({0, 0, 80, 300}, nullptr);
    EXPECT_EQ(a->GetContainerRect().width, 80);
    EXPECT_EQ(b->GetContainerRect().width, 220);
    EXPECT_EQ(c->GetContainerRect().width, 300);
}

TEST_F(ContainerTreeTest, ABreadthChangeIsPassedToTheGrandparent) {
    const int t = GetWorkspaceMetrics().splitterThickness;
    // Horizontal [ Vertical [A | B] above C ]
    auto top = Split(u"Vertical", {Leaf(u"A", {0, 0, 200, 300}), Leaf(u"B", {0, 0, 200, 300})}, {0, 0, 400 + t, 300});
    ViewContainer& root = Build(Split(u"Horizontal", {top, Leaf(u"C", {0, 0, 400 + t, 200})}), {0, 0, 400 + t, 500 + t});
    auto factory = ViewFactory::Instance();
    ViewContainer* a = root.FindViewContainer(factory->GetView(u"A"));
    ViewContainer* c = root.FindViewContainer(factory->GetView(u"C"));
    ASSERT_TRUE(a && c);
    // A's width stays at 200 and only its height changes, which a side-by-side split can't trade
    // between its children. The whole top row therefore grows from 300 to 360, B included, and C
    // below gives up the 60, going from 200 to 140.
    a->UpdateContainerSize({0, 0, 200, 360}, nullptr);
    EXPECT_EQ(a->GetContainerRect().height, 360);
    EXPECT_EQ(root.FindViewContainer(factory->GetView(u"B"))->GetContainerRect().height, 360);
    EXPECT_EQ(c->GetContainerRect(), IntRect(0, 360 + t, 400 + t, 140));
    // C's container has moved down to 360 + t, yet its window still starts at 0, 0 because it is
    // measured inside that container.
    EXPECT_EQ(WindowRect(factory->GetView(u"C")), IntRect(0, 0, 400 + t, 140));
}

TEST_F(ContainerTreeTest, UpdateViewContainerInfoWritesTheLiveRectangles) {
    const int t = GetWorkspaceMetrics().splitterThickness;
    auto left = Leaf(u"A", {0, 0, 100, 100}, false, 7);
    auto right = Leaf(u"B", {0, 0, 100, 100}, true);
    auto info = Split(u"Vertical", {left, right});
    // B is fixed and keeps its 100, so A takes the other 300 of the 400 left beside the splitter,
    // and B starts at 300 + t.
    Build(info, {0, 0, 200 + t, 100}).SetPositionAndSize({0, 0, 400 + t, 120});
    mRoot->UpdateViewContainerInfo(info);
    EXPECT_EQ(info->GetContainerRect(), IntRect(0, 0, 400 + t, 120));
    EXPECT_EQ(left->GetContainerRect(), IntRect(0, 0, 300, 120));
    EXPECT_EQ(right->GetContainerRect(), IntRect(300 + t, 0, 100, 120));
    // Only the rectangles are rewritten; the minimum length and the fixed flag keep the values the
    // records were made with.
    EXPECT_EQ(left->GetMinResizableLength(), 7u);
    EXPECT_TRUE(right->GetIsFixedSize());
}

TEST_F(ContainerTreeTest, BrokenRecordsGiveEmptyContainersWithAReport) {
    // Collects contract reports so that the test can count them, and must exist before Build,
    // which makes the first one.
    qelcore::testing::ContractRecorder contracts;
    auto noChildren = ViewContainerInfo::CreateSplit(SplitterInfo::Create(u"Vertical", false), {}, {0, 0, 50, 50}, false, 0);
    ViewContainer& root = Build(noChildren, {0, 0, 50, 50});
    EXPECT_GE(contracts.Count(), 1u);
    // Resizing a split without children must do no harm, and the root must still be found as a
    // container that holds no view.
    root.SetPositionAndSize({0, 0, 80, 80});
    EXPECT_EQ(root.FindViewContainer({}), &root);

    // A container without a view reports a swap and still shows the new view.
    auto viewA = ViewFactory::Instance()->GetView(u"A");
    const std::size_t before = contracts.Count();
    // Nothing was there to take out, so the returned reference is empty.
    EXPECT_FALSE(root.ReplaceViewFrame(viewA));
    EXPECT_EQ(contracts.Count(), before + 1);
    EXPECT_TRUE(viewA->GetView()->IsShown());
}

TEST_F(ContainerTreeTest, AnAreaWithoutARecordIsAnEmptyWindow) {
    Area area(&mHost);
    // With an empty record there is no root container, and each call that follows has to cope with
    // that, including an update from a record that does have a view.
    area.LoadArea({});
    area.SetCurrentWSPID(u"Expert");
    area.Create("WSPArea", &mHost, {0, 0, 300, 200});
    area.Show(true);
    area.SetPositionAndSize({0, 0, 400, 300});
    area.EnableMouseEventsIfNonActive(true);
    EXPECT_EQ(area.GetRootContainer(), nullptr);
    EXPECT_EQ(area.FindViewContainer({}), nullptr);
    area.UpdateAreaInfo(AreaInfo::Create(u"Expert", Leaf(u"A")));
    area.Destroy();

    // This area never gets a window of its own. The workspace ID must reach both panels anyway, as
    // it does in the Workspace constructor, which loads the area and sets the ID before any window
    // is created.
    Area loaded(&mHost);
    loaded.LoadArea(AreaInfo::Create(u"Expert", Split(u"Vertical", {Leaf(u"A"), Leaf(u"B")})));
    loaded.SetCurrentWSPID(u"Expert");
    EXPECT_EQ(PanelOf(u"A").workspaceID, u"Expert");
    EXPECT_EQ(PanelOf(u"B").workspaceID, u"Expert");
}

}  // namespace
}  // namespace WSP::testing
