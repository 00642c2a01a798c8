#pragma once
// Guided edits for tests: every edit of the table is a FakeGuidedEdit whose
// current step the test sets, and the list and steps panels the manager opens
// around it are fakes that record what they are asked. Run through the real
// manager, so arrows and highlights behave as in the editor. No GoogleTest:
// the editor bench uses it too.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "qelcore/classref/Unknown.h"

namespace GE::Testing {

// What the fakes were asked, in order ("Start", "Show", "OnBack",
// "List.Destroy", ...).
std::vector<std::string>& GuidedEditCalls();

// The running edit: its calls are recorded; its step and answers are the
// test's (one for every instance, as only one edit runs at a time).
class FakeGuidedEdit : public qelcore::classref::UnknownImpl<IGEWorkflow> {
public:
    static std::uint32_t step;
    static bool lastStep;
    static qelcore::utility::PlatformString stepName;
    static std::int32_t infoPanelState;
    // Next and Back move the step by one, as a real edit's steps follow.
    static bool followsNextAndBack;
    // Called with each recorded call, so a test can act inside it.
    static std::function<void(const std::string&)> hook;

    void Start() override;
    void Show() override;
    void End() override;
    void ShowCurrentStep() override;
    void MoveToNextStep() override;
    void MoveToPrevStep() override;
    void OnNext() override;
    void OnBack() override;
    void Reserved() override {}
    std::uint32_t GetCurrentStep() override { return step; }
    qelcore::utility::PlatformString GetCurrentStepName() override { return stepName; }
    std::int32_t GetInfoPanelState() override { return infoPanelState; }
    void ShowMoreInfo() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    bool IsLastStep() override { return lastStep; }
    void UpdateHighlight() override;
    void ReInitState() override;
    void UpdateInfoPanel(std::uint32_t state) override;
    void OnUpdateInfoPanel(std::uint32_t) override {}

private:
    static void Note(const std::string& call);
};

// An object made under a guided edit's class id that answers no guided-edit
// interface.
class GuidedEditRefuser : public qelcore::classref::UnknownImpl<qelcore::classref::Unknown> {};

// The guided-edit list the manager opens before starting an edit.
class FakeGuidedEditList : public qelcore::classref::UnknownImpl<IGEWorkflowListPanel> {
public:
    static int created;
    static Tuvex::Rect lastRect;

    FakeGuidedEditList() { ++created; }
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override;
    void Create(const Tuvex::Rect& r) override { lastRect = r; }
    bool SetBounds(const Tuvex::Rect& r) override;
    void Destroy() override;
    Tuvex::Extent GetPreferredSize() override { return {200, 400}; }
    void Show(bool s) override { mShown = s; }
    void Hide() override { mShown = false; }
    bool IsShown() override { return mShown; }
    void HighlightWorkflow(std::int32_t, std::int32_t, const qelcore::utility::PlatformString&) override {}

private:
    bool mShown = false;
};

// The panel of an edit's steps, shown before the edit starts.
class FakeStepsPanel : public qelcore::classref::UnknownImpl<IGEStepsInfoPanel> {
public:
    static Tuvex::Rect lastRect;

    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Show(const Tuvex::Rect& r, std::int32_t) override { lastRect = r; }
    void SetBounds(const Tuvex::Rect&) override {}
    Tuvex::Extent GetPreferredSize() override { return {300, 900}; }
    bool IsShown() override { return true; }
    void Close() override;
};

// Registers the fakes under the table's class ids, once per process (the
// first registration of a class id wins). The edits of the command ids in
// refusing (read when an edit is made) answer no guided-edit interface.
void RegisterFakeGuidedEdits();
std::set<std::int32_t>& RefusingGuidedEdits();

// Puts the fakes' settings and records back as they start.
void ResetFakeGuidedEdits();

// Runs the edit of the command id at the step, opening the list first as a
// user would; an edit already running just moves to the step.
void RunGuidedEditAt(CoachMarksManager& manager, std::uint32_t step, std::int32_t commandID);

// Ends whatever runs and deletes the manager, so the next test starts afresh.
void DeleteManager(CoachMarksManager::Ref& manager);

}  // namespace GE::Testing
