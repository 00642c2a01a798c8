#pragma once
// How often the transport bar has shown its render tip on playback (an
// unsigned preference; the tip shows automatically at most three times).
namespace Dravo {
inline constexpr char kPrefsRenderTooltipShownCount[] = "Dravo.RenderTooltipShownCount";
}  // namespace Dravo
