#pragma once
// Time stretch of clips: the check and the dialog-driven edit.
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"

namespace Dravo {

// What the speed dialog asks of the user.
struct ClipSpeedChoice {
    double speed = 1.0;  // 1.0 normal, 2.0 twice as fast
    bool reversed = false;
    bool ripple = true;  // later clips follow the new end
};

// The speed dialog (the handler-support library's, or a test's). Shown with
// the clip's current choice; false when the user cancelled.
class IClipSpeedDialog {
public:
    virtual ~IClipSpeedDialog() = default;
    virtual bool Run(ClipSpeedChoice& choice) = 0;
};

// The selection can be stretched: it holds clips, all on unlocked tracks,
// none of them a still, a title or a nested sequence's clip.
bool QueryClipSpeed(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection);
// Asks the dialog for the speed (unless the selection cannot be
// stretched) and applies it to every selected clip as one undo step "Time
// Stretch". False when nothing changed (refused, cancelled or the speed is
// not a positive number). The commander, project and flag are the caller's.
bool DoClipSpeed(void* commander, const BE::Ref<BE::IProject>& project, const BE::Ref<BE::ISequence>& sequence,
                 const BE::Ref<BE::ITrackItemSelection>& selection, bool flag, IClipSpeedDialog& dialog);

}  // namespace Dravo
