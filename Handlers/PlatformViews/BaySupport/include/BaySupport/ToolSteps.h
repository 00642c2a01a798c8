#pragma once
// The guided-edit steps that run inside a clip tool's panel, and where the
// edit goes when the panel closes while it stands at one of them: the user
// who cancels is taken back to the step whose button opens the tool, the
// user who applies the tool's work on to the step after the tool's (or to
// the edit's end when the tool's steps are its last). Taken a step at a time,
// as Back and Next take it, so that each step's views hear of the move.
// A panel whose step has no such button before it (the panel came up with
// the step) opens again at the step instead.
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace BaySupport {

struct ToolSteps {
    GE::Steps::StepSpan inside;
    // The step whose button opens the tool.
    GE::Steps::StepID opener;
    // The step after the tool's work; 0 when the edit ends with it.
    GE::Steps::StepID after;
};

enum class ToolClosed { kCancelled, kApplied };

namespace internal {
inline void MoveOutOfToolSteps(ToolSteps tool, ToolClosed closed, int hops) {
    // Run after what the panel's own handler posted: a step the guided edit
    // has left by then is left alone.
    qelcore::threads::AsyncCallFromMainThread([tool, closed, hops] {
        const auto manager = GE::CoachMarksManager::Instance();
        if (!manager || !manager->IsActive() || hops <= 0) return;
        const auto step = static_cast<GE::Steps::StepID>(manager->GetWorkflowStepID());
        if (!GE::Steps::IsStepOf(tool.inside, step)) return;
        const auto& station = GE::GetGEManagerStation();
        if (closed == ToolClosed::kCancelled) {
            qelcore::messaging::BroadcastMessage(station, GE::GEMoveToPrevStepMessage());
        } else if (tool.after == 0) {
            qelcore::messaging::BroadcastMessage(station, GE::GEWorkflowCompleteMessage());
            return;
        } else {
            qelcore::messaging::BroadcastMessage(station, GE::GEStepDoneMessage());
        }
        MoveOutOfToolSteps(tool, closed, hops - 1);
    });
}
}  // namespace internal

// The tool's panel closed: a guided edit standing at a step inside the tool
// of one of the rows is moved out of them.
inline void LeaveToolSteps(std::span<const ToolSteps> tools, ToolClosed closed) {
    const auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return;
    const auto step = static_cast<GE::Steps::StepID>(manager->GetWorkflowStepID());
    for (const ToolSteps& tool : tools)
        if (GE::Steps::IsStepOf(tool.inside, step)) {
            // One move per step inside, and one more.
            const int hops = static_cast<int>(tool.inside.last - tool.inside.first) + 2;
            internal::MoveOutOfToolSteps(tool, closed, hops);
            return;
        }
}

// The panel closed (its own close or the desktop's close request) while the
// guided step showing points into it: once the close has run its course
// (a panel the desktop closed has taken its window down with it), open
// puts the panel on the screen again and the step's control is lit and
// pointed at anew, since that control is the step's way on. A step left
// meanwhile is left alone.
inline void OpenAgainAtStep(Tuvex::ViewBase& root, GE::GuidedMarks& marks, std::function<void()> open) {
    const auto manager = GE::CoachMarksManager::Instance();
    const GE::Steps::StepID step = marks.GetStep();
    if (!manager || !manager->IsActive() || step == 0 || manager->GetWorkflowStepID() != step) return;
    qelcore::threads::AsyncCallFromMainThread(
        [self = Tuvex::WeakRef<Tuvex::ViewBase>(&root), &marks, step, open = std::move(open)] {
            Tuvex::ViewBase* view = self.Get();
            const auto manager = GE::CoachMarksManager::Instance();
            if (!view || !manager || !manager->IsActive() || manager->GetWorkflowStepID() != step) return;
            open();
            marks.Begin(*view, step);
        });
}

}  // namespace BaySupport
