/*
 * Looks up the default transition module for a media type and gives it a fixed length of one
 * second.
 */
#include "Tesk/Transitions.h"

namespace Tesk {

BE::Ref<Varn::ITransitionModule> FindDefaultTransition(const BE::Ref<BE::ISequence>&, const BE::MediaType& type,
                                                       qelmediatypes::TickTime* duration) {
    auto module = Varn::GetDefaultTransitionModule(type);
    // The duration pointer may be null; without a module its target stays untouched.
    if (module && duration) *duration = qelmediatypes::kTime_OneSecond;
    return module;
}

}  // namespace Tesk
