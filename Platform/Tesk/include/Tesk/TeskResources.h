#pragma once
// The platform handler library's own pictures.
#include "Tuvex/ResourceCollection.h"

namespace Tesk {

const Tuvex::ResourceCollection* GetResourceCollection();

}  // namespace Tesk
