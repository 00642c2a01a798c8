#pragma once
// Makes a new tool workflow for a workflow id. The workflows are made here
// directly, not through the class factory.
#include <atomic>

#include "Workflow/IWFWorkflow.h"

namespace WF {

class WorkflowFactory : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    static qelcore::classref::InterfaceRef<WorkflowFactory> Instance();
    static void DeleteInstance();

    // A new workflow for the id (exact, case-sensitive comparison); empty
    // when the id names none.
    qelcore::classref::InterfaceRef<IWFWorkflow> GetWorkflow(qelcore::utility::PlatformString workflowID);

    WorkflowFactory() = default;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    virtual qelcore::classref::InterfaceRef<> GetSelfRef() { return qelcore::classref::InterfaceRef<>(this); }

    virtual ~WorkflowFactory();

private:
    std::atomic<std::uint32_t> mRefCount{0};
};

}  // namespace WF
