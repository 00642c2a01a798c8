/*
 * Lets the tool start only when the active sequence has exactly one selected video-media item;
 * every refusal shows the same box.
 */
#include "Workflow/GlowmendValidator.h"

#include "ClipChecks.h"
#include "Messages.h"

namespace WF {

bool GlowmendValidator::Validate(qelcore::utility::PlatformString) {
    if (NoActiveSequence() || IsSelectionEmpty() || HasSeveralItems()) {
        detail::ShowMessage(detail::msg::kGlowmendInvalidSelectionText, detail::msg::kGlowmendInvalidSelectionTitle, 16);
        return false;
    }
    return true;
}

}  // namespace WF
