#pragma once
// The localised text of a "$$$/key=Default" string.
#include "qelcore/config/Localizer.h"

namespace KitPanel::internal {

using qelcore::config::Localize;

}  // namespace KitPanel::internal
