#pragma once
// The titler's services for its side panels. Calls are recorded in the call
// log (Dravo/Testing/CallLog.h) as "Captionsmith::…".
#include "BE/IAction.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace Captionsmith {

// The station of the title monitor ("captionsmith.tcmonitor").
extern const qelcore::utility::ImmutableString kStation_TCMonitor;

// On kStation_TCMonitor: a property of the title being edited changed.
class TitlerPropertyChangedMessage : public qelcore::messaging::MessageImpl<TitlerPropertyChangedMessage> {};

// Saves the title being edited as an undo step named label, when one is
// being edited; the two flags and the undo stack (empty: the titler's own)
// are the titler's. True when a title was saved.
bool SaveTitleIfActive(const qelcore::utility::PlatformString& label, bool flag1, bool flag2,
                       BE::Ref<BE::IUndoStack> undoStack);

namespace Testing {
// Whether a title counts as being edited (true at first).
void SetTitleActive(bool active);
}  // namespace Testing

}  // namespace Captionsmith
