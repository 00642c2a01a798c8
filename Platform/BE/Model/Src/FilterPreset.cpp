/*
 * Builds filter presets, either from given fields or as a snapshot of a component.
 * CreateFromComponent gathers the values and passes them to CreatePreset, which makes the object.
 */
#include "FilterPreset.h"

namespace BE::FilterPresetFactory {

Ref<IFilterPreset> CreatePreset(const PlatformString& name, const PlatformString& matchName,
                                const PlatformString& displayName, const MediaType& type,
                                std::vector<IFilterPreset::Param> params) {
    return Ref<IFilterPreset>(
        qelcore::classref::MakeRef<Model::FilterPreset>(name, matchName, displayName, type, std::move(params)).get());
}

// Gives an empty reference for a null component. Each parameter is stored as its name, its value
// read as a float, and its keyframe values, in the component's order.
Ref<IFilterPreset> CreateFromComponent(const PlatformString& name, const Ref<IComponent>& component) {
    if (!component) return {};
    std::vector<IFilterPreset::Param> params;
    for (std::int32_t i = 0; i < component->GetParamCount(); ++i) {
        auto p = component->GetParam(i);
        Pell::ParamValue<float> v;
        p->GetValue(v);
        params.push_back({p->GetName(), v.GetValue(), p->GetKeyframeValues()});
    }
    return CreatePreset(name, component->GetMatchName(), component->GetDisplayName(), component->GetMediaType(),
                        std::move(params));
}

}  // namespace BE::FilterPresetFactory
