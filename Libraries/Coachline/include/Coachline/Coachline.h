#pragma once
// The base of every guided edit: the step machine the overlay drives through
// GE::IGEWorkflow. It keeps the current step, moves forward and back on the
// overlay's requests, runs one child guided edit (adding media) inside the
// edit and keeps the information window's progress bar counting across
// parent and child. What a step shows is the edit's own ShowCurrentStep.
//
// No exception leaves it: a step handler that throws is reported as a broken
// contract naming the step, and the step stays what it was.
#include <cstdint>
#include <memory>

#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/IGEWorkflow.h"
#include "Coachline/ChildContext.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace GEW {

namespace Testing {
struct ContextAccess;
}  // namespace Testing

class Coachline : public GE::IGEWorkflow, public qelcore::messaging::Listener {
public:
    Coachline() = default;
    ~Coachline() override;
    Coachline(const Coachline&) = delete;
    Coachline& operator=(const Coachline&) = delete;

    // Clears the step machine (not the child, not infoPanelState); every
    // guided edit's Start calls it, then sets its steps and progress range.
    void Start() override;
    // Closes the platform's rich tool tip, then shows the current step.
    void Show() override;
    // Lets the child go.
    void End() override;
    void ShowCurrentStep() override {}
    void MoveToNextStep() override;
    void MoveToPrevStep() override;
    // Forwarded to a running child; nothing otherwise.
    void OnNext() override;
    void OnBack() override;
    void Reserved() override {}
    // The child's step while inside it.
    std::uint32_t GetCurrentStep() override;
    qelcore::utility::PlatformString GetCurrentStepName() override;
    std::int32_t GetInfoPanelState() override;
    // Opens the help page of the current step.
    void ShowMoreInfo() override;
    void OnDragAndDropDone(std::uint32_t) override {}
    // The edit's own last step, also while a child runs.
    bool IsLastStep() override;
    void UpdateHighlight() override;
    // Shows the edit's own current step again (never the child's).
    void ReInitState() override;
    // The child's OnUpdateInfoPanel while inside it, else the edit's own.
    void UpdateInfoPanel(std::uint32_t state) override;
    void OnUpdateInfoPanel(std::uint32_t) override {}

    virtual bool HasRequiredMedia() { return true; }
    // Creates the child guided edit of the class id and enters it at the
    // current step. A class id that makes no guided edit is a contract report
    // and changes nothing.
    virtual void StartChildWorkflow(const qelcore::utility::Guid& classID, bool backAllowed);
    virtual bool IsInChildWorkflow() const;
    virtual bool ChildAllowsBack() const;
    // A counted reference to the guided edit itself.
    virtual qelcore::classref::InterfaceRef<> GetSelfRef() = 0;

protected:
    using StepID = GE::Steps::StepID;

    // Sets the information window's progress range, only when the child
    // range is known.
    void SetChildProgressRange(std::int32_t first, std::int32_t last) const;
    // What a Start does after the base's: the edit's own steps from first
    // (shown first) to last, the child's from childFirst to childLast (0 for
    // an edit that starts none), and the range on the information window.
    void BeginSteps(std::int32_t first, std::int32_t last, std::int32_t childFirst = 0, std::int32_t childLast = 0);
    // The same with the child's steps as the span its ids give.
    void BeginSteps(StepID first, StepID last, GE::Steps::StepSpan childSteps);

    // The edit's own step (never the child's); 0 until started.
    StepID CurrentStep() const { return machine.currentStep; }
    StepID FirstStep() const { return static_cast<StepID>(machine.firstStep); }
    StepID LastStep() const { return static_cast<StepID>(machine.lastStep); }
    // A child was started in this run (it may have been left since).
    bool HasChild() const { return static_cast<bool>(machine.child); }
    // Makes the step current without showing it: the next move starts from
    // there (a message posted before returning moves on from the step).
    void JumpTo(StepID step) { machine.currentStep = step; }
    // The progress bar starts at the step from now on, and the edit shows it.
    void RestartAt(StepID step);
    // The child's steps, for the child started next.
    void SetChildRange(GE::Steps::StepSpan childSteps);
    // Where Back from the step lands; the step before it unless an edit
    // passes over steps that only a forward move reaches.
    virtual StepID BackLandsOn(StepID from) const { return from - 1; }

    // currentStep when the child was started; 0 while none was.
    StepID ChildEntryStep() const { return static_cast<StepID>(machine.entryStep); }

    // The values this edit leaves for its child; a child's is its parent's.
    ChildContext& Context() const { return *context; }

    // Written only by the edits that use it.
    std::uint32_t infoPanelState = 0;

private:
    // Tests set a parent's values up and read them back as its media test
    // and its child would.
    friend struct Testing::ContextAccess;

    std::shared_ptr<ChildContext> context = std::make_shared<ChildContext>();
    struct Machine {
        // The first step of the progress bar.
        std::int32_t firstStep = 0;
        // The step shown; 0 until started (the moves then do nothing).
        std::uint32_t currentStep = 0;
        std::int32_t lastStep = 0;
        // currentStep when the child was started; 0 while none was.
        std::int32_t entryStep = 0;
        // The child's steps (3000-3003 or 2200-2208); 0 when the edit starts none.
        std::int32_t childFirstStep = 0;
        std::int32_t childLastStep = 0;
        qelcore::classref::InterfaceRef<GE::IGEWorkflow> child;
        bool childBackAllowed = false;
        bool insideChild = false;
        // The child was once finished forward: re-entering it shows its last
        // step number.
        bool childCompleted = false;
    };
    Machine machine;

    struct MachineState {
        std::uint32_t currentStep;
        bool insideChild;
        bool childCompleted;
    };
    MachineState Save() const { return {machine.currentStep, machine.insideChild, machine.childCompleted}; }
    void Restore(const MachineState& state);
    void MoveToNextStepUnguarded();
    void MoveToPrevStepUnguarded();
    void ReEnterChild();
};

}  // namespace GEW
