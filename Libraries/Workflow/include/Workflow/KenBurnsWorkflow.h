#pragma once
// The pan and zoom tool's workflow.
#include "Workflow/ToolWorkflow.h"

namespace WF {

class KenBurnsWorkflow : public ToolWorkflow {
public:
    KenBurnsWorkflow();
    explicit KenBurnsWorkflow(qelcore::utility::PlatformString workflowID);

protected:
    ~KenBurnsWorkflow() override;
};

}  // namespace WF
