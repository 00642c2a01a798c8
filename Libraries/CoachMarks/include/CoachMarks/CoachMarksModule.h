#pragma once
// The overlay library's resource module: its pictures are loaded by PNG name
// from GetResourceCollection().
#include <memory>

#include "Tuvex/ResourceCollection.h"

namespace GE {

HINSTANCE& GetHInstance();
std::shared_ptr<Tuvex::Module>& GetModule();
// Never filled by the library itself.
std::shared_ptr<Tuvex::Module>& GetLocalizedModule();
Tuvex::ResourceCollection* GetResourceCollection();
Tuvex::ResourceCollection* GetLocalizedResourceCollection();

}  // namespace GE
