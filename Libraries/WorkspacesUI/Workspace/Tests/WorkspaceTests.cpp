// The workspace window: area and action bar geometry, and command routing.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "PanelTestSupport.h"
#include "Tuvex/Command.h"
#include "Workspace/Area.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceMetrics.h"
#include "qelcore/testing/ContractRecorder.h"

namespace WSP::testing {
namespace {

using IntRect = qelcore::geom::RectT<int>;

// Records what the workspace passes on and forwards nothing to ActionBar. ObeyCommand accepts
// every id, so a command that reaches the bar is never refused.
class RecordingBar : public ActionBar {
public:
    using ActionBar::ActionBar;
    bool ObeyCommand(const Tuvex::Command& command) override {
        obeyed.push_back(static_cast<int>(command.GetID()));
        return true;
    }
    void HideAnyOpenPopups() override { ++hides; }
    void UpdateLayoutInfo(qelcore::utility::PlatformString id) override { savedFor = std::move(id); }
    std::vector<int> obeyed;
    int hides = 0;
    qelcore::utility::PlatformString savedFor;
};

class WorkspaceTest : public PanelTest {};

// Rectangles are x, y, width, height. The bar keeps its height h at the bottom and the area gets
// the rest: for a client 700 high the area ends at 700 - h, where the bar starts, and after the
// resize to 800 both move to 800 - h.
TEST_F(WorkspaceTest, TheAreaSitsAboveTheActionBar) {
    const int h = GetWorkspaceMetrics().actionBarHeight;
    auto bar = std::make_shared<RecordingBar>(nullptr);
    Workspace ws(nullptr, bar, u"Expert");
    // Checked before Create: the constructor alone puts the workspace behind the bar in the
    // command chain.
    EXPECT_EQ(bar->GetSuperCommander(), &ws);
    ws.Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1000, 700});
    ws.Show(true);
    EXPECT_EQ(ws.GetArea().ClientRect(true), IntRect(0, 0, 1000, 700 - h));
    EXPECT_EQ(bar->ClientRect(true), IntRect(0, 700 - h, 1000, h));
    EXPECT_EQ(bar->GetViewHeight(), static_cast<std::uint32_t>(h));
    ws.SetPositionAndSize({0, 0, 1200, 800});
    EXPECT_EQ(ws.GetArea().ClientRect(true), IntRect(0, 0, 1200, 800 - h));
    EXPECT_EQ(bar->ClientRect(true), IntRect(0, 800 - h, 1200, h));
    ws.HideAnyOpenPopups();
    EXPECT_EQ(bar->hides, 1);
    ws.UpdateLayoutInfo();  // the bar stores its own layout under the workspace's id
    EXPECT_EQ(bar->savedFor, u"Expert");
    // Takes both child windows down with it. The bar object lives on through the test's shared
    // pointer, so it can still be asked.
    ws.Destroy();
    EXPECT_FALSE(bar->IsCreated());
    EXPECT_FALSE(ws.GetArea().IsCreated());
}

TEST_F(WorkspaceTest, WithoutABarTheAreaTakesTheClient) {
    Workspace ws(nullptr, u"Expert");
    ws.Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1000, 700});
    EXPECT_EQ(ws.GetArea().ClientRect(true), IntRect(0, 0, 1000, 700));
    EXPECT_EQ(ws.GetActionBar(), nullptr);
    // With no bar these three calls have nothing to forward to; the test is that they return
    // normally.
    ws.HideAnyOpenPopups();
    ws.RepositionOpenPopups();
    ws.UpdateLayoutInfo();
    ws.Destroy();
}

TEST_F(WorkspaceTest, CommandsReachTheFirstCreatedViewThenTheBar) {
    Register(u"Monitor");
    Register(u"Timeline", true);
    Register(u"Hidden");
    // All three panels accept 7 and 8, so which one obeys depends on order and on having a window,
    // not on what it can handle. Only Timeline gets 9, added below.
    for (const char16_t* id : {u"Monitor", u"Timeline", u"Hidden"}) PanelOf(id).Handled() = {7, 8};
    PanelOf(u"Timeline").Handled().insert(9);
    auto bar = std::make_shared<RecordingBar>(nullptr);
    Workspace ws(nullptr, bar, u"Expert");
    ws.Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 800, 600});
    // The panels' windows are placed somewhere else entirely: routing follows
    // the registered views, not the area.
    Tuvex::WindowImpl elsewhere;
    elsewhere.Create("Elsewhere", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 100, 100});
    static_cast<Tuvex::OSWindow*>(PanelOf(u"Monitor").GetView())->Create("WSPView", &elsewhere, {0, 0, 10, 10});
    static_cast<Tuvex::SubView*>(PanelOf(u"Timeline").GetView())->Create(&elsewhere, {0, 0, 10, 10});

    // Both created panels would take 7. Monitor precedes Timeline in registration order and in id
    // order alike, so this does not show which of the two decides.
    EXPECT_TRUE(ws.ObeyCommand(Tuvex::Command(7)));
    EXPECT_EQ(PanelOf(u"Monitor").Obeyed(), std::vector<int>{7});
    EXPECT_TRUE(PanelOf(u"Timeline").Obeyed().empty());
    // Monitor refuses 9, so the search goes on to the next created view and still ends before the
    // bar.
    EXPECT_TRUE(ws.ObeyCommand(Tuvex::Command(9)));
    EXPECT_EQ(PanelOf(u"Timeline").Obeyed(), std::vector<int>{9});
    EXPECT_TRUE(bar->obeyed.empty());

    // No panel handles 42, so it falls through to the bar.
    EXPECT_TRUE(ws.ObeyCommand(Tuvex::Command(42)));
    EXPECT_EQ(bar->obeyed, std::vector<int>{42});
    EXPECT_TRUE(PanelOf(u"Hidden").Obeyed().empty());  // never created

    bool enabled = false, checked = false;
    Tuvex::MenuMark mark{};
    Tuvex::PlatformString text;
    EXPECT_TRUE(ws.FindCommandStatus(8, enabled, checked, mark, text));
    EXPECT_TRUE(enabled);

    // The panels are still registered and created, but none takes 42 and there is no bar to fall
    // back on, so the command stays unhandled.
    Workspace bare(nullptr, u"Quick");
    EXPECT_FALSE(bare.ObeyCommand(Tuvex::Command(42)));
    EXPECT_FALSE(bare.FindCommandStatus(42, enabled, checked, mark, text));
    // The panel windows belong to the registered views, not to the workspace, and are taken down
    // while their parent window still exists.
    PanelOf(u"Monitor").GetView()->Destroy();
    PanelOf(u"Timeline").GetView()->Destroy();
    elsewhere.Destroy();
    ws.Destroy();
}

// With the ownership check on, a later view that would obey the command too
// is a contract report naming both views; the first still obeys it alone.
TEST_F(WorkspaceTest, TheOwnershipCheckReportsASecondOwner) {
    Register(u"Monitor");
    Register(u"Timeline", true);
    // 7 has two owners and 8 has one, so the same setup covers both the reported and the quiet
    // case.
    PanelOf(u"Monitor").Handled() = {7, 8};
    PanelOf(u"Timeline").Handled() = {7};
    Tuvex::WindowImpl host;
    host.Create("Host", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 100, 100});
    static_cast<Tuvex::OSWindow*>(PanelOf(u"Monitor").GetView())->Create("WSPView", &host, {0, 0, 10, 10});
    static_cast<Tuvex::SubView*>(PanelOf(u"Timeline").GetView())->Create(&host, {0, 0, 10, 10});
    Workspace ws(nullptr, u"Expert");

    // The switch is static and so outlasts this workspace. The destructor turns it off even when
    // the ASSERT below leaves the test early.
    struct CheckOn {
        CheckOn() { Workspace::SetCommandOwnershipCheck(true); }
        ~CheckOn() { Workspace::SetCommandOwnershipCheck(false); }
    } checkOn;
    qelcore::testing::ContractRecorder recorder;
    EXPECT_TRUE(ws.ObeyCommand(Tuvex::Command(7)));
    const auto reports = recorder.Reports();
    // An ASSERT, because the next check indexes the first report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].condition.find("one view obeys 7 (Monitor, then Timeline)"), std::string::npos)
        << reports[0].condition;
    EXPECT_TRUE(ws.ObeyCommand(Tuvex::Command(8)));  // one owner: no report
    // The count is cumulative: it stays at the one report made for 7.
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(PanelOf(u"Monitor").Obeyed(), (std::vector<int>{7, 8}));
    // Finding the second owner must not run the command there, so Timeline has obeyed nothing.
    EXPECT_TRUE(PanelOf(u"Timeline").Obeyed().empty());

    PanelOf(u"Monitor").GetView()->Destroy();
    PanelOf(u"Timeline").GetView()->Destroy();
    host.Destroy();
}

}  // namespace
}  // namespace WSP::testing
