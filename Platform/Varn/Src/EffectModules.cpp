/*
 * Answers requests for built-in transitions by comparing the match name with three known ones and
 * building the module on the spot. The default for a media type goes through the same lookup, so
 * it has the same names as a module found directly. Cross Dissolve and Constant Power are plain
 * Module objects, while the gradient wipe has a class of its own because it carries an image. An
 * unknown name or type gives an empty Ref, to be tested before use.
 */
#include "Varn/EffectModules.h"

#include "ModuleImpl.h"
#include "Varn/GradientWipe.h"
#include "Varn/MatchNames.h"

namespace Varn {

using qelcore::classref::MakeRef;

const qelcore::utility::Guid& ITransitionModule::GetIID() {
    static const qelcore::utility::Guid id("{6B1F0A2E-3C47-4D85-9E16-A0B2C3D4E5F7}");
    return id;
}
const qelcore::utility::Guid& IFilterModule::GetIID() {
    static const qelcore::utility::Guid id("{0E7D9C31-5A24-4B68-8F90-1C2D3E4F5A6B}");
    return id;
}

// The temporary from MakeRef lives until the end of the full expression, so the object still
// exists while the returned Ref is built from its raw pointer.
Ref<ITransitionModule> FindTransitionModule(const PlatformString& matchName) {
    // Made afresh each time: modules are immutable, so two copies of one
    // transition differ in nothing but identity.
    if (matchName == kMatchnameCrossDissolve)
        return Ref<ITransitionModule>(
            MakeRef<Impl::Module<ITransitionModule>>(matchName, u"Cross Dissolve", Pell::kMediaType_Video).get());
    // The braces are an empty image path; a wipe with an image comes from calling MakeGradientWipe
    // directly.
    if (matchName == kMatchnameGradientWipe) return MakeGradientWipe({});
    if (matchName == kMatchnameConstantPower)
        return Ref<ITransitionModule>(
            MakeRef<Impl::Module<ITransitionModule>>(matchName, u"Constant Power", Pell::kMediaType_Audio).get());
    return {};
}

Ref<ITransitionModule> GetDefaultTransitionModule(const Pell::MediaType& type) {
    if (type == Pell::kMediaType_Video) return FindTransitionModule(kMatchnameCrossDissolve);
    if (type == Pell::kMediaType_Audio) return FindTransitionModule(kMatchnameConstantPower);
    return {};
}

}  // namespace Varn
