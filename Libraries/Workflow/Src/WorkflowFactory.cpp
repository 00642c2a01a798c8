/*
 * Turns a workflow id into a new workflow object and hands it out as an IWFWorkflow reference. The
 * factory is reached through a singleton and counts its own references. Each created workflow
 * builds its validator at once, so GetWorkflow should be called when the selection to be checked
 * is in place.
 */
#include "Workflow/WorkflowFactory.h"

#include "Workflow/GlowmendWorkflow.h"
#include "Workflow/KenBurnsWorkflow.h"
#include "Workflow/MomentTrimmingWorkflow.h"
#include "Workflow/TimeRemappingWorkflow.h"
#include "Workflow/WorkflowIDs.h"
#include "qelcore/utility/Singleton.h"

namespace WF {

using qelcore::classref::InterfaceRef;

const qelcore::classref::InterfaceID& WorkflowFactory::GetIID() {
    // Built on the first call, so the id is usable whatever the initialisation order of other
    // files.
    static const qelcore::utility::Guid iid{"CB864E19-987F-456A-98B7-677578A9144A"};
    return iid;
}

WorkflowFactory::~WorkflowFactory() = default;

std::uint32_t WorkflowFactory::AddRef() { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint32_t WorkflowFactory::Release() {
    // The acquire-release order makes other threads' earlier writes visible to the thread that
    // deletes; fetch_sub returns the old count, so 1 becomes 0 here.
    const std::uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

qelcore::classref::ResultCode WorkflowFactory::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == GetIID()) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

InterfaceRef<WorkflowFactory> WorkflowFactory::Instance() {
    return qelcore::utility::Singleton<WorkflowFactory>::Instance();
}

void WorkflowFactory::DeleteInstance() { qelcore::utility::Singleton<WorkflowFactory>::DeleteInstance(); }

InterfaceRef<IWFWorkflow> WorkflowFactory::GetWorkflow(qelcore::utility::PlatformString workflowID) {
    // Stays null for an unknown id, and the caller then gets a null reference.
    InterfaceRef<GenericWorkflow> made;
    if (workflowID == kMomentTrimmingWorkflowID) made = qelcore::classref::MakeRef<MomentTrimmingWorkflow>(workflowID);
    else if (workflowID == kTimeRemappingWorkflowID) made = qelcore::classref::MakeRef<TimeRemappingWorkflow>(workflowID);
    else if (workflowID == kKenBurnsWorkflowID) made = qelcore::classref::MakeRef<KenBurnsWorkflow>(workflowID);
    else if (workflowID == kGlowmendWorkflowID) made = qelcore::classref::MakeRef<GlowmendWorkflow>(workflowID);
    return made ? qelcore::classref::QueryInterfaceRef<IWFWorkflow>(made.get()) : InterfaceRef<IWFWorkflow>();
}

}  // namespace WF
