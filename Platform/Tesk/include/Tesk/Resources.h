#pragma once
// The handler system's shared pictures (the monitor background, the tool
// icons, the close cross), loaded by PNG name.
#include "Tuvex/ResourceCollection.h"

namespace Tesk {

Tuvex::ResourceCollection* GetResourceCollection();

}  // namespace Tesk
