#pragma once
// What a view does with the guided-edit steps it is told, as one table of
// rows (step, reaction, control name): the control a step points at, found
// among the view's descendants by its name (Tuvex::ViewBase::GetName), is
// drawn with the highlight frame and the overlay's arrow points at it; a view
// told any step stays usable beside the information window, as the editor's
// own views make themselves. System views and the platform's views share it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "CoachMarks/ArrowDirection.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowMove.h"
#include "CoachMarks/GuidedLight.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"

namespace GE {

// What a view does at a step of its table.
enum class GuidedReaction {
    // The control is lit and the arrow points at it.
    kPoint,
    // As kPoint, and using the control (GuidedMarks::Use) finishes the step.
    kPointUntilUsed,
};

// What Next does at a step of the view's table whose edit leaves the step to
// the view: a step Next only told to leave would strand the user, whose
// control then works but reports nothing.
enum class GuidedNext {
    // The control stays lit and the step waits for the user's choice (a
    // preset, a drop, a recording), which still ends it when it comes.
    kWait,
    // Next works like a click on the control: the view does the step's
    // action (opens its panel, starts its tool), which ends the step.
    kClick,
};

struct GuidedMark {
    Steps::StepID step;
    GuidedReaction reaction;
    const char* control;
    ArrowDirection direction;
    GuidedNext next = GuidedNext::kWait;
};

// The view itself or its first descendant of the name (null when none).
Tuvex::ViewBase* FindNamedControl(Tuvex::ViewBase& root, std::string_view name);

// Where the arrow's tip goes: the middle of the control's side it points at.
Tuvex::Point GuidedArrowTip(const Tuvex::Rect& r, ArrowDirection direction);

// A step may have several rows, in the order the user works through their
// controls: the first is pointed at when the step begins, and Advance
// moves on to the next once its control has been set. The step told is
// forgotten, and its control goes out, when the step ends, whether or not
// the next step tells the view.
class GuidedMarks : public GuidedLight {
public:
    explicit GuidedMarks(std::span<const GuidedMark> marks) : mMarks(marks) {}

    // The table's row of the step (null when the view does nothing then).
    const GuidedMark* Find(Steps::StepID step) const;
    // The row pointed at for the step told last (null when none is).
    const GuidedMark* Current() const { return mStep != 0 ? mRow : nullptr; }
    // The step told last (0 once left or ended).
    Steps::StepID GetStep() const { return mStep; }
    // The control lit now (empty when none).
    const std::string& GetLit() const { return mLit; }

    // A step begins: the previous step's control goes out, this step's
    // lights. The overlay's own states (Steps::kGuidedEditsStarted and
    // kGuidedEditsEnded) make the view usable beside it, and end that.
    void Begin(Tuvex::ViewBase& root, Steps::StepID step);
    // The step is pointed at again (its control moved, or was shown).
    void Repoint(Tuvex::ViewBase& root, Steps::StepID step);
    // The row's control does not show now (the user showed another part of
    // the view): the control that shows it again (way) is lit and pointed
    // at in its place, until the step is pointed at again.
    void PointAtTheWay(Tuvex::ViewBase& root, std::string_view way);
    // A view shown after its step began (a tool's panel opened by the step
    // before it) takes the guided edit's current step up, when it has a row
    // for it.
    void Join(Tuvex::ViewBase& root);
    void Leave(Tuvex::ViewBase& root);
    // The guided edit told the view to leave the step: Back leaves it; Next
    // does what the step's row says, once the edit has handled the Next (an
    // edit that moved on by itself has ended the step, and nothing is
    // clicked then).
    void Leave(Tuvex::ViewBase& root, GEWorkflowMove move);
    void End(Tuvex::ViewBase& root);
    // The user used the control: at a step that waits for it, the step is
    // reported done to the guided edit. True when it was.
    bool Use(std::string_view control) const;
    // The control of the current row was set: when the step has a row after
    // it, that row's control is lit and pointed at instead. True when it was.
    bool Advance(Tuvex::ViewBase& root, std::string_view control);

    void PutOutGuidedLight() override;

private:
    void Point(Tuvex::ViewBase& root);
    void Unlight(Tuvex::ViewBase& root);
    // Clicks the step's control unless the step has ended by then, after
    // hops turns of the UI loop; a control that does not show or take
    // clicks yet is looked at again, waits times at most.
    void ClickLater(Steps::StepID step, int hops, int waits);

    std::span<const GuidedMark> mMarks;
    Steps::StepID mStep = 0;
    const GuidedMark* mRow = nullptr;
    std::string mLit;
    // The view told the step.
    Tuvex::WeakRef<Tuvex::ViewBase> mRoot;
};

}  // namespace GE
