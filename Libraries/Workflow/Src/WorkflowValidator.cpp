/*
 * Captures the selected video items of the active sequence once, at construction, and answers
 * questions about them for the tools' validators. Later selection changes do not reach mItems,
 * whereas NoActiveSequence asks afresh each time. The tests for a single clip answer false when
 * there is not exactly one item or it has no child clip.
 */
#include "Workflow/WorkflowValidator.h"

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "ClipChecks.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Dravo.h"

namespace WF {

WorkflowValidator::WorkflowValidator() {
    auto sequence = Dravo::GetActiveSequence();
    // Leaves mItems empty, so a missing sequence also counts as an empty selection.
    if (!sequence) return;
    BE::Ref<BE::ITrackItemGroup> group(sequence->GetCurrentSelection());
    if (!group) return;
    // Still images are video media too.
    mItems = group->GetItems(BE::kMediaType_Video);
}

WorkflowValidator::~WorkflowValidator() = default;

bool WorkflowValidator::Validate(qelcore::utility::PlatformString) { return true; }

bool WorkflowValidator::NoActiveSequence() { return !Dravo::GetActiveSequence(); }

bool WorkflowValidator::IsSelectionEmpty() const { return mItems.empty(); }

bool WorkflowValidator::HasSeveralItems() const { return mItems.size() > 1; }

// Looks at the first item only, so callers rule out several items beforehand.
bool WorkflowValidator::IsMomentTrimmingItem() const {
    return !mItems.empty() && Dravo::MTUtils::IsMTTrackItem(mItems.front());
}

bool WorkflowValidator::IsSelectedMediaOffline() const {
    if (mItems.size() != 1) return false;
    auto child = detail::ChildClipOf(mItems.front());
    if (!child) return false;
    return Dravo::ProjectItemHelpers::IsMediaOffline(child->GetMasterClip());
}

bool WorkflowValidator::IsAdjustmentLayer() const {
    if (mItems.size() != 1) return false;
    auto child = detail::ChildClipOf(mItems.front());
    if (!child) return false;
    return detail::RequireMasterClip(child)->IsAdjustmentLayer();
}

bool WorkflowValidator::IsPlainVideoClip() const {
    if (mItems.size() != 1) return false;
    auto child = detail::ChildClipOf(mItems.front());
    if (!child) return false;
    auto master = detail::RequireMasterClip(child);
    if (master->IsAdjustmentLayer()) return false;
    // Speed is compared with a tolerance: the tests accept 1.00004 and refuse 1.00005.
    if (!detail::IsNormalSpeed(detail::RequireClip(child)->GetSpeed())) return false;
    return detail::IsPlainVideoMedia(master);
}

// Like the Trimwise test it reads only the first item and is false for an empty selection.
bool WorkflowValidator::IsStabilizerApplied() const {
    return !mItems.empty() && Dravo::Utilities::IsStabilizerEffectApplied(mItems.front());
}

}  // namespace WF
