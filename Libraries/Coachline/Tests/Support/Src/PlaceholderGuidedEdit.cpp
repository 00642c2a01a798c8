/*
 * Runs a guided edit whose steps only write their analytics name into the information window, and
 * answers Next by posting a message to the manager's station. While a child workflow runs, Next,
 * Back and highlight updates go to the Coachline implementations; without one, Back and highlight
 * updates do nothing.
 */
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
    // A child's parent widens the range over its own steps as soon as this
    // returns.
    BeginSteps(mSteps.first, mSteps.last, GE::Steps::StepSpan{});
}

void PlaceholderGuidedEdit::ShowCurrentStep() {
    auto info = InfoWindow();
    if (!info) return;
    const auto name = GetStepAnalyticsName(CurrentStep(), mIsChild);
    info->SetDescriptionText(name, name);
    info->SetCurrrentStepNumber(static_cast<std::int32_t>(CurrentStep()));
    info->SetNextButtonState(true, false);
    info->SetBackButtonState(CurrentStep() != mSteps.first);
}

void PlaceholderGuidedEdit::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    // A child reports its last step as merely done, so the edit around it can go on. Posting
    // instead of broadcasting lets OnNext return before the manager acts on the message.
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
