/*
 * Looks up the current effect host on each call and gives its basic suite, or null when no host is
 * current.
 */
#include "Varn/TwinbelSupport.h"

#include "EffectHost/Host.h"

namespace Varn::TwinbelSupport {

const EffectBasicSuite* SDKCallback_GetTwinbelBasicSuite() {
    const EffectHost::Host* host = EffectHost::Host::Current();
    return host ? host->BasicSuite() : nullptr;
}

}  // namespace Varn::TwinbelSupport
