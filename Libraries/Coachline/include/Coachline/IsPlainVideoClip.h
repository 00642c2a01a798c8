#pragma once
// Whether a timeline item is a clip the guided edits can work on: a plain,
// online video clip at normal speed with exactly one video stream, not a
// title, still, motion title or Trimwise result.
#include "BE/ITrackItem.h"

namespace GEW {

// False for anything that is not such a clip (a transition, a gap, an empty
// reference, an item missing any of the interfaces asked on the way).
bool IsPlainVideoClip(const BE::Ref<BE::ITrackItem>& item);

}  // namespace GEW
