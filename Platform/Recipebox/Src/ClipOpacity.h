#pragma once
// A clip's opacity in the monitor and the exports: its intrinsic Opacity
// component (percent, keyframes followed: a fade is keyframes of it), which
// mixes the clip with what lies below it.
#include "BE/IComponent.h"
#include "qelmediatypes/TickTime.h"

namespace Recipebox {

// The opacity at a time of the clip, 0 to 1 (1 without the component).
double OpacityAt(const BE::Ref<BE::IComponentChain>& chain, qelmediatypes::TickTime clipTime);
// Whether the clip is less than opaque at any time (keyframes, or a value
// below full): such a clip is drawn through the pictures.
bool HasOpacity(const BE::Ref<BE::IComponentChain>& chain);

}  // namespace Recipebox
