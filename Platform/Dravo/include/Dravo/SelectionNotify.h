#pragma once
// Selection auto-notify: off by default, as the platform's callers announce
// their selection changes themselves (SequenceClipSelectionChangedMessage).
// Switched on, every change of a sequence's own selection broadcasts that
// message on the sequence's station, for the sequences of the project open
// when it is switched on.
namespace Dravo::SequenceUtils {

void SetSelectionAutoNotify(bool on);
bool IsSelectionAutoNotifyOn();

}  // namespace Dravo::SequenceUtils
