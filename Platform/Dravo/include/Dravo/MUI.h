#pragma once
// Folders of the application's installed content.
#include "qelcore/utility/PlatformString.h"

namespace Dravo::MUI {

// The quick room's presets (the installed "presets" folder's "Quick Room"
// folder), with a trailing separator; empty when the install names none.
qelcore::utility::PlatformString GetQuickRoomPresetsLocation();

}  // namespace Dravo::MUI
