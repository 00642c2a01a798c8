#pragma once
// A guided edit whose current step a test sets, run through the real
// guided-edit manager with its arrow window, over a main window whose client
// origin is (100, 50) on the screen.
#include <gtest/gtest.h>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/classref/ClassFactory.h"

namespace WCV::testing {

class GuidedEditApplication : public Tuvex::Testing::StubApplication {
public:
    GuidedEditApplication() : StubApplication(u"SharedPanesTest") {}
    // Read at each IsQuickMode call, so a test sets it before building what depends on the mode.
    bool quick = false;
    bool IsQuickMode() const override { return quick; }
};

// The navigation calls are empty, so the step never moves by itself; it changes when a test writes
// the static.
class StepWorkflow : public qelcore::classref::UnknownImpl<GE::IGEWorkflow> {
public:
    // Static because the class factory creates the instance: a test has no pointer to it and must
    // be able to set the step before it exists.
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
    // The shown state is tracked here, while the steps panel below always reports itself as shown.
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
    // Stays true before Show and after Close, so nothing can be learned from it about what the
    // manager did with the panel.
    bool IsShown() override { return true; }
    void Close() override {}
};

inline void RegisterStepWorkflows() {
    // The static's initialiser runs once per process, so building a scene in each test does not
    // register the classes again.
    static const bool registered = [] {
        using qelcore::classref::ClassFactory;
        using qelcore::classref::InterfaceRef;
        using qelcore::classref::Unknown;
        for (const auto& entry : GE::GetGEWorkflowTable())
            ClassFactory::RegisterClassW(*entry.classID, std::string(entry.classIDName).c_str(),
                                         std::string(entry.className).c_str(), []() -> InterfaceRef<Unknown> {
                                             return InterfaceRef<Unknown>((new StepWorkflow())->GetUnknown());
                                         });
        ClassFactory::RegisterClassW(GE::kGEWorkflowListPanelClassID, "kGEWorkflowListPanelClassID",
                                     "WorkflowListPanel", [] {
                                         return InterfaceRef<Unknown>((new QuietListPanel())->GetUnknown());
                                     });
        ClassFactory::RegisterClassW(GE::kGEStepsInfoPanelClassID, "kGEStepsInfoPanelClassID", "StepsInfoPanel",
                                     [] { return InterfaceRef<Unknown>((new QuietStepsPanel())->GetUnknown()); });
        return true;
    }();
    (void)registered;
}

// Owns the application, the main window and the manager; a test starts a
// guided edit at a step and asks for the arrow window.
class GuidedEditScene {
public:
    GuidedEditScene() {
        RegisterStepWorkflows();
        // The bounds are x, y, width and height: the window spans 100 to 2200 across, which leaves
        // room for a bar 1200 wide.
        main.CreateTopLevel("Main", Tuvex::Rect(100, 50, 2100, 300));
        main.Show(true);
        app.SetMainWindow(&main);
        manager = GE::CoachMarksManager::Instance();
    }
    // The guided edit ends first, then the manager is shut down, and the scene's own ref is
    // dropped before the instance is deleted. The main window goes last because the arrow window
    // was created over it.
    ~GuidedEditScene() {
        manager->EndWorkflow();
        manager->DeInitialize();
        manager.Reset();
        GE::CoachMarksManager::DeleteInstance();
        main.Destroy();
    }
    // The step is stored before the workflow starts, so the first query already returns it. While
    // a guided edit is active only the step changes and commandID is ignored.
    void Start(std::uint32_t step, std::int32_t commandID = 1150) {
        StepWorkflow::step = step;
        if (!manager->IsActive()) {
            // The call is a toggle, so it is made only when the panel is hidden; otherwise it
            // would close the panel.
            if (!manager->IsGuidedPanelShown()) manager->ToggleCoachMarks({0, 0});
            manager->StartWorkflow(commandID);
        }
        // Ending a guided edit takes its arrow window along.
        arrow = manager->GetArrowWindow();
        if (!arrow) arrow = manager->CreateArrowWindow(&main);
    }
    // The screen point an arrow pointing down was placed at.
    Tuvex::Point ArrowPoint() const {
        const Tuvex::Rect r = arrow->GetGlobalWindowRect();
        return {r.x + r.width / 2, r.y + r.height};
    }

    // Declared first, so the application is constructed before the window and the manager ref and
    // destroyed after them.
    GuidedEditApplication app;
    Tuvex::WindowImpl main;
    GE::CoachMarksManager::Ref manager;
    std::shared_ptr<GE::ArrowWindowImpl> arrow;
};

}  // namespace WCV::testing
