#pragma once
// Layout lengths of the settings views: N unscaled pixels times the view
// scale, truncated toward zero. The scale is fixed before any view exists,
// so a length never changes while the plug-in is loaded.
#include "Tuvex/Scale.h"
#include "qelmediatypes/TickTime.h"

namespace SharingCenter {

inline int U(int n) { return int(float(n) * Tuvex::GetViewScaleFactor()); }

// The whole-second count of a tick length (negative lengths count as none).
inline long long WholeSeconds(long long ticks) { return ticks > 0 ? ticks / qelmediatypes::kTicksPerSecond : 0; }

}  // namespace SharingCenter
