/*
 * Carries out what a step row's kind asks for when the step is shown and when Next is pressed.
 * Show either puts the row's texts on screen or moves the user on, and its result tells the caller
 * which of the two happened.
 */
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/Coachline.h"
#include "Coachline/StepRow.h"
#include "EditSteps.h"

namespace GEW::StepKinds {

// The row's views are told of the step before its texts appear. A kWhenChild row offers Back just
// when hasChild is set.
void ShowTexts(const StepFace& row, bool hasChild) {
    for (const auto* view : row.views)
        if (view) EditSteps::TellView(*view, row.id);
    EditSteps::ShowStep({.title = row.title ? EditSteps::Text(row.title) : EditSteps::PlatformString(),
                         .heading = EditSteps::Text(row.heading),
                         .description = EditSteps::Text(row.description),
                         .step = row.id,
                         .picture = row.picture,
                         .next = row.next,
                         .back = row.back == BackButton::kOn || (row.back == BackButton::kWhenChild && hasChild),
                         .forceNext = row.forceNext});
}

// Returns true when the step is on screen, and false when it was passed over, a child workflow was
// started or the media state is unknown.
bool Show(const StepFace& row, Coachline& edit, bool hasChild) {
    switch (row.kind) {
        case StepKind::kSwitchView:
            EditSteps::ShowSwitchViewStep(row.id, row.heading, row.description, row.picture);
            return true;
        case StepKind::kExpertSwitch:
            // In Expert already, there is nothing to switch, so the step is skipped the way the
            // user was travelling.
            if (EditSteps::IsExpertCurrent()) {
                EditSteps::PassOnInTravelDirection();
                return false;
            }
            break;
        case StepKind::kMediaChild:
            switch (EditSteps::ExpertSequenceVideo()) {
                case EditSteps::Media::kUnknown: return false;
                case EditSteps::Media::kMissing: edit.StartChildWorkflow(GE::kGEAddMediaClassID, false); return false;
                case EditSteps::Media::kPresent: break;
            }
            break;
        case StepKind::kClipStep: EditSteps::TellClipViews(row.id); break;
        case StepKind::kPassOn: EditSteps::PassOnInTravelDirection(); return false;
        case StepKind::kPlain:
        case StepKind::kDone: break;
    }
    ShowTexts(row, hasChild);
    return true;
}

// True means a workspace exists and nothing was shown; false means the bare heading is already on
// screen. A kWhenChild row gets no Back here.
bool ShowHeadingOnlyWithoutWorkspace(const StepFace& row) {
    if (EditSteps::HasCurrentWorkspace()) return true;
    EditSteps::ShowStep({.heading = EditSteps::Text(row.heading),
                         .step = row.id,
                         .picture = row.picture,
                         .next = row.next,
                         .back = row.back == BackButton::kOn});
    return false;
}

// Only kDone posts the completion message for the whole workflow.
void Next(const StepFace& row) {
    switch (row.kind) {
        case StepKind::kSwitchView: EditSteps::NextAtSwitchViewStep(row.id); return;
        case StepKind::kClipStep: EditSteps::NextWhenValidAtClipOptions(row.id); return;
        case StepKind::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); return;
        case StepKind::kPlain:
        case StepKind::kExpertSwitch:
        case StepKind::kMediaChild:
        case StepKind::kPassOn: EditSteps::PostStepDone(); return;
    }
}

void Back(const StepFace&) {}

}  // namespace GEW::StepKinds
