/*
 * Stands in for guided edits and their two panels, so that the real manager can be driven and
 * watched. Once registered, the class factory makes the fakes whenever the manager asks for one of
 * these class ids. Their calls land in one shared log, and the edit's answers come from static
 * fields, so a test can set them before any instance exists. Tests register first, reset between
 * runs, start an edit through the manager and delete the manager at the end.
 */
#include "CoachMarksTesting/FakeGuidedEdit.h"

#include "CoachMarks/GEWorkflowTable.h"
#include "qelcore/classref/ClassFactory.h"

namespace GE::Testing {

// ResetFakeGuidedEdits repeats these starting values for the edit, so a change here needs the same
// change there.
std::uint32_t FakeGuidedEdit::step = 0;
bool FakeGuidedEdit::lastStep = false;
qelcore::utility::PlatformString FakeGuidedEdit::stepName = u"Step";
std::int32_t FakeGuidedEdit::infoPanelState = 0;
bool FakeGuidedEdit::followsNextAndBack = false;
std::function<void(const std::string&)> FakeGuidedEdit::hook;
int FakeGuidedEditList::created = 0;
Tuvex::Rect FakeGuidedEditList::lastRect;
Tuvex::Rect FakeStepsPanel::lastRect;

// Edits and panels write to the same list, so the order of calls between them can be checked too.
std::vector<std::string>& GuidedEditCalls() {
    static std::vector<std::string> calls;
    return calls;
}

void FakeGuidedEdit::Note(const std::string& call) {
    // Recorded before the hook runs, so the hook finds its own call last in the list, and calls it
    // provokes come after it.
    GuidedEditCalls().push_back(call);
    if (hook) hook(call);
}

void FakeGuidedEdit::Start() { Note("Start"); }
void FakeGuidedEdit::Show() { Note("Show"); }
void FakeGuidedEdit::End() { Note("End"); }
void FakeGuidedEdit::ShowCurrentStep() { Note("ShowCurrentStep"); }
void FakeGuidedEdit::MoveToNextStep() { Note("MoveToNextStep"); }
void FakeGuidedEdit::MoveToPrevStep() { Note("MoveToPrevStep"); }

void FakeGuidedEdit::OnNext() {
    // The step moves before the call is noted, so a hook on OnNext already reads the new step.
    if (followsNextAndBack) ++step;
    Note("OnNext");
}

void FakeGuidedEdit::OnBack() {
    // The step is unsigned: going back from 0 would wrap to the largest value, so it stays at 0.
    if (followsNextAndBack && step > 0) --step;
    Note("OnBack");
}

void FakeGuidedEdit::ShowMoreInfo() { Note("ShowMoreInfo"); }
void FakeGuidedEdit::OnDragAndDropDone(std::uint32_t value) { Note("OnDragAndDropDone " + std::to_string(value)); }
void FakeGuidedEdit::UpdateHighlight() { Note("UpdateHighlight"); }
void FakeGuidedEdit::ReInitState() { Note("ReInitState"); }
void FakeGuidedEdit::UpdateInfoPanel(std::uint32_t state) { Note("UpdateInfoPanel " + std::to_string(state)); }

void FakeGuidedEditList::SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) {
    GuidedEditCalls().push_back("List.SetSuperCommander");
}

bool FakeGuidedEditList::SetBounds(const Tuvex::Rect& r) {
    lastRect = r;
    return true;
}

void FakeGuidedEditList::Destroy() { GuidedEditCalls().push_back("List.Destroy"); }

void FakeStepsPanel::Close() { GuidedEditCalls().push_back("Steps.Close"); }

std::set<std::int32_t>& RefusingGuidedEdits() {
    static std::set<std::int32_t> refusing;
    return refusing;
}

void RegisterFakeGuidedEdits() {
    // The static's initializer runs once per process, which makes repeated calls harmless.
    static const bool registered = [] {
        using qelcore::classref::ClassFactory;
        using qelcore::classref::InterfaceRef;
        using qelcore::classref::Unknown;
        for (const auto& entry : GetGEWorkflowTable()) {
            // Copied so that each factory function keeps its own id after the loop has moved on.
            const std::int32_t commandID = entry.commandID;
            ClassFactory::RegisterClassW(*entry.classID, std::string(entry.classIDName).c_str(),
                                         std::string(entry.className).c_str(), [commandID]() -> InterfaceRef<Unknown> {
                                             // Looked up at each creation, not at registration, so
                                             // a test can change the set at any time and the next
                                             // edit made follows it.
                                             if (RefusingGuidedEdits().count(commandID))
                                                 return InterfaceRef<Unknown>(new GuidedEditRefuser());
                                             return InterfaceRef<Unknown>((new FakeGuidedEdit())->GetUnknown());
                                         });
        }
        ClassFactory::RegisterClassW(kGEWorkflowListPanelClassID, "kGEWorkflowListPanelClassID", "WorkflowListPanel",
                                     [] { return InterfaceRef<Unknown>((new FakeGuidedEditList())->GetUnknown()); });
        ClassFactory::RegisterClassW(kGEStepsInfoPanelClassID, "kGEStepsInfoPanelClassID", "StepsInfoPanel",
                                     [] { return InterfaceRef<Unknown>((new FakeStepsPanel())->GetUnknown()); });
        return true;
    }();
    (void)registered;
}

void ResetFakeGuidedEdits() {
    FakeGuidedEdit::step = 0;
    FakeGuidedEdit::lastStep = false;
    FakeGuidedEdit::stepName = u"Step";
    FakeGuidedEdit::infoPanelState = 0;
    FakeGuidedEdit::followsNextAndBack = false;
    // Dropping the hook also lets go of whatever the test captured in it, which may not outlive
    // the test.
    FakeGuidedEdit::hook = nullptr;
    RefusingGuidedEdits().clear();
    GuidedEditCalls().clear();
}

void RunGuidedEditAt(CoachMarksManager& manager, std::uint32_t step, std::int32_t commandID) {
    // Set before the early return: a running edit reports the new step when next asked, and the
    // command id is then ignored.
    FakeGuidedEdit::step = step;
    if (manager.IsActive()) return;
    // Called only while the panel is not shown, since toggling an open one would not open it.
    if (!manager.IsGuidedPanelShown()) manager.ToggleCoachMarks({0, 0});
    manager.StartWorkflow(commandID);
}

void DeleteManager(CoachMarksManager::Ref& manager) {
    // The edit is ended while the manager is still initialized, and the caller's reference, which
    // must not be null on entry, is emptied before the instance is deleted.
    manager->EndWorkflow();
    manager->DeInitialize();
    manager.Reset();
    CoachMarksManager::DeleteInstance();
}

}  // namespace GE::Testing
