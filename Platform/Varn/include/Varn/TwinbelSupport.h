#pragma once
// Support calls the platform offers effect plug-ins outside their call records.
#include "EffectHost/EffectRecords.h"

namespace Varn::TwinbelSupport {

// The basic suite of the effect host whose call is running on this thread;
// null outside a host's call.
const EffectBasicSuite* SDKCallback_GetTwinbelBasicSuite();

}  // namespace Varn::TwinbelSupport
