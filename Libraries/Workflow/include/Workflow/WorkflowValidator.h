#pragma once
// The base of the tools' launch checks: the selected video (and still-image)
// track items of the active sequence, taken when the check is built, and the
// clip checks the four launch checks are made of. Checks only read the
// project; they never change it.
#include <vector>

#include "BE/ITrackItem.h"
#include "qelcore/utility/PlatformString.h"

namespace WF {

class WorkflowValidator {
public:
    // Without an active sequence, or when its selection gives no item
    // group, the list is empty and each check shows its no-selection message.
    WorkflowValidator();
    virtual ~WorkflowValidator();
    WorkflowValidator(const WorkflowValidator&) = delete;
    WorkflowValidator& operator=(const WorkflowValidator&) = delete;

    // True in the base: the tool may start.
    virtual bool Validate(qelcore::utility::PlatformString workflowID);

    static bool NoActiveSequence();
    bool IsSelectionEmpty() const;
    bool HasSeveralItems() const;
    // The first item is a Trimwise clip.
    bool IsMomentTrimmingItem() const;
    // Exactly one clip item, whose media is offline.
    bool IsSelectedMediaOffline() const;
    // Exactly one clip item, whose master clip is an adjustment layer.
    bool IsAdjustmentLayer() const;
    // Exactly one item, a clip of plain video at normal speed (no title, no still).
    bool IsPlainVideoClip() const;
    // The first item carries the stabiliser (callers check for one item first).
    bool IsStabilizerApplied() const;

protected:
    const std::vector<BE::Ref<BE::ITrackItem>>& GetItems() const { return mItems; }

private:
    std::vector<BE::Ref<BE::ITrackItem>> mItems;
};

}  // namespace WF
