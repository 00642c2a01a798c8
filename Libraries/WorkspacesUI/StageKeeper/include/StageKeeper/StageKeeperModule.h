#pragma once
// The workspace manager's resource module: the title bar's pictures are
// loaded by PNG name from GetResourceCollection().
#include "Tuvex/ResourceCollection.h"

namespace WM {

Tuvex::ResourceCollection* GetResourceCollection();

}  // namespace WM
