/*
 * Runs the Time Remapping launch checks in order and refuses whatever is left unless it is plain
 * video at normal speed.
 */
#include "Workflow/TimeRemappingValidator.h"

#include "ClipChecks.h"
#include "Messages.h"

namespace WF {

bool TimeRemappingValidator::Validate(qelcore::utility::PlatformString) {
    namespace msg = detail::msg;
    if (NoActiveSequence() || IsSelectionEmpty()) {
        detail::ShowMessage(msg::kTRNoClipText, msg::kTRNoClipTitle, 64);
        return false;
    }
    if (HasSeveralItems()) {
        detail::ShowMessage(msg::kTRMoreClipsText, msg::kTRMoreClipsTitle, 64);
        return false;
    }
    // Skips all later tests, so a Trimwise clip starts even when stabilised or offline.
    if (IsMomentTrimmingItem()) return true;
    if (IsStabilizerApplied()) {
        detail::ShowMessage(msg::kTRShakeText, msg::kTRShakeTitle, 64);
        return false;
    }
    // Comes second, so a stabilised clip with offline media gets only the stabilizer box.
    if (IsSelectedMediaOffline()) {
        detail::ShowMessage(msg::kTROfflineText, msg::kTROfflineTitle, 16);
        return false;
    }
    if (IsPlainVideoClip()) return true;
    detail::ShowMessage(msg::kTRInvalidText, msg::kTRInvalidTitle, 64);
    return false;
}

}  // namespace WF
