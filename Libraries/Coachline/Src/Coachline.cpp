/*
 * Walks a guided edit through its numbered steps, and lets one step hand over to a child guided
 * edit and take control back later. Start clears the counters, and moves do nothing until
 * BeginSteps has set a current step. While a child runs, moves and step queries go to it, and this
 * edit's own step waits at the entry step. The information window's progress range is shifted at
 * each handover so that both edits read as one run. Moves and redisplays run under Guarded, which
 * restores the saved position when a step handler throws.
 */
#include "Coachline/Coachline.h"

#include <exception>
#include <memory>
#include <string>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/StepAnalyticsNames.h"
#include "Dravo/HelpCenter.h"
#include "EditSteps.h"
#include "HelpPages.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Application.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/debug/Debug.h"

namespace GEW {

namespace {

void Report(const std::string& condition, const char* function) {
    qelcore::debug::BreakAfterContractDialog(condition.c_str(), __FILE__, function);
}

// The manager is never empty in practice; an empty one would make every
// dereference throw, so it is a broken contract and the caller does nothing.
GE::CoachMarksManager::Ref Manager(const char* function) {
    auto manager = GE::CoachMarksManager::Instance();
    if (!manager) Report("GE::CoachMarksManager::Instance() != NULL", function);
    return manager;
}

// Empty when there is no manager, so callers test the result before using it.
std::shared_ptr<GE::InfoWindow> InfoWindowOf(const char* function) {
    auto manager = Manager(function);
    return manager ? manager->GetInfoWindow() : nullptr;
}

void HideArrow(const char* function) {
    auto manager = Manager(function);
    if (!manager) return;
    if (auto arrow = manager->GetArrowWindow()) arrow->HideArrowWindow();
}

// Slides the information window back to where a guided edit starts it.
void PutInfoWindowBack(GE::InfoWindow& info) {
    // The start position is in the main window's client coordinates, while MoveTo is given screen
    // ones. Without an application or main window the point is used unconverted.
    Tuvex::Point start = GE::InfoWindow::GetStartPosition();
    if (auto* app = Tuvex::Application::Instance())
        if (auto* main = app->GetMainWindow()) main->ClientToScreen(start);
    info.MoveTo(start);
}

void SetBackButton(bool enable) {
    if (auto info = InfoWindowOf(__func__)) info->SetBackButtonState(enable);
}

// Runs a move or a redisplay; what a step handler throws is reported once,
// naming the step whose handler threw, and undone by the caller's restore.
template <class Step, class Body, class Undo>
void Guarded(const char* what, Step&& stepNow, Body&& body, Undo&& undo) {
    std::string reason;
    try {
        body();
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown exception";
    }
    // The step is read before the undo, which may change insideChild and currentStep and so make
    // the report name another step. The report comes last, when the state is already restored.
    const std::uint32_t step = stepNow();
    undo();
    Report(std::string("a guided-edit step handler does not throw (") + what + " at step " + std::to_string(step) +
               ": " + reason + ")",
           what);
}

}  // namespace

Coachline::~Coachline() { machine.child.Reset(); }

// Zero means "not set" throughout: step 0 blocks moves, a zero child range leaves the progress
// range alone, and entry step 0 means no child was entered. The child itself is not released here
// but in End.
void Coachline::Start() {
    machine.firstStep = 0;
    machine.currentStep = 0;
    machine.lastStep = 0;
    machine.entryStep = 0;
    machine.childFirstStep = 0;
    machine.childLastStep = 0;
    machine.childBackAllowed = false;
    machine.insideChild = false;
    machine.childCompleted = false;
}

void Coachline::Show() {
    if (auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CloseToolTipWindow();
    const MachineState before = Save();
    Guarded(
        "Show", [this] { return GetCurrentStep(); }, [this] { ShowCurrentStep(); }, [&] { Restore(before); });
}

void Coachline::End() { machine.child.Reset(); }

// Puts back only the position. The step ranges, the entry step and the child reference stay as the
// failed handler left them.
void Coachline::Restore(const MachineState& state) {
    machine.currentStep = state.currentStep;
    machine.insideChild = state.insideChild;
    machine.childCompleted = state.childCompleted;
}

// Leaves the window's range untouched unless both ends of the child's range are set, as the
// shifted numbers would mean nothing.
void Coachline::SetChildProgressRange(std::int32_t first, std::int32_t last) const {
    if (machine.childFirstStep == 0 || machine.childLastStep == 0) return;
    if (auto info = InfoWindowOf(__func__)) info->SetProgressRange(first, last);
}

void Coachline::BeginSteps(std::int32_t first, std::int32_t last, std::int32_t childFirst, std::int32_t childLast) {
    machine.firstStep = first;
    machine.currentStep = static_cast<std::uint32_t>(first);
    machine.lastStep = last;
    machine.childFirstStep = childFirst;
    machine.childLastStep = childLast;
    if (auto info = EditSteps::Info()) info->SetProgressRange(machine.firstStep, machine.lastStep);
}

void Coachline::BeginSteps(StepID first, StepID last, GE::Steps::StepSpan childSteps) {
    BeginSteps(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last),
               static_cast<std::int32_t>(childSteps.first), static_cast<std::int32_t>(childSteps.last));
}

// The last step is kept, so progress now counts from the given step. The step is shown without a
// guard here, so what its handler throws reaches the caller.
void Coachline::RestartAt(StepID step) {
    machine.firstStep = static_cast<std::int32_t>(step);
    machine.currentStep = step;
    if (auto info = EditSteps::Info()) info->SetProgressRange(machine.firstStep, machine.lastStep);
    ShowCurrentStep();
}

void Coachline::SetChildRange(GE::Steps::StepSpan childSteps) {
    machine.childFirstStep = static_cast<std::int32_t>(childSteps.first);
    machine.childLastStep = static_cast<std::int32_t>(childSteps.last);
}

void Coachline::MoveToNextStep() {
    // Hidden before the check for step 0, so a leftover arrow goes away even when no move follows.
    HideArrow(__func__);
    if (machine.currentStep == 0) return;
    const MachineState before = Save();
    Guarded(
        "MoveToNextStep", [this] { return GetCurrentStep(); }, [this] { MoveToNextStepUnguarded(); },
        [&] { Restore(before); });
}

void Coachline::MoveToNextStepUnguarded() {
    if (IsInChildWorkflow()) {
        machine.child->MoveToNextStep();
        // A child arriving at its last step is finished at once: this edit takes over and shows
        // its own entry step again, now with childCompleted set.
        if (!machine.child->IsLastStep()) return;
        machine.insideChild = false;
        machine.childCompleted = true;
        // With steps 1 to 10 and child steps 1 to 5 entered at step 4, the range becomes -3 to 10.
        // Step 4 is then the eighth of 14 places, the same place the child's step 5 had.
        SetChildProgressRange(machine.firstStep + machine.childFirstStep - machine.childLastStep, machine.lastStep);
        if (auto info = InfoWindowOf(__func__)) PutInfoWindowBack(*info);
        ShowCurrentStep();
        return;
    }
    // A step-done at the last step (a view reporting the user's action late)
    // must not move past it: there would be nothing left to show.
    if (machine.currentStep == static_cast<std::uint32_t>(machine.lastStep)) return;
    // Going forward again after having backed out of the child: from step 3, with entry step 4,
    // the existing child is resumed where it stood instead of being created anew. The increment
    // below brings this edit back to its entry step.
    if (machine.child && machine.entryStep != 0 && machine.currentStep == static_cast<std::uint32_t>(machine.entryStep - 1)) {
        ReEnterChild();
        machine.child->ShowCurrentStep();
        if (ChildAllowsBack()) SetBackButton(true);
        ++machine.currentStep;
        return;
    }
    ++machine.currentStep;
    ShowCurrentStep();
}

// Resumes the child already held. insideChild is set first, so that step queries are answered by
// the child from here on.
void Coachline::ReEnterChild() {
    machine.insideChild = true;
    if (machine.childFirstStep == 0 || machine.childLastStep == 0) return;
    if (auto info = InfoWindowOf(__func__)) {
        info->SetProgressRange(machine.firstStep + machine.childFirstStep - machine.entryStep, machine.lastStep + machine.childLastStep - machine.entryStep);
        // A completed child stands on its last step, so the window's number has to match before
        // the child moves or shows itself.
        if (machine.childCompleted) info->SetCurrrentStepNumber(machine.childLastStep);
    }
}

void Coachline::MoveToPrevStep() {
    HideArrow(__func__);
    if (machine.currentStep == 0) return;
    const MachineState before = Save();
    Guarded(
        "MoveToPrevStep", [this] { return GetCurrentStep(); }, [this] { MoveToPrevStepUnguarded(); },
        [&] { Restore(before); });
}

void Coachline::MoveToPrevStepUnguarded() {
    if (IsInChildWorkflow()) {
        // Back on the child's first step leaves the child, if that was allowed at its start. The
        // child is kept, so a later Next can resume it. Otherwise the child handles Back itself.
        if (ChildAllowsBack() && machine.child->GetCurrentStep() == static_cast<std::uint32_t>(machine.childFirstStep)) {
            machine.insideChild = false;
            // With steps 1 to 10 and child steps 1 to 5 the range becomes 1 to 14: this edit's
            // early steps keep their places and the total stays 14.
            SetChildProgressRange(machine.firstStep, machine.lastStep + machine.childLastStep - machine.childFirstStep);
            if (auto info = InfoWindowOf(__func__)) PutInfoWindowBack(*info);
            machine.currentStep = BackLandsOn(machine.currentStep);
            ShowCurrentStep();
            return;
        }
        machine.child->MoveToPrevStep();
        // Having arrived at the child's first step, Back must stay enabled, as it now leads out to
        // this edit.
        if (ChildAllowsBack() && machine.child->GetCurrentStep() == static_cast<std::uint32_t>(machine.childFirstStep))
            SetBackButton(true);
        return;
    }
    // Standing on the entry step outside the child means that the child came before it, so Back
    // goes into the child's steps rather than to this edit's previous one.
    if (machine.entryStep != 0 && machine.currentStep == static_cast<std::uint32_t>(machine.entryStep) && machine.child) {
        ReEnterChild();
        machine.child->MoveToPrevStep();
        return;
    }
    machine.currentStep = BackLandsOn(machine.currentStep);
    ShowCurrentStep();
}

void Coachline::OnNext() {
    if (IsInChildWorkflow()) machine.child->OnNext();
}

void Coachline::OnBack() {
    if (IsInChildWorkflow()) machine.child->OnBack();
}

void Coachline::UpdateHighlight() {
    if (IsInChildWorkflow()) machine.child->UpdateHighlight();
}

// Inside a child this is the child's own numbering, so the same number can mean different steps.
// GetCurrentStepName therefore passes on which edit is running.
std::uint32_t Coachline::GetCurrentStep() { return IsInChildWorkflow() ? machine.child->GetCurrentStep() : machine.currentStep; }

qelcore::utility::PlatformString Coachline::GetCurrentStepName() {
    return GetStepAnalyticsName(GetCurrentStep(), IsInChildWorkflow());
}

std::int32_t Coachline::GetInfoPanelState() {
    return IsInChildWorkflow() ? machine.child->GetInfoPanelState() : static_cast<std::int32_t>(infoPanelState);
}

void Coachline::ShowMoreInfo() {
    Dravo::QuendorHelpCenter::OpenHelpPage(qelcore::utility::PlatformString(HelpPageOfStep(GetCurrentStep())));
}

// Looks at this edit's own step even while a child runs. A parent asks this of its child to learn
// that the child has finished.
bool Coachline::IsLastStep() { return machine.currentStep == static_cast<std::uint32_t>(machine.lastStep); }

void Coachline::ReInitState() {
    const MachineState before = Save();
    // Names this edit's own step, not the child's, because the redisplay goes through this edit's
    // ShowCurrentStep.
    Guarded(
        "ReInitState", [this] { return machine.currentStep; }, [this] { ShowCurrentStep(); }, [&] { Restore(before); });
}

void Coachline::UpdateInfoPanel(std::uint32_t state) {
    const MachineState before = Save();
    Guarded(
        "UpdateInfoPanel", [this] { return GetCurrentStep(); },
        [this, state] {
            if (IsInChildWorkflow())
                machine.child->OnUpdateInfoPanel(state);
            else
                OnUpdateInfoPanel(state);
        },
        [&] { Restore(before); });
}

// Call this while the current step is the one handing over, with the child's range already set,
// since both go into the progress range. If creation fails, the state is unchanged and any earlier
// child is kept.
void Coachline::StartChildWorkflow(const qelcore::utility::Guid& classID, bool backAllowed) {
    qelcore::classref::InterfaceRef<GE::IGEWorkflow> made;
    try {
        made = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(classID);
    } catch (const std::exception& e) {
        Report(std::string("a child guided edit's class is registered (") + e.what() + ")", __func__);
        return;
    }
    if (!made) {
        Report("the child guided edit's class answers GE::IGEWorkflow", __func__);
        return;
    }
    auto manager = Manager(__func__);
    if (!manager) return;
    // The child reads what this edit leaves for it.
    if (auto* adopted = dynamic_cast<Coachline*>(made.get())) adopted->context = context;
    machine.child = std::move(made);
    manager->ResetActiveViewList();
    machine.child->Start();
    // Set before Show, so that step queries made while the child shows itself get the child's
    // answers.
    machine.insideChild = true;
    machine.childBackAllowed = backAllowed;
    machine.entryStep = static_cast<std::int32_t>(machine.currentStep);
    // With steps 1 to 10, entry step 4 and child steps 1 to 5 the range is -2 to 11. The child's
    // step 1 is then the fourth of 14 places, where step 4 would have been.
    SetChildProgressRange(machine.firstStep + machine.childFirstStep - machine.entryStep, machine.lastStep + machine.childLastStep - machine.entryStep);
    machine.child->Show();
    // Done after Show, so that it overrides whatever the child's display did to the button.
    if (ChildAllowsBack()) SetBackButton(true);
}

bool Coachline::IsInChildWorkflow() const { return machine.insideChild && machine.child; }

bool Coachline::ChildAllowsBack() const { return machine.childBackAllowed && machine.insideChild && machine.child; }

}  // namespace GEW
