#pragma once
// What the four tool workflows share: after the launch check passes, a start
// asks the editor (on Dravo's workflow station) to set up the tool's mode
// with the tool's view.
#include "Workflow/GenericWorkflow.h"

namespace WF {

struct ToolMode {
    const qelcore::utility::PlatformString& viewID;
    const char16_t* scope;
    const char16_t* mainView;
};

class ToolWorkflow : public GenericWorkflow {
public:
    bool Start(qelcore::utility::PlatformString workflowID) override;
    bool End(qelcore::utility::PlatformString workflowID) override;
    qelcore::classref::InterfaceRef<> GetSelfRef() override;

protected:
    ToolWorkflow(qelcore::utility::PlatformString workflowID, std::shared_ptr<WorkflowValidator> validator,
                 const ToolMode& mode);
    ~ToolWorkflow() override;

private:
    ToolMode mMode;
};

}  // namespace WF
