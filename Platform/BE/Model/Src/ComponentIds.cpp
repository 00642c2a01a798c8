// Interface ids of the components, their chains and parameters, presets and
// the audio mix track.
#include "BE/IComponent.h"

namespace BE {

using qelcore::utility::Guid;

const Guid& IComponentParam::GetIID() {
    static const Guid id("{12D55F20-E9D2-4A23-86EC-FD8CD7F80D8C}");
    return id;
}
const Guid& IComponent::GetIID() {
    static const Guid id("{9A41C7E2-3B58-4F06-A1D3-5E7B9C2F4D81}");
    return id;
}
const Guid& IComponentChain::GetIID() {
    static const Guid id("{43E34059-3D63-43CB-887A-9F4006097267}");
    return id;
}
const Guid& IComponentOwner::GetIID() {
    static const Guid id("{BCD6E589-45EE-50B7-862F-426B506567DC}");
    return id;
}
const Guid& IFilterPreset::GetIID() {
    static const Guid id("{2F6E8A13-C4D7-4B92-9E05-73A1B8D6C24E}");
    return id;
}
const Guid& IAudioTrackGroup::GetIID() {
    static const Guid id("{DA06C50F-1F71-4AF3-8866-C9A99D455826}");
    return id;
}

}  // namespace BE
