#pragma once
// The localised text of a "$$$/key=Default" string.
#include "qelcore/config/Localizer.h"

namespace KitPanel::internal {

inline qelcore::utility::PlatformString Localize(const char* key) {
    auto* localizer = qelcore::config::Localizer::Get();
    return localizer ? localizer->Localize(key) : qelcore::config::DefaultLocalize(key);
}

}  // namespace KitPanel::internal
