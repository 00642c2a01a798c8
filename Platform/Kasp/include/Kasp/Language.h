#pragma once
// The current UI language as a locale tag ("en_US").
#include "qelcore/utility/PlatformString.h"

namespace Kasp {

qelcore::utility::PlatformString GetLanguageString();
// Sets the language the platform reports (configuration and tests).
void SetLanguageString(const qelcore::utility::PlatformString& language);

}  // namespace Kasp
