/*
 * Supplies the Trimwise check and view ids to ToolWorkflow. Its mode carries the scope
 * "momenttrimming", where the other three tools use "global", so the posted message differs in
 * scope as well as view.
 */
#include "Workflow/MomentTrimmingWorkflow.h"

#include "Workflow/MomentTrimmingValidator.h"
#include "Workspace/WorkspaceIDs.h"

namespace WF {

namespace {
ToolMode MomentTrimmingMode() { return {WSP::kMTViewID, u"momenttrimming", u"MTView"}; }
}  // namespace

MomentTrimmingWorkflow::MomentTrimmingWorkflow() : MomentTrimmingWorkflow(qelcore::utility::PlatformString()) {}

MomentTrimmingWorkflow::MomentTrimmingWorkflow(qelcore::utility::PlatformString workflowID)
    : ToolWorkflow(std::move(workflowID), std::make_shared<MomentTrimmingValidator>(), MomentTrimmingMode()) {}

MomentTrimmingWorkflow::~MomentTrimmingWorkflow() = default;

}  // namespace WF
