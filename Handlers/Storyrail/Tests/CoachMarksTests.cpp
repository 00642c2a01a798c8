// A running guided edit whose step points at the storyboard loses its arrow
// and the storyboard's highlight once the user scrolls or zooms it.
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/classref/ClassFactory.h"

namespace StoryrailBay::Testing {
namespace {

class StepWorkflow : public qelcore::classref::UnknownImpl<GE::IGEWorkflow> {
public:
    static inline std::uint32_t step = 0;
    void Start() override {}
    void Show() override {}
    void End() override {}
    void ShowCurrentStep() override {}
    void MoveToNextStep() override {}
    void MoveToPrevStep() override {}
    void OnNext() override {}
    void OnBack() override {}
    void Reserved() override {}
    std::uint32_t GetCurrentStep() override { return step; }
    qelcore::utility::PlatformString GetCurrentStepName() override { return u"Step"; }
    std::int32_t GetInfoPanelState() override { return 0; }
    void ShowMoreInfo() override {}
    void OnDragAndDropDone(std::uint32_t) override {}
    bool IsLastStep() override { return false; }
    void UpdateHighlight() override {}
    void ReInitState() override {}
    void UpdateInfoPanel(std::uint32_t) override {}
    void OnUpdateInfoPanel(std::uint32_t) override {}
};

class QuietListPanel : public qelcore::classref::UnknownImpl<GE::IGEWorkflowListPanel> {
public:
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Create(const Tuvex::Rect&) override {}
    bool SetBounds(const Tuvex::Rect&) override { return true; }
    void Destroy() override {}
    Tuvex::Extent GetPreferredSize() override { return {200, 400}; }
    void Show(bool s) override { shown = s; }
    void Hide() override { shown = false; }
    bool IsShown() override { return shown; }
    void HighlightWorkflow(std::int32_t, std::int32_t, const qelcore::utility::PlatformString&) override {}
    bool shown = false;
};

class QuietStepsPanel : public qelcore::classref::UnknownImpl<GE::IGEStepsInfoPanel> {
public:
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Show(const Tuvex::Rect&, std::int32_t) override {}
    void SetBounds(const Tuvex::Rect&) override {}
    Tuvex::Extent GetPreferredSize() override { return {300, 900}; }
    bool IsShown() override { return true; }
    void Close() override {}
};

void RegisterStepWorkflows() {
    static const bool registered = [] {
        using qelcore::classref::ClassFactory;
        using qelcore::classref::InterfaceRef;
        using qelcore::classref::Unknown;
        for (const auto& entry : GE::GetGEWorkflowTable())
            ClassFactory::RegisterClassW(
                *entry.classID, std::string(entry.classIDName).c_str(), std::string(entry.className).c_str(),
                []() -> InterfaceRef<Unknown> { return InterfaceRef<Unknown>((new StepWorkflow())->GetUnknown()); });
        ClassFactory::RegisterClassW(GE::kGEWorkflowListPanelClassID, "kGEWorkflowListPanelClassID",
                                     "WorkflowListPanel",
                                     [] { return InterfaceRef<Unknown>((new QuietListPanel())->GetUnknown()); });
        ClassFactory::RegisterClassW(GE::kGEStepsInfoPanelClassID, "kGEStepsInfoPanelClassID", "StepsInfoPanel",
                                     [] { return InterfaceRef<Unknown>((new QuietStepsPanel())->GetUnknown()); });
        return true;
    }();
    (void)registered;
}

class StoryrailGuidedEdit : public StoryrailTest {
protected:
    void SetUp() override {
        RegisterStepWorkflows();
        mMain.CreateTopLevel("Main", Rect(0, 0, 1200, 400));
        mMain.Show(true);
        mApplication.SetMainWindow(&mMain);
        mManager = GE::CoachMarksManager::Instance();
    }
    void TearDown() override {
        if (mHandler && mHandler->IsCreated()) mHandler->Destroy();
        mRef.Reset();
        mManager->EndWorkflow();
        mManager->DeInitialize();
        mManager.Reset();
        GE::CoachMarksManager::DeleteInstance();
        mMain.Destroy();
        StoryrailTest::TearDown();
    }
    // A guided edit at the step, with its arrow shown.
    std::shared_ptr<GE::ArrowWindowImpl> StartAt(std::uint32_t step) {
        StepWorkflow::step = step;
        if (!mManager->IsActive()) {
            if (!mManager->IsGuidedPanelShown()) mManager->ToggleCoachMarks({0, 0});
            mManager->StartWorkflow(1150);
        }
        auto arrow = mManager->GetArrowWindow();
        if (!arrow) arrow = mManager->CreateArrowWindow(&mMain);
        arrow->ShowArrowWindow({300, 200}, GE::ArrowDirection(1));
        return arrow;
    }

    Tuvex::Testing::StubApplication mApplication{u"StoryrailGuidedEdit"};
    Tuvex::WindowImpl mMain;
    GE::CoachMarksManager::Ref mManager;
    qelcore::classref::InterfaceRef<> mRef;
    StoryrailHandler* mHandler = nullptr;
};

TEST_F(StoryrailGuidedEdit, ScrollingHidesTheArrowOnlyAtTheStoryboardSteps) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) D[6,8) E[8,10) F[10,12) G[12,14) H[14,16) I[16,18) J[18,20)");
    Activate(b);
    CreateStoryrailHandler(mRef);
    mHandler = dynamic_cast<StoryrailHandler*>(static_cast<WSP::IWSPView*>(mRef.get()));
    mHandler->CreateTopLevel("Storyboard", Rect(0, 0, 500, 300));
    mHandler->Show(true);
    ASSERT_GT(mHandler->GetScrollBar()->GetMaxPosition(), 40);
    const struct {
        std::uint32_t step;
        bool hides;
    } cases[] = {{1153, true}, {1302, true}, {1156, true},  {1354, true}, {1752, true},
                 {1753, true}, {1802, true}, {1154, false}, {1301, false}};
    int position = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const auto arrow = StartAt(c.step);
        ASSERT_TRUE(arrow->IsArrowVisible());
        position = position ? 0 : 40;
        mHandler->GetScrollBar()->SetPosition(position);
        EXPECT_EQ(arrow->IsArrowVisible(), !c.hides);
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
