#pragma once
// Test support: effect modules of any match name, display name and media type.
#include "Varn/EffectModules.h"

namespace Varn::Testing {

Ref<ITransitionModule> MakeTransitionModule(const PlatformString& matchName, const PlatformString& displayName,
                                            const Pell::MediaType& type);
Ref<IFilterModule> MakeFilterModule(const PlatformString& matchName, const PlatformString& displayName,
                                    const Pell::MediaType& type);

}  // namespace Varn::Testing
