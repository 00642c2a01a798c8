#pragma once
// The time remapping tool's workflow.
#include "Workflow/ToolWorkflow.h"

namespace WF {

class TimeRemappingWorkflow : public ToolWorkflow {
public:
    TimeRemappingWorkflow();
    explicit TimeRemappingWorkflow(qelcore::utility::PlatformString workflowID);

protected:
    ~TimeRemappingWorkflow() override;
};

}  // namespace WF
