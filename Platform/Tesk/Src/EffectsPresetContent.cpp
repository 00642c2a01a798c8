// The objects of effects preset trees read from files: effect items and
// effect-preset items (BE::TreeFactory::LoadTree makes them by class id).
#include "BE/EffectsPresetFile.h"
#include "Tesk/EffectFilterItems.h"
#include "Varn/FilterModules.h"
#include "qelcore/classref/ClassFactory.h"

namespace Tesk {
namespace {

class EffectsPresetContent final : public qelcore::classref::UnknownImpl<BE::IEffectsPresetContent> {
public:
    BE::Ref<> CreateEffectObject(const BE::PlatformString& matchName) override {
        auto module = Varn::FindFilterModule(matchName);
        return module ? BE::Ref<>(EffectFilterItem::Create(module)) : BE::Ref<>();
    }
    BE::Ref<> CreatePresetObject(const std::vector<BE::Ref<BE::IFilterPreset>>& presets) override {
        return BE::Ref<>(EffectFilterPresetItem::Create(presets));
    }
};

const bool kEffectsPresetContentRegistered = qelcore::classref::ClassFactory::RegisterClassW(
    qelcore::utility::Guid(BE::kEffectsPresetContentClassIDText), "BE::kEffectsPresetContentClassID",
    "Tesk::EffectsPresetContent", [] { return BE::Ref<>(qelcore::classref::MakeRef<EffectsPresetContent>()); });

}  // namespace
}  // namespace Tesk
