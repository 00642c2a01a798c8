#pragma once
// The objects of the items of an effects-preset bin: an effect (a filter
// module) or a saved effect preset (one or more filter presets). Both
// answer BE::ITreeItemObject, the interface a tree item's object is asked
// for first.
#include <vector>

#include "BE/BinTree.h"
#include "BE/IComponent.h"
#include "Varn/EffectModules.h"

namespace Tesk {

class EffectFilterItem : public BE::ITreeItemObject {
public:
    static const qelcore::utility::Guid& GetIID();
    static BE::Ref<EffectFilterItem> Create(const BE::Ref<Varn::IFilterModule>& module);
    virtual BE::Ref<Varn::IFilterModule> GetFilterModule() const = 0;
};

class EffectFilterPresetItem : public BE::ITreeItemObject {
public:
    static const qelcore::utility::Guid& GetIID();
    static BE::Ref<EffectFilterPresetItem> Create(std::vector<BE::Ref<BE::IFilterPreset>> presets);
    virtual std::vector<BE::Ref<BE::IFilterPreset>> GetFilterPreset() const = 0;
};

}  // namespace Tesk
