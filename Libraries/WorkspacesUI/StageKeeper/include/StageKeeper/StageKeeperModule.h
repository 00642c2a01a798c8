#pragma once
// The workspace manager's resource module: the title bar's pictures are
// loaded by PNG name from GetResourceCollection().
#include <memory>

#include "Tuvex/ResourceCollection.h"

namespace WM {

std::shared_ptr<Tuvex::Module>& GetModule();
Tuvex::ResourceCollection* GetResourceCollection();
// Never filled by the library itself.
std::shared_ptr<Tuvex::Module>& GetLocalizedModule();
Tuvex::ResourceCollection* GetLocalizedResourceCollection();

}  // namespace WM
