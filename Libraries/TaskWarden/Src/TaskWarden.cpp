/*
 * Keeps one reference-counted manager in a singleton and uses it to start workflows. StartWorkflow
 * asks the factory for a workflow, then lets that workflow decide and start. The manager's end
 * also deletes the factory, so the next user gets a new one.
 */
#include "TaskWarden/TaskWarden.h"

#include "Workflow/WorkflowFactory.h"
#include "qelcore/utility/Singleton.h"

namespace WFM {

using qelcore::classref::InterfaceRef;

const qelcore::classref::InterfaceID& TaskWarden::GetIID() {
    // The id the workspace manager and the guided-edit manager answer too.
    static const qelcore::utility::Guid iid{"96527491-2792-4F0B-82B0-625251500119"};
    return iid;
}

TaskWarden::TaskWarden() : Tuvex::Commander(nullptr) {}

TaskWarden::~TaskWarden() { WF::WorkflowFactory::DeleteInstance(); }

std::uint32_t TaskWarden::AddRef() { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

// The acquire-release order makes other threads' last writes visible before the delete. The count
// is kept in a local because the object may be gone by the return.
std::uint32_t TaskWarden::Release() {
    const std::uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

qelcore::classref::ResultCode TaskWarden::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == GetIID()) {
        // The manager itself, not its Unknown part: the two bases sit at
        // different addresses.
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

InterfaceRef<TaskWarden> TaskWarden::Instance() { return qelcore::utility::Singleton<TaskWarden>::Instance(); }

void TaskWarden::DeleteInstance() { qelcore::utility::Singleton<TaskWarden>::DeleteInstance(); }

bool TaskWarden::StartWorkflow(qelcore::utility::PlatformString workflowID) {
    InterfaceRef<WF::IWFWorkflow> workflow;
    {
        // The factory reference ends with this block, before the workflow starts; the workflow is
        // held by its own reference.
        auto factory = WF::WorkflowFactory::Instance();
        if (!factory) throw qelcore::classref::NullInterfaceException();
        workflow = factory->GetWorkflow(workflowID);
    }
    if (workflow && workflow->CanStart()) return workflow->Start(workflowID);
    return false;
}

// Accepts any id and changes nothing.
bool TaskWarden::EndWorkflow(qelcore::utility::PlatformString) { return true; }

}  // namespace WFM
