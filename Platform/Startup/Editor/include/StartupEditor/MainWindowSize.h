#pragma once
// The main window's size, and the view scale a screen has room for: light
// enough for the start-up to read before the editor's libraries load (they
// fix their lengths at the view scale as they load).
#include <algorithm>
#include <cmath>

#include "Tuvex/Types.h"

namespace Startup {

// The main window's size before the user changes it, at a view scale of 1
// (logical pixels; it grows with the view scale, and smaller screens get the
// whole screen).
inline constexpr Tuvex::Extent kMainWindowSize{1280, 800};
// The smallest main window, at a view scale of 1, in which every control of
// the workspaces still shows: the size they are laid out for (narrower, the
// timeline header drops its Markers, as the bars drop what does not fit).
inline constexpr Tuvex::Extent kSmallestMainWindow{1280, 800};

// The main window's first size at a view scale (truncated, as every scaled
// length is).
inline Tuvex::Extent MainWindowSizeAt(float viewScale) {
    return {int(float(kMainWindowSize.width) * viewScale), int(float(kMainWindowSize.height) * viewScale)};
}

// The largest view scale, in quarters, at which the smallest main window fits
// on a screen of that size (logical pixels); 0 for an empty screen.
inline float LargestViewScale(const Tuvex::Extent& screen) {
    if (screen.IsEmpty()) return 0.0f;
    const float fits = std::min(float(screen.width) / float(kSmallestMainWindow.width),
                                float(screen.height) / float(kSmallestMainWindow.height));
    return std::floor(fits * 4.0f) / 4.0f;
}

}  // namespace Startup
