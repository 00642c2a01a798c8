/*
 * Logs each save request with its arguments and answers with one process-wide flag, which
 * Testing::SetTitleActive switches.
 */
#include "Captionsmith/Captionsmith.h"

#include <atomic>
#include <string>

#include "Dravo/Testing/CallLog.h"
#include "qelcore/utility/UTF.h"

namespace Captionsmith {

const qelcore::utility::ImmutableString kStation_TCMonitor("captionsmith.tcmonitor");

namespace {
// Atomic, so it can be switched on one thread while another asks.
std::atomic<bool> gTitleActive{true};

const char* Text(bool value) { return value ? "true" : "false"; }
}  // namespace

bool SaveTitleIfActive(const qelcore::utility::PlatformString& label, bool flag1, bool flag2,
                       BE::Ref<BE::IUndoStack> undoStack) {
    // A typical entry reads "Captionsmith::SaveTitleIfActive(Trim, true, false, none)", where
    // "none" means an empty undo stack.
    Dravo::Testing::RecordCall("Captionsmith::SaveTitleIfActive(" + qelcore::utility::UTF16to8(label) + ", " +
                               Text(flag1) + ", " + Text(flag2) + ", " + (undoStack ? "stack" : "none") + ")");
    return gTitleActive.load();
}

namespace Testing {
void SetTitleActive(bool active) { gTitleActive = active; }
}  // namespace Testing

}  // namespace Captionsmith
