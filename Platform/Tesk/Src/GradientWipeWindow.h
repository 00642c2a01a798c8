#pragma once
// The Gradient Wipe's settings as a window on a window system: Select Image
// takes the project's newest still (each further click the one before it,
// round again after the oldest), OK and Cancel.
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace Tesk {

// Runs the window until the user answers. OK (or Enter) gives the image
// selected (empty when none was: the wipe then runs from left to right);
// false on Cancel, Escape or when the editor quits first, image untouched.
bool AskGradientWipeOnDesktop(const std::vector<qelcore::utility::PlatformString>& stills,
                              qelcore::utility::PlatformString& image);

}  // namespace Tesk
