/*
 * Supplies the Glowmend check and view ids to ToolWorkflow, which does the launching: it runs the
 * check first and posts the ids only when it passes.
 */
#include "Workflow/GlowmendWorkflow.h"

#include "Workflow/GlowmendValidator.h"
#include "Workspace/WorkspaceIDs.h"

namespace WF {

namespace {
ToolMode GlowmendMode() { return {WSP::kGlowmendViewID, u"global", u"GlowmendMainView"}; }
}  // namespace

GlowmendWorkflow::GlowmendWorkflow() : GlowmendWorkflow(qelcore::utility::PlatformString()) {}

GlowmendWorkflow::GlowmendWorkflow(qelcore::utility::PlatformString workflowID)
    : ToolWorkflow(std::move(workflowID), std::make_shared<GlowmendValidator>(), GlowmendMode()) {}

GlowmendWorkflow::~GlowmendWorkflow() = default;

}  // namespace WF
