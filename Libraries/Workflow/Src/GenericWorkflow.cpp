/*
 * Supplies the default workflow: a reference-counted object that answers for the IWFWorkflow
 * interface and agrees to every start and end, ignoring the string passed in. Both constructors
 * give it a validator of its own.
 */
#include "Workflow/GenericWorkflow.h"

namespace WF {

const qelcore::classref::InterfaceID& IWFWorkflow::GetIID() {
    static const qelcore::utility::Guid iid{"B9306000-AC3A-4A2B-8C35-123BE636E7A2"};
    return iid;
}

GenericWorkflow::GenericWorkflow() : mValidator(std::make_shared<WorkflowValidator>()) {}

GenericWorkflow::GenericWorkflow(qelcore::utility::PlatformString workflowID)
    : mValidator(std::make_shared<WorkflowValidator>()), mWorkflowID(std::move(workflowID)) {}

GenericWorkflow::~GenericWorkflow() = default;

std::uint32_t GenericWorkflow::AddRef() { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

// The object deletes itself at zero, so it must have been made with new. The count is kept in a
// local because the member is gone after the delete; an old value of 1 leaves 0.
std::uint32_t GenericWorkflow::Release() {
    // The acquire-release order makes other threads' earlier writes to the object visible before
    // the last holder destroys it.
    const std::uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

qelcore::classref::ResultCode GenericWorkflow::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == IWFWorkflow::GetIID()) {
        *out = static_cast<IWFWorkflow*>(this);
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

bool GenericWorkflow::Start(qelcore::utility::PlatformString) { return true; }
bool GenericWorkflow::End(qelcore::utility::PlatformString) { return true; }
bool GenericWorkflow::CanStart() { return true; }

qelcore::classref::InterfaceRef<> GenericWorkflow::GetSelfRef() { return qelcore::classref::InterfaceRef<>(this); }

}  // namespace WF
