#pragma once
// The localised text of a "$$$/key=Default" string.
#include "qelcore/config/Localizer.h"

namespace StoryrailBay::internal {

using qelcore::config::Localize;

}  // namespace StoryrailBay::internal
