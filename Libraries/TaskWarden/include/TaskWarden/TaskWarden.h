#pragma once
// Starts a tool workflow by its workflow id: gets a new workflow from the
// workflow factory, lets its launch check look at the selection and starts
// the tool. A commander of its own (without a super-commander) that obeys no
// command itself.
#include <atomic>

#include "Tuvex/Commander.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/PlatformString.h"

namespace WFM {

class TaskWarden : public Tuvex::Commander, public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    static qelcore::classref::InterfaceRef<TaskWarden> Instance();
    static void DeleteInstance();

    // False (and nothing shown) when the id names no workflow, or when the
    // launch check refused (it told the user why).
    bool StartWorkflow(qelcore::utility::PlatformString workflowID);
    bool EndWorkflow(qelcore::utility::PlatformString workflowID);

    TaskWarden();
    // Takes the workflow factory with it.
    ~TaskWarden() override;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    virtual qelcore::classref::InterfaceRef<> GetSelfRef() { return qelcore::classref::InterfaceRef<>(this); }

private:
    std::atomic<std::uint32_t> mRefCount{0};
};

}  // namespace WFM
