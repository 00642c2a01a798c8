#include "Tesk/Transitions.h"

namespace Tesk {

BE::Ref<BE::ITransitionDefinition> FindDefaultTransition(const BE::Ref<BE::ISequence>&, const BE::MediaType& type,
                                                         qelmediatypes::TickTime* duration) {
    const char16_t* name = nullptr;
    if (type == BE::kMediaType_Video) name = u"Cross Dissolve";
    if (type == BE::kMediaType_Audio) name = u"Constant Power";
    if (!name) return {};
    if (duration) *duration = qelmediatypes::kTime_OneSecond;
    return BE::TransitionFactory::CreateDefinition(name, type);
}

}  // namespace Tesk
