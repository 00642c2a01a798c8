// The workflow factory, the workflows it makes and the class registration.
#include <gtest/gtest.h>

#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "SelectionScene.h"
#include "Workflow/GenericWorkflow.h"
#include "Workflow/MomentTrimmingWorkflow.h"
#include "Workflow/WorkflowFactory.h"
#include "Workflow/WorkflowIDs.h"
#include "Workflow/WorkflowModule.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/MessageCatcher.h"

namespace WF::testing {
namespace {

using qelcore::classref::InterfaceRef;

class Workflows : public SelectionScene {
protected:
    void TearDown() override {
        // The factory is shared between tests; dropping it gives the next test a new one.
        WorkflowFactory::DeleteInstance();
        SelectionScene::TearDown();
    }
    void SelectPlainClip() {
        Activate([](ProjectBuilder& b) {
            b.Add("V1: A[0,2)");
            Select(b, {"A"});
        });
    }
};

TEST_F(Workflows, IdsNameTheirWorkflowsExactly) {
    // The values are spelled out, so an edit to a constant fails here even where the library still
    // agrees with itself.
    EXPECT_EQ(kGlowmendWorkflowID, u"WorkflowID.Glowmend");
    EXPECT_EQ(kKenBurnsWorkflowID, u"WorkflowID.KenBurns");
    EXPECT_EQ(kMomentTrimmingWorkflowID, u"WorkflowID.MomentTrimming");
    EXPECT_EQ(kTimeRemappingWorkflowID, u"WorkflowID.TimeRemapping");
    EXPECT_EQ(kGlowmendClassID, qelcore::utility::Guid("F1F29512-FFFD-409D-80A5-23128407E841"));
    EXPECT_EQ(kKenBurnsClassID, qelcore::utility::Guid("BEB91BB9-1C94-4F11-AF77-C4A23522DF75"));
    EXPECT_EQ(kMomentTrimmingClassID, qelcore::utility::Guid("95932F75-55F8-43DB-BB9F-706E9AC78BCF"));
    EXPECT_EQ(kTimeRemappingClassID, qelcore::utility::Guid("62F265AB-EB2F-444F-BB7F-DB88747A3D25"));

    auto factory = WorkflowFactory::Instance();
    for (const auto* id : {&kGlowmendWorkflowID, &kKenBurnsWorkflowID, &kMomentTrimmingWorkflowID,
                           &kTimeRemappingWorkflowID}) {
        auto a = factory->GetWorkflow(*id);
        auto b = factory->GetWorkflow(*id);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a.IsSameObject(b));  // a new workflow each time
        EXPECT_TRUE(a->CanStart());
        // End accepts the workflow's own id although Start was not called.
        EXPECT_TRUE(a->End(*id));
    }
    // Near misses that an exact comparison must refuse: nothing at all, other case, a trailing
    // space, one character short, and 10240 characters of text. Trimming, case folding or prefix
    // matching would let one of the first four through.
    const qelcore::utility::PlatformString others[] = {
        u"", u"workflowid.glowmend", u"WorkflowID.KenBurns ", u"WorkflowID.TimeRemappin",
        qelcore::utility::PlatformString(10 * 1024, u'W')};
    for (const auto& id : others) EXPECT_FALSE(factory->GetWorkflow(id));
}

TEST_F(Workflows, TheClassFactoryMakesTrimwiseWithAnEmptyId) {
    // Registered when the library loaded; a second registration changes nothing.
    RegisterCommonClasses();
    ASSERT_TRUE(qelcore::classref::ClassFactory::IsRegistered(kMomentTrimmingClassID));
    EXPECT_EQ(qelcore::classref::ClassFactory::GetClassName(kMomentTrimmingClassID), "WF::MomentTrimmingWorkflow");
    // Looking up a class id that is known but not registered shows that registration covers
    // Trimwise without taking in this tool too.
    EXPECT_FALSE(qelcore::classref::ClassFactory::IsRegistered(kGlowmendClassID));

    auto created = qelcore::classref::CreateClassInstanceRef<IWFWorkflow>(kMomentTrimmingClassID);
    ASSERT_TRUE(created);
    // The workflow interface has no id getter, so the test needs the concrete class.
    auto* workflow = dynamic_cast<MomentTrimmingWorkflow*>(created.get());
    ASSERT_NE(workflow, nullptr);
    EXPECT_TRUE(workflow->GetWorkflowID().empty());
    void* out = nullptr;
    // A request for the plain unknown interface is refused, and the out pointer stays null.
    EXPECT_EQ(created->QueryInterface(qelcore::classref::GetIUnknownIID(), &out), qelcore::classref::kResult_NoInterface);
    EXPECT_EQ(out, nullptr);
    created.Reset();

    // Its check reads the selection when it is made.
    SetMode(false);
    SelectPlainClip();
    // Made before the start, so it is listening when the setup message is sent.
    qelcore::testing::MessageCatcher catcher(Dravo::kStation_Workflow);
    // The earlier object would not do: it was built with no active sequence, and its item list is
    // not read again.
    created = qelcore::classref::CreateClassInstanceRef<IWFWorkflow>(kMomentTrimmingClassID);
    // The text names no workflow and differs from the object's empty id, yet the start succeeds.
    EXPECT_TRUE(created->Start(u"started by the class factory"));
    // Runs what the start left on the main-thread queue before messages are counted.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    ASSERT_EQ(catcher.Count<Dravo::SetupWorkflowModeMessage>(), 1u);
    EXPECT_EQ(catcher.Last<Dravo::SetupWorkflowModeMessage>()->GetMainView(), u"MTView");
}

TEST_F(Workflows, ANewFactoryAfterDeleteInstance) {
    auto first = WorkflowFactory::Instance();
    void* out = nullptr;
    EXPECT_EQ(first->QueryInterface(WorkflowFactory::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(first->QueryInterface(IWFWorkflow::GetIID(), &out), qelcore::classref::kResult_NoInterface);
    // Until DeleteInstance is called, Instance keeps returning the same object.
    EXPECT_TRUE(WorkflowFactory::Instance().IsSameObject(first));
    // The reference in first is kept across this call, so there is an old factory to compare the
    // new one with.
    WorkflowFactory::DeleteInstance();
    auto second = WorkflowFactory::Instance();
    EXPECT_FALSE(second.IsSameObject(first));
    // The replacement must be able to make workflows, not merely be a different object.
    EXPECT_TRUE(second->GetWorkflow(kGlowmendWorkflowID));
}

}  // namespace
}  // namespace WF::testing
