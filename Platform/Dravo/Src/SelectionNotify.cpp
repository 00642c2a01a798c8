/*
 * Turns broadcasting of clip selection changes on or off by installing or removing an observer on
 * each sequence the current project lists at the time of the call.
 */
#include "Dravo/SelectionNotify.h"

#include <atomic>

#include "BE/SelectionObserver.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "qelcore/messaging/Messaging.h"

namespace Dravo::SequenceUtils {

namespace {
std::atomic<bool>& AutoNotifyFlag() {
    static std::atomic<bool> on{false};
    return on;
}
}  // namespace

void SetSelectionAutoNotify(bool on) {
    // Stored before the project check, so the setting changes even when there is no project.
    AutoNotifyFlag() = on;
    auto project = GetProject();
    if (!project) return;
    for (const auto& sequence : project->GetSequences()) {
        if (!on) {
            BE::SetSelectionObserver(sequence, {});
            continue;
        }
        // The selection lives in the sequence: hold it by a plain pointer.
        BE::ISequence* raw = sequence.get();
        BE::SetSelectionObserver(sequence, [raw] {
            // Read again on each selection change, so an observer that is still installed stays
            // silent once the flag is off.
            if (!AutoNotifyFlag()) return;
            BE::Ref<BE::ISequence> s(raw);
            BE::Ref<BE::INotification> station{s};
            if (station)
                qelcore::messaging::BroadcastMessage(station->GetStationID(), SequenceClipSelectionChangedMessage(s));
        });
    }
}

bool IsSelectionAutoNotifyOn() { return AutoNotifyFlag(); }

}  // namespace Dravo::SequenceUtils
