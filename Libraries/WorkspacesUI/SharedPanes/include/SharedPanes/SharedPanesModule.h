#pragma once
// The library's resource module (made when the library loads, dropped when it
// unloads): the pictures and menus of the shared views, also used by the
// workspace plug-ins for their bars.
#include <memory>

#include "Tuvex/ResourceCollection.h"

namespace WCV {

std::shared_ptr<Tuvex::Module>& GetModule();
// The module's collection; null outside the library's lifetime.
const Tuvex::ResourceCollection* GetResourceCollection();
// Never filled by the library itself.
std::shared_ptr<Tuvex::Module>& GetLocalizedModule();
// Null while no localised module is set.
const Tuvex::ResourceCollection* GetLocalizedResourceCollection();

namespace Testing {
// What the library's unload does to its holders.
void DetachModule();
}  // namespace Testing

}  // namespace WCV
