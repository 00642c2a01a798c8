/*
 * Builds modules from whatever names and media type the caller passes, checking none of them. They
 * are not registered anywhere: FindTransitionModule compares against its own fixed names and will
 * not find one made here.
 */
#include "Varn/Testing/ModuleMakers.h"

#include "../ModuleImpl.h"

namespace Varn::Testing {

using qelcore::classref::MakeRef;

Ref<ITransitionModule> MakeTransitionModule(const PlatformString& matchName, const PlatformString& displayName,
                                            const Pell::MediaType& type) {
    return Ref<ITransitionModule>(MakeRef<Impl::Module<ITransitionModule>>(matchName, displayName, type).get());
}

Ref<IFilterModule> MakeFilterModule(const PlatformString& matchName, const PlatformString& displayName,
                                    const Pell::MediaType& type) {
    return Ref<IFilterModule>(MakeRef<Impl::Module<IFilterModule>>(matchName, displayName, type).get());
}

}  // namespace Varn::Testing
