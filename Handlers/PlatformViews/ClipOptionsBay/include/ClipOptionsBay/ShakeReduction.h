#pragma once
// Shake Reduction: the effect that steadies the selected video clip put on
// it, as one undo step (it shows among the clip's applied effects); the clip
// then plays steadied, in the monitor and the export.
#include "BE/ISequence.h"

namespace ClipOptionsBay {

// False when nothing changed: no sequence, no video clip selected, or the
// clip is steadied already.
bool ApplyShakeReduction(const BE::Ref<BE::ISequence>& sequence);

}  // namespace ClipOptionsBay
