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
    const std::uint32_t step = stepNow();
    undo();
    Report(std::string("a guided-edit step handler does not throw (") + what + " at step " + std::to_string(step) +
               ": " + reason + ")",
           what);
}

}  // namespace

Coachline::~Coachline() { child.Reset(); }

void Coachline::Start() {
    firstStep = 0;
    currentStep = 0;
    lastStep = 0;
    entryStep = 0;
    childFirstStep = 0;
    childLastStep = 0;
    childBackAllowed = false;
    insideChild = false;
    childCompleted = false;
}

void Coachline::Show() {
    if (auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CloseToolTipWindow();
    const MachineState before = Save();
    Guarded(
        "Show", [this] { return GetCurrentStep(); }, [this] { ShowCurrentStep(); }, [&] { Restore(before); });
}

void Coachline::End() { child.Reset(); }

void Coachline::Restore(const MachineState& state) {
    currentStep = state.currentStep;
    insideChild = state.insideChild;
    childCompleted = state.childCompleted;
}

void Coachline::SetChildProgressRange(std::int32_t first, std::int32_t last) const {
    if (childFirstStep == 0 || childLastStep == 0) return;
    if (auto info = InfoWindowOf(__func__)) info->SetProgressRange(first, last);
}

void Coachline::BeginSteps(std::int32_t first, std::int32_t last, std::int32_t childFirst, std::int32_t childLast) {
    firstStep = first;
    currentStep = static_cast<std::uint32_t>(first);
    lastStep = last;
    childFirstStep = childFirst;
    childLastStep = childLast;
    if (auto info = EditSteps::Info()) info->SetProgressRange(firstStep, lastStep);
}

void Coachline::MoveToNextStep() {
    HideArrow(__func__);
    if (currentStep == 0) return;
    const MachineState before = Save();
    Guarded(
        "MoveToNextStep", [this] { return GetCurrentStep(); }, [this] { MoveToNextStepUnguarded(); },
        [&] { Restore(before); });
}

void Coachline::MoveToNextStepUnguarded() {
    if (IsInChildWorkflow()) {
        child->MoveToNextStep();
        if (!child->IsLastStep()) return;
        insideChild = false;
        childCompleted = true;
        SetChildProgressRange(firstStep + childFirstStep - childLastStep, lastStep);
        if (auto info = InfoWindowOf(__func__)) PutInfoWindowBack(*info);
        ShowCurrentStep();
        return;
    }
    // A step-done at the last step (a view reporting the user's action late)
    // must not move past it: there would be nothing left to show.
    if (currentStep == static_cast<std::uint32_t>(lastStep)) return;
    if (child && entryStep != 0 && currentStep == static_cast<std::uint32_t>(entryStep - 1)) {
        ReEnterChild();
        child->ShowCurrentStep();
        if (ChildAllowsBack()) SetBackButton(true);
        ++currentStep;
        return;
    }
    ++currentStep;
    ShowCurrentStep();
}

void Coachline::ReEnterChild() {
    insideChild = true;
    if (childFirstStep == 0 || childLastStep == 0) return;
    if (auto info = InfoWindowOf(__func__)) {
        info->SetProgressRange(firstStep + childFirstStep - entryStep, lastStep + childLastStep - entryStep);
        if (childCompleted) info->SetCurrrentStepNumber(childLastStep);
    }
}

void Coachline::MoveToPrevStep() {
    HideArrow(__func__);
    if (currentStep == 0) return;
    const MachineState before = Save();
    Guarded(
        "MoveToPrevStep", [this] { return GetCurrentStep(); }, [this] { MoveToPrevStepUnguarded(); },
        [&] { Restore(before); });
}

void Coachline::MoveToPrevStepUnguarded() {
    if (IsInChildWorkflow()) {
        if (ChildAllowsBack() && child->GetCurrentStep() == static_cast<std::uint32_t>(childFirstStep)) {
            insideChild = false;
            SetChildProgressRange(firstStep, lastStep + childLastStep - childFirstStep);
            if (auto info = InfoWindowOf(__func__)) PutInfoWindowBack(*info);
            --currentStep;
            ShowCurrentStep();
            return;
        }
        child->MoveToPrevStep();
        if (ChildAllowsBack() && child->GetCurrentStep() == static_cast<std::uint32_t>(childFirstStep))
            SetBackButton(true);
        return;
    }
    if (entryStep != 0 && currentStep == static_cast<std::uint32_t>(entryStep) && child) {
        ReEnterChild();
        child->MoveToPrevStep();
        return;
    }
    --currentStep;
    ShowCurrentStep();
}

void Coachline::OnNext() {
    if (IsInChildWorkflow()) child->OnNext();
}

void Coachline::OnBack() {
    if (IsInChildWorkflow()) child->OnBack();
}

void Coachline::UpdateHighlight() {
    if (IsInChildWorkflow()) child->UpdateHighlight();
}

std::uint32_t Coachline::GetCurrentStep() { return IsInChildWorkflow() ? child->GetCurrentStep() : currentStep; }

qelcore::utility::PlatformString Coachline::GetCurrentStepName() {
    return GetStepAnalyticsName(GetCurrentStep(), IsInChildWorkflow());
}

std::int32_t Coachline::GetInfoPanelState() {
    return IsInChildWorkflow() ? child->GetInfoPanelState() : static_cast<std::int32_t>(infoPanelState);
}

void Coachline::ShowMoreInfo() {
    Dravo::QuendorHelpCenter::OpenHelpPage(qelcore::utility::PlatformString(HelpPageOfStep(GetCurrentStep())));
}

bool Coachline::IsLastStep() { return currentStep == static_cast<std::uint32_t>(lastStep); }

void Coachline::ReInitState() {
    const MachineState before = Save();
    Guarded(
        "ReInitState", [this] { return currentStep; }, [this] { ShowCurrentStep(); }, [&] { Restore(before); });
}

void Coachline::UpdateInfoPanel(std::uint32_t state) {
    const MachineState before = Save();
    Guarded(
        "UpdateInfoPanel", [this] { return GetCurrentStep(); },
        [this, state] {
            if (IsInChildWorkflow())
                child->OnUpdateInfoPanel(state);
            else
                OnUpdateInfoPanel(state);
        },
        [&] { Restore(before); });
}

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
    child = std::move(made);
    manager->ResetActiveViewList();
    child->Start();
    insideChild = true;
    childBackAllowed = backAllowed;
    entryStep = static_cast<std::int32_t>(currentStep);
    SetChildProgressRange(firstStep + childFirstStep - entryStep, lastStep + childLastStep - entryStep);
    child->Show();
    if (ChildAllowsBack()) SetBackButton(true);
}

bool Coachline::IsInChildWorkflow() const { return insideChild && child; }

bool Coachline::ChildAllowsBack() const { return childBackAllowed && insideChild && child; }

}  // namespace GEW
