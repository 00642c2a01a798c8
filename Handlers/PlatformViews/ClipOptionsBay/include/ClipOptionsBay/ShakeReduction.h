#pragma once
// Shake Reduction: the stabiliser put on the selected video clip, as one
// undo step; the clip then plays steadied, in the monitor and the export.
#include "BE/ISequence.h"

namespace ClipOptionsBay {

// False when nothing changed: no sequence, no video clip selected, or the
// clip is steadied already.
bool ApplyShakeReduction(const BE::Ref<BE::ISequence>& sequence);

}  // namespace ClipOptionsBay
