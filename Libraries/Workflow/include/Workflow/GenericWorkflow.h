#pragma once
// The base of the four tool workflows: the workflow id and the launch check.
#include <atomic>
#include <memory>

#include "Workflow/IWFWorkflow.h"
#include "Workflow/WorkflowValidator.h"

namespace WF {

class GenericWorkflow : public IWFWorkflow {
public:
    // An empty workflow id (the class factory's workflows).
    GenericWorkflow();
    explicit GenericWorkflow(qelcore::utility::PlatformString workflowID);

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }

    bool Start(qelcore::utility::PlatformString workflowID) override;
    bool End(qelcore::utility::PlatformString workflowID) override;
    bool CanStart() override;

    virtual qelcore::classref::InterfaceRef<> GetSelfRef();

    const qelcore::utility::PlatformString& GetWorkflowID() const { return mWorkflowID; }

protected:
    ~GenericWorkflow() override;
    // The launch check, built when the workflow is.
    void SetValidator(std::shared_ptr<WorkflowValidator> validator) { mValidator = std::move(validator); }
    WorkflowValidator& GetValidator() const { return *mValidator; }

private:
    std::atomic<std::uint32_t> mRefCount{0};
    std::shared_ptr<WorkflowValidator> mValidator;
    qelcore::utility::PlatformString mWorkflowID;
};

}  // namespace WF
