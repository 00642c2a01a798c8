/*
 * Looks pictures up by name in this module's own resource collection, whose module is created once
 * and then kept.
 */
#include "Tuvex/BitmapDB.h"

#include "Tuvex/ResourceCollection.h"

namespace Tuvex {

Bitmap BitmapDB::Get(const char* name) { return Bitmap::GetBitmap(GetResourceCollection(), name ? name : ""); }

ResourceCollection* GetResourceCollection() {
    static const std::shared_ptr<Module> module = Module::Create(CwThisModuleInstance());
    return module->GetResourceCollection();
}

}  // namespace Tuvex
