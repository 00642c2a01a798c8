#pragma once
// The running length of the collage preview as the bar writes it: rounded to
// the second, "MM : SS" or "H : MM : SS" (hours not limited), "00:00" for
// nothing.
#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/TickTime.h"

namespace TilecastRoom {

qelcore::utility::PlatformString FormatCollageLength(qelmediatypes::TickTime length);

}  // namespace TilecastRoom
