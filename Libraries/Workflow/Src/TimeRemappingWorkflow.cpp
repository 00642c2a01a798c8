/*
 * Supplies the Time Remapping check and view ids to ToolWorkflow; the constructor without an
 * argument passes on an empty workflow id, and both end in the same base constructor.
 */
#include "Workflow/TimeRemappingWorkflow.h"

#include "Workflow/TimeRemappingValidator.h"
#include "Workspace/WorkspaceIDs.h"

namespace WF {

namespace {
ToolMode TimeRemappingMode() { return {WSP::kTRViewID, u"global", u"TimeRemapMainView"}; }
}  // namespace

TimeRemappingWorkflow::TimeRemappingWorkflow() : TimeRemappingWorkflow(qelcore::utility::PlatformString()) {}

TimeRemappingWorkflow::TimeRemappingWorkflow(qelcore::utility::PlatformString workflowID)
    : ToolWorkflow(std::move(workflowID), std::make_shared<TimeRemappingValidator>(), TimeRemappingMode()) {}

TimeRemappingWorkflow::~TimeRemappingWorkflow() = default;

}  // namespace WF
