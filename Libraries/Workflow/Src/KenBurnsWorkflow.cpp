/*
 * Supplies the Pan and Zoom check and view ids to ToolWorkflow; making the workflow also makes its
 * validator, which captures the current selection at that moment.
 */
#include "Workflow/KenBurnsWorkflow.h"

#include "Workflow/KenBurnsValidator.h"
#include "Workspace/WorkspaceIDs.h"

namespace WF {

namespace {
ToolMode KenBurnsMode() { return {WSP::kKBViewID, u"global", u"KenBurnsMainView"}; }
}  // namespace

KenBurnsWorkflow::KenBurnsWorkflow() : KenBurnsWorkflow(qelcore::utility::PlatformString()) {}

KenBurnsWorkflow::KenBurnsWorkflow(qelcore::utility::PlatformString workflowID)
    : ToolWorkflow(std::move(workflowID), std::make_shared<KenBurnsValidator>(), KenBurnsMode()) {}

KenBurnsWorkflow::~KenBurnsWorkflow() = default;

}  // namespace WF
