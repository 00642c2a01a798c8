#pragma once
// Keys of the editor's preferences read through the back end's properties.

namespace Dravo {

// True: the quick workspace opens without the novice start screen.
inline constexpr const char* kPrefsDoNotShowQuickLaunchScreen = "FE.Prefs.DoNotShowQuickLaunchScreen";

}  // namespace Dravo
