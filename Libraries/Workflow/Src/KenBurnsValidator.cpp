/*
 * Runs the Pan and Zoom launch checks in order; the first one that applies decides the answer, so
 * at most one box appears.
 */
#include "Workflow/KenBurnsValidator.h"

#include "ClipChecks.h"
#include "Messages.h"

namespace WF {

bool KenBurnsValidator::Validate(qelcore::utility::PlatformString) {
    namespace msg = detail::msg;
    if (NoActiveSequence() || IsSelectionEmpty()) {
        detail::ShowMessage(msg::kKBNoClipText, msg::kKBNoClipTitle, 64);
        return false;
    }
    if (HasSeveralItems()) {
        detail::ShowMessage(msg::kKBMoreClipsText, msg::kKBMoreClipsTitle, 64);
        return false;
    }
    // Leaves before the media tests, so a Trimwise clip with offline media starts without a
    // warning.
    if (IsMomentTrimmingItem()) return true;
    if (IsSelectedMediaOffline()) {
        // Only a warning: the tool still starts.
        detail::ShowMessage(msg::kKBOfflineText, msg::kKBOfflineTitle, 16);
        return true;
    }
    if (IsAdjustmentLayer()) {
        detail::ShowMessage(msg::kKBAdjustmentText, msg::kKBAdjustmentTitle, 16);
        return false;
    }
    return true;
}

}  // namespace WF
