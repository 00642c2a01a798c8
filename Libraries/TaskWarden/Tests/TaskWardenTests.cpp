// Starting the tools by workflow id: what a start posts for the editor, what
// a refusal shows, and the manager's own life.
#include <gtest/gtest.h>

#include "../../Workflow/Tests/SelectionScene.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "TaskWarden/TaskWarden.h"
#include "Tuvex/Command.h"
#include "Workflow/WorkflowFactory.h"
#include "Workflow/WorkflowIDs.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"

namespace WFM {
namespace {

using WF::testing::ProjectBuilder;
using WF::testing::Select;

// Gives each test a scene with a project and a fresh manager, and removes the manager, and the
// factory with it, before the scene goes.
class TaskWardenTest : public WF::testing::SelectionScene {
protected:
    void SetUp() override {
        SelectionScene::SetUp();
        SetMode(false);
        mWarden = TaskWarden::Instance();
    }
    void TearDown() override {
        // The test's own reference must go first; otherwise it would keep the manager alive past
        // DeleteInstance, and the factory would outlive the scene.
        mWarden.Reset();
        TaskWarden::DeleteInstance();
        SelectionScene::TearDown();
    }
    void SelectPlainClip() {
        Activate([](ProjectBuilder& b) {
            b.Add("V1: A[0,2)");
            Select(b, {"A"});
        });
    }
    // Release returns the count that is left, so adding and releasing one reference reads it. The
    // local item's own reference is included in each reading, which leaves comparisons valid.
    std::uint32_t ItemReferences() {
        auto item = mBuilder->Item("A");
        item->AddRef();
        return item->Release();
    }

    qelcore::classref::InterfaceRef<TaskWarden> mWarden;
};

TEST_F(TaskWardenTest, APassingStartPostsTheToolsMode) {
    struct Row {
        const qelcore::utility::PlatformString& id;
        const qelcore::utility::PlatformString& viewID;
        const char16_t* scope;
        const char16_t* mainView;
    };
    // Only moment trimming has a scope of its own; the other three tools are set up in the global
    // one.
    const Row rows[] = {
        {WF::kMomentTrimmingWorkflowID, WSP::kMTViewID, u"momenttrimming", u"MTView"},
        {WF::kTimeRemappingWorkflowID, WSP::kTRViewID, u"global", u"TimeRemapMainView"},
        {WF::kKenBurnsWorkflowID, WSP::kKBViewID, u"global", u"KenBurnsMainView"},
        {WF::kGlowmendWorkflowID, WSP::kGlowmendViewID, u"global", u"GlowmendMainView"},
    };
    SelectPlainClip();
    // A selection keeps its listing once asked (one reference per item): ask
    // first, so the count below measures only what the workflows leave.
    (void)qelcore::classref::InterfaceRef<BE::ITrackItemGroup>{mBuilder->Sequence()->GetCurrentSelection()}
        ->ShareAllItems();
    const std::uint32_t references = ItemReferences();
    for (const Row& r : rows) {
        // A new catcher for each row, so the counts start from zero and a message from the
        // previous tool can't pass for this one.
        qelcore::testing::MessageCatcher catcher(Dravo::kStation_Workflow);
        EXPECT_TRUE(mWarden->StartWorkflow(r.id));
        EXPECT_EQ(catcher.Count(), 0u);  // posted, not yet delivered
        EXPECT_EQ(ItemReferences(), references);  // the workflow and its check are gone
        // Delivers the posted message; before this the catcher has seen nothing.
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        ASSERT_EQ(catcher.Count(), 1u);
        const auto* m = catcher.Last<Dravo::SetupWorkflowModeMessage>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetViewID(), r.viewID);
        EXPECT_EQ(m->GetScope(), r.scope);
        EXPECT_EQ(m->GetMainView(), r.mainView);
        EXPECT_TRUE(mWarden->EndWorkflow(r.id));
    }
    EXPECT_TRUE(WF::testing::ShownBoxes().empty());
    ExpectModelUnchanged();
}

// Goes through three kinds of failure: ids that name no workflow, a selection the checks refuse,
// and no project at all. One catcher spans them all.
TEST_F(TaskWardenTest, RefusalsAndUnknownIdsPostNothing) {
    qelcore::testing::MessageCatcher catcher(Dravo::kStation_Workflow);
    // Empty, wrong case, a trailing space and 10240 characters: ids have to match exactly, and a
    // long one is simply not found.
    const qelcore::utility::PlatformString unknown[] = {
        u"", u"workflowid.momenttrimming", u"WorkflowID.MomentTrimming ",
        qelcore::utility::PlatformString(10 * 1024, u'x')};
    SelectPlainClip();
    for (const auto& id : unknown) EXPECT_FALSE(mWarden->StartWorkflow(id));
    EXPECT_TRUE(WF::testing::ShownBoxes().empty());

    // Two clips: each check refuses with its one box.
    Activate([](ProjectBuilder& b) {
        b.Add("V1: A[0,2) B[3,5)");
        Select(b, {"A", "B"});
    });
    for (const auto* id : {&WF::kMomentTrimmingWorkflowID, &WF::kTimeRemappingWorkflowID, &WF::kKenBurnsWorkflowID,
                           &WF::kGlowmendWorkflowID})
        EXPECT_FALSE(mWarden->StartWorkflow(*id));
    // Four tools, one box each; the unknown ids before them added none.
    EXPECT_EQ(WF::testing::ShownBoxes().size(), 4u);

    // Without a project the tool command gets its no-selection box, not an exception.
    Activate({});
    EXPECT_NO_THROW(EXPECT_FALSE(mWarden->StartWorkflow(WF::kTimeRemappingWorkflowID)));
    // One and not five: activating another scene starts the list of boxes afresh.
    ASSERT_EQ(WF::testing::ShownBoxes().size(), 1u);
    EXPECT_EQ(WF::testing::ShownBoxes()[0].text, u"To launch Time Remapping, please select a Video clip.");

    // Anything posted by mistake would still be waiting in the queue, so it is emptied before the
    // count is read.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(catcher.Count(), 0u);
    ExpectModelUnchanged();
}

TEST_F(TaskWardenTest, TheManagerObeysNoCommandAndTakesTheFactoryWithIt) {
    EXPECT_EQ(mWarden->GetSuperCommander(), nullptr);
    EXPECT_FALSE(mWarden->PostCommand(Tuvex::Command(WSP::kCmdPanAndZoom)));
    void* out = nullptr;
    EXPECT_EQ(mWarden->QueryInterface(TaskWarden::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(mWarden->QueryInterface(WF::WorkflowFactory::GetIID(), &out), qelcore::classref::kResult_NoInterface);
    // Asked through its identity, the manager answers with itself.
    {
        qelcore::classref::InterfaceRef<> identity(mWarden);
        EXPECT_EQ(qelcore::classref::InterfaceRef<TaskWarden>(identity).get(), mWarden.get());
    }

    // Holding the old factory keeps its memory in use, so the new one can't get the same address
    // and the comparison below is meaningful.
    auto factory = WF::WorkflowFactory::Instance();
    mWarden.Reset();
    TaskWarden::DeleteInstance();
    EXPECT_FALSE(WF::WorkflowFactory::Instance().IsSameObject(factory));
    // The manager can be made again after its deletion, and TearDown then finds the usual state.
    mWarden = TaskWarden::Instance();
    EXPECT_TRUE(mWarden);
}

}  // namespace
}  // namespace WFM
