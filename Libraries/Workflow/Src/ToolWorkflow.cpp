/*
 * Gives the tools one common launch: Start runs the validator and, if it agrees, posts the stored
 * mode to the UI thread.
 */
#include "Workflow/ToolWorkflow.h"

#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "qelcore/messaging/Messaging.h"

namespace WF {

ToolWorkflow::ToolWorkflow(qelcore::utility::PlatformString workflowID, std::shared_ptr<WorkflowValidator> validator,
                           const ToolMode& mode)
    : GenericWorkflow(std::move(workflowID)), mMode(mode) {
    // The validator was built before this constructor ran, so it judges the selection of that
    // moment, not of a later Start.
    SetValidator(std::move(validator));
}

ToolWorkflow::~ToolWorkflow() = default;

bool ToolWorkflow::Start(qelcore::utility::PlatformString workflowID) {
    // A refusing check has told the user why.
    if (!GetValidator().Validate(std::move(workflowID))) return false;
    qelcore::messaging::PostMessageToUIThread(
        Dravo::kStation_Workflow, Dravo::SetupWorkflowModeMessage(mMode.viewID, mMode.scope, mMode.mainView));
    // Reports that the mode change was posted, not that the view has opened.
    return true;
}

bool ToolWorkflow::End(qelcore::utility::PlatformString) { return true; }

qelcore::classref::InterfaceRef<> ToolWorkflow::GetSelfRef() { return qelcore::classref::InterfaceRef<>(this); }

}  // namespace WF
