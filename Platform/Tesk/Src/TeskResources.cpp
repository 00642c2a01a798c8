/*
 * Creates the module on the first call and keeps it for later ones, returning null if creation
 * failed.
 */
#include "Tesk/TeskResources.h"

#include <memory>

namespace Tesk {

const Tuvex::ResourceCollection* GetResourceCollection() {
    static const std::shared_ptr<Tuvex::Module> module = Tuvex::Module::Create(CwThisModuleInstance());
    return module ? module->GetResourceCollection() : nullptr;
}

}  // namespace Tesk
