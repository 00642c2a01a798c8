#pragma once
// A guided edit that walks its steps without touching the editor: each step
// shows its analytics name in the information window, Next moves on and the
// last Next completes the edit. The step machine's tests run it in place of
// a real guided edit.
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/GuidedEdit.h"

namespace GEW {

class PlaceholderGuidedEdit : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void UpdateHighlight() override;

protected:
    // A child guided edit (isChild) runs inside another one: its names carry
    // the running edit's prefix and its last Next only reports the step done.
    PlaceholderGuidedEdit(GE::Steps::StepSpan steps, bool isChild) : mSteps(steps), mIsChild(isChild) {}

private:
    GE::Steps::StepSpan mSteps;
    bool mIsChild;
};

}  // namespace GEW
