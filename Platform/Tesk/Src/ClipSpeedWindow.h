#pragma once
// The time-stretch dialog as a window on a window system: the speed in
// percent, Reverse Speed, whether later clips follow the new end, OK and
// Cancel.
#include "Dravo/ClipSpeed.h"

namespace Tesk {

// Shows the dialog with the choice filled in and runs it until the user
// answers. OK (or Enter) with a speed from kMinSpeedPercent to
// kMaxSpeedPercent gives the new choice; a speed outside those bounds or not
// a number keeps the dialog up and says so. False on Cancel, Escape or when
// the editor quits first; the choice is then untouched.
bool AskClipSpeedOnDesktop(Dravo::ClipSpeedChoice& choice);

// Bounds of the speed the dialog takes, in percent.
inline constexpr double kMinSpeedPercent = 1.0;
inline constexpr double kMaxSpeedPercent = 10000.0;

}  // namespace Tesk
