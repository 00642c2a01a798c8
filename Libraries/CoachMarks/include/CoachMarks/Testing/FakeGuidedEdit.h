#pragma once
// A guided edit for tests of the code the overlay points at: every edit of the
// table is a FakeGuidedEdit whose current step the test sets, and the list and
// steps panels the manager opens around it stay quiet. Run through the real
// manager, so arrows and highlights behave as in the editor.
#include <cstdint>
#include <string>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "qelcore/classref/ClassFactory.h"

namespace GE::Testing {

// The running edit: its step is the test's (one for every instance, as only
// one edit runs at a time).
class FakeGuidedEdit : public qelcore::classref::UnknownImpl<IGEWorkflow> {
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

// The guided-edit list the manager opens before starting an edit.
class QuietGuidedEditList : public qelcore::classref::UnknownImpl<IGEWorkflowListPanel> {
public:
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Create(const Tuvex::Rect&) override {}
    bool SetBounds(const Tuvex::Rect&) override { return true; }
    void Destroy() override {}
    Tuvex::Extent GetPreferredSize() override { return {200, 400}; }
    void Show(bool s) override { mShown = s; }
    void Hide() override { mShown = false; }
    bool IsShown() override { return mShown; }
    void HighlightWorkflow(std::int32_t, std::int32_t, const qelcore::utility::PlatformString&) override {}

private:
    bool mShown = false;
};

// The panel of an edit's steps, shown before the edit starts.
class QuietStepsPanel : public qelcore::classref::UnknownImpl<IGEStepsInfoPanel> {
public:
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Show(const Tuvex::Rect&, std::int32_t) override {}
    void SetBounds(const Tuvex::Rect&) override {}
    Tuvex::Extent GetPreferredSize() override { return {300, 900}; }
    bool IsShown() override { return true; }
    void Close() override {}
};

// Registers the fakes under the table's class ids, once per process.
inline void RegisterFakeGuidedEdits() {
    static const bool registered = [] {
        using qelcore::classref::ClassFactory;
        using qelcore::classref::InterfaceRef;
        using qelcore::classref::Unknown;
        for (const auto& entry : GetGEWorkflowTable())
            ClassFactory::RegisterClassW(
                *entry.classID, std::string(entry.classIDName).c_str(), std::string(entry.className).c_str(),
                []() -> InterfaceRef<Unknown> { return InterfaceRef<Unknown>((new FakeGuidedEdit())->GetUnknown()); });
        ClassFactory::RegisterClassW(kGEWorkflowListPanelClassID, "kGEWorkflowListPanelClassID", "WorkflowListPanel",
                                     [] { return InterfaceRef<Unknown>((new QuietGuidedEditList())->GetUnknown()); });
        ClassFactory::RegisterClassW(kGEStepsInfoPanelClassID, "kGEStepsInfoPanelClassID", "StepsInfoPanel",
                                     [] { return InterfaceRef<Unknown>((new QuietStepsPanel())->GetUnknown()); });
        return true;
    }();
    (void)registered;
}

// Runs the edit of the command id at the step, opening the list first as a
// user would; an edit already running just moves to the step.
inline void RunGuidedEditAt(CoachMarksManager& manager, std::uint32_t step, std::int32_t commandID) {
    FakeGuidedEdit::step = step;
    if (manager.IsActive()) return;
    if (!manager.IsGuidedPanelShown()) manager.ToggleCoachMarks({0, 0});
    manager.StartWorkflow(commandID);
}

// Ends whatever runs and deletes the manager, so the next test starts afresh.
inline void DeleteManager(CoachMarksManager::Ref& manager) {
    manager->EndWorkflow();
    manager->DeInitialize();
    manager.Reset();
    CoachMarksManager::DeleteInstance();
}

}  // namespace GE::Testing
