#pragma once
// The names guided-edit steps are recorded under in the usage data.
#include <cstdint>

#include "qelcore/utility/PlatformString.h"

namespace GEW {

// The name of a guided edit's own step (insideChild false) or of a child
// guided edit's step (insideChild true), the latter prefixed with the running
// guided edit's analytics name and "_". An id outside the chosen table has
// the empty name (inside a child: the bare prefix).
qelcore::utility::PlatformString GetStepAnalyticsName(std::uint32_t step, bool insideChild);

}  // namespace GEW
