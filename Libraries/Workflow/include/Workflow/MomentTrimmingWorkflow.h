#pragma once
// The Trimwise moment trimming tool's workflow.
#include "Workflow/ToolWorkflow.h"

namespace WF {

class MomentTrimmingWorkflow : public ToolWorkflow {
public:
    MomentTrimmingWorkflow();
    explicit MomentTrimmingWorkflow(qelcore::utility::PlatformString workflowID);

protected:
    ~MomentTrimmingWorkflow() override;
};

}  // namespace WF
