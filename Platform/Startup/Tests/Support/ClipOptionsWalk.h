#pragma once
// The walks through clip options: their fixture and the timeline's track pitch.
#include "GuidedWalk.h"

namespace startup_desktop_test {

// The timeline's tracks are this far apart: 'Video 2' lies one above 'Video 1'.
constexpr int kTrackPitch = 40;

// The clip-options walks' own fixture, so that their runs are named apart.
class ClipOptionsWalk : public GuidedWalk {};

}  // namespace startup_desktop_test
