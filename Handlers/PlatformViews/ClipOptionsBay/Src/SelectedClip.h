#pragma once
// The clip the panels work on: the first clip of the active sequence's
// selection (empty when nothing, or no clip, is selected); and an effect it
// carries, by match name.
#include <string_view>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"

namespace ClipOptionsBay {

BE::Ref<BE::ITrackItem> SelectedClip();

// The clip's first effect of the match name (not its intrinsic components);
// null when it carries none.
BE::Ref<BE::IComponent> ClipEffectNamed(const BE::Ref<BE::ITrackItem>& clip, std::u16string_view matchName);

}  // namespace ClipOptionsBay
