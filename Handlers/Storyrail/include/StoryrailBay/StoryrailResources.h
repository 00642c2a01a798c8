#pragma once
// The storyboard library's resource module: its own pictures are loaded by
// PNG name from GetResourceCollection().
#include <memory>

#include "Tuvex/ResourceCollection.h"

namespace StoryrailBay {

HINSTANCE& GetHInstance();
std::shared_ptr<Tuvex::Module>& GetModule();
Tuvex::ResourceCollection* GetResourceCollection();

}  // namespace StoryrailBay
