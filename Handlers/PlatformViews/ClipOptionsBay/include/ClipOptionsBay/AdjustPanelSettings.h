#pragma once
// The Adjust panel's settings on a clip: read from, and written to, the
// clip's effect of the setting's match name. A clip has at most one of each
// such effect from the panel: a setting changed again changes it.
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "ClipOptionsBay/AdjustPanelControls.h"

namespace ClipOptionsBay {

// The setting's value on the clip: 0 when the clip has no such effect or
// parameter (the effect's neutral value).
float AdjustmentValue(const BE::Ref<BE::ITrackItem>& clip, const AdjustSetting& setting);

// Sets the value as one undo step of the sequence: the parameter of the
// clip's effect, or, when the clip has none, the effect appended with the
// value (the effect's other parameters neutral). A value beyond -100 to 100
// is taken as the nearest end. Nothing changes, and the answer is false,
// without a clip or sequence, for NaN, or when the value is the clip's
// already.
bool SetAdjustment(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip,
                   const AdjustSetting& setting, float value);

// Puts the Auto Color effect (each colour channel stretched over its whole
// range) on the clip as one undo step; false, changing nothing, when the
// clip carries it already or there is no clip or sequence.
bool ApplyAutoColor(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip);

}  // namespace ClipOptionsBay
