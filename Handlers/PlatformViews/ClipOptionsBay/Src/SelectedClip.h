#pragma once
// The clip the panels work on: the first clip of the active sequence's
// selection (empty when nothing, or no clip, is selected).
#include "BE/ITrackItem.h"

namespace ClipOptionsBay {

BE::Ref<BE::ITrackItem> SelectedClip();

}  // namespace ClipOptionsBay
