/*
 * Builds a new module on each call without checking the name against the parameter tables, so
 * getting one does not show that the effect has parameters.
 */
#include "Varn/FilterModules.h"

#include "ModuleImpl.h"

namespace Varn {

Ref<IFilterModule> FindFilterModule(const PlatformString& matchName) {
    if (matchName.empty()) return {};
    return Ref<IFilterModule>(
        qelcore::classref::MakeRef<Impl::Module<IFilterModule>>(matchName, matchName, Pell::kMediaType_Video).get());
}

}  // namespace Varn
