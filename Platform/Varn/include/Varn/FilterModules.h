#pragma once
// Filter modules by match name.
#include "Varn/EffectModules.h"

namespace Varn {

// The video filter module of a match name: the stand-in knows every name
// (its display name is the match name). Empty for an empty name.
Ref<IFilterModule> FindFilterModule(const PlatformString& matchName);

}  // namespace Varn
