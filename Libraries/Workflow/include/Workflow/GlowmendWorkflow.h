#pragma once
// The automatic tone correction tool's workflow.
#include "Workflow/ToolWorkflow.h"

namespace WF {

class GlowmendWorkflow : public ToolWorkflow {
public:
    GlowmendWorkflow();
    explicit GlowmendWorkflow(qelcore::utility::PlatformString workflowID);

protected:
    ~GlowmendWorkflow() override;
};

}  // namespace WF
