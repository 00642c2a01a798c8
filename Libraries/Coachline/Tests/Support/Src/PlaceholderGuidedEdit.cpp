#include "PlaceholderGuidedEdit.h"

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/StepAnalyticsNames.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

std::shared_ptr<GE::InfoWindow> InfoWindow() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager ? manager->GetInfoWindow() : nullptr;
}

}  // namespace

void PlaceholderGuidedEdit::Start() {
    Coachline::Start();
    firstStep = static_cast<std::int32_t>(mSteps.first);
    currentStep = mSteps.first;
    lastStep = static_cast<std::int32_t>(mSteps.last);
    // A child's range is its parent's to set.
    if (mIsChild) return;
    if (auto info = InfoWindow()) info->SetProgressRange(firstStep, lastStep);
}

void PlaceholderGuidedEdit::ShowCurrentStep() {
    auto info = InfoWindow();
    if (!info) return;
    const auto name = GetStepAnalyticsName(currentStep, mIsChild);
    info->SetDescriptionText(name, name);
    info->SetCurrrentStepNumber(static_cast<std::int32_t>(currentStep));
    info->SetNextButtonState(true, false);
    info->SetBackButtonState(currentStep != mSteps.first);
}

void PlaceholderGuidedEdit::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    if (IsLastStep() && !mIsChild)
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEWorkflowCompleteMessage());
    else
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
}

void PlaceholderGuidedEdit::OnBack() {
    if (IsInChildWorkflow()) Coachline::OnBack();
}

void PlaceholderGuidedEdit::UpdateHighlight() {
    if (IsInChildWorkflow()) Coachline::UpdateHighlight();
}

}  // namespace GEW
